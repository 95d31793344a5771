#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Engine {
class RawImage;
class VideoPlayer;
}  // namespace Engine

namespace Velmora {

/// Plays a clip of the folder "Video", and closes itself.
class VideoPlayerPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<VideoPlayerPopup>& type);

    /// With a negative target time it plays to the end.
    void Init(const std::string& videoName, Action<Engine::VideoPlayer&> callback, double targetTimeSeconds = -1);

private:
    void OnUpdate() override;
    void Finish(Engine::VideoPlayer& player);

    Handle<Engine::VideoPlayer> _player;
    Handle<Engine::RawImage> _picture;

    double _targetTime = -1;
    Action<Engine::VideoPlayer&> _callback;
};

}  // namespace Velmora
