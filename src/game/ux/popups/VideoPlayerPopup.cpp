/*
 * Plays one clip into a picture and ends either when the player raises `Ended` or when `OnUpdate`
 * sees the target time reached. Both paths meet in `Finish`, which calls back and closes the
 * popup.
 */
#include "game/ux/popups/VideoPlayerPopup.h"

#include "core/types/Describe.h"
#include "engine/assets/Resources.h"
#include "engine/ui/graphics/Image.h"
#include "engine/video/VideoPlayer.h"
#include "game/ux/Popups.h"

namespace Velmora {

DESCRIBE(VideoPlayerPopup) {
    type.Base<PopupBase>().REQUIRED_FIELDS(_player, _picture);
}

void VideoPlayerPopup::Init(const std::string& videoName, Action<Engine::VideoPlayer&> callback,
                            double targetTimeSeconds) {
    _targetTime = targetTimeSeconds;
    _callback = std::move(callback);
    _player->Ended.AddUnique(this, &VideoPlayerPopup::Finish);
    _player->Clip = Engine::Resources::Load<Engine::VideoClip>("Video/" + videoName);
    _player->Play();
    _picture->SetTexture(_player->Output());
}

void VideoPlayerPopup::OnUpdate() {
    if (_targetTime >= 0 && _player->PlaybackTime() >= _targetTime) Finish(*_player);
}

void VideoPlayerPopup::Finish(Engine::VideoPlayer& player) {
    // The exchange empties the callback before the call, so it runs once even if the target time
    // and the clip's end both lead here.
    if (const auto callback = std::exchange(_callback, {})) callback(player);
    Popups().Close<VideoPlayerPopup>();
}

}  // namespace Velmora
