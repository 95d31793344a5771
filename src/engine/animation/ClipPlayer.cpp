/*
 * Plays one clip by a clock that `Start` sets to 0 and `Advance` moves on. `Start` writes the
 * first pose before it returns; `Advance` writes the later ones, then sends the events passed on
 * the way. An empty `_playing` means stopped, and the mixer is kept for the next start.
 */
#include "engine/animation/ClipPlayer.h"

#include "core/types/Describe.h"
#include "engine/animation/ClipMixer.h"

namespace Engine {

DESCRIBE(ClipPlayer) {
    type.Base<AnimationPlayer>().FIELDS(Clip, PlayOnEnable).HANDLERS(Play, Stop);
}

ClipPlayer::ClipPlayer() = default;
ClipPlayer::~ClipPlayer() = default;

void ClipPlayer::AddClip(Shared<AnimationClip> clip, const std::string& name) {
    _clips[name] = std::move(clip);
}

bool ClipPlayer::Play() {
    return Start(Clip);
}

bool ClipPlayer::PlayNamed(const std::string& name) {
    return _clips.contains(name) && Start(_clips.at(name));
}

bool ClipPlayer::Start(Shared<AnimationClip> clip) {
    if (!clip || !IsActiveAndEnabled()) return false;
    if (!_mixer) _mixer = std::make_unique<ClipMixer>(Owner(), ClipMixer::Unanimated::Stays);
    _playing = std::move(clip);
    _time = 0;
    _mixer->Add(_playing, 0);
    _mixer->Apply();
    return true;
}

void ClipPlayer::Advance(float seconds) {
    const Shared<AnimationClip> clip = _playing;
    if (!clip) return;
    std::vector<AnimationEvent> events;
    clip->CollectEvents(_time, _time + seconds, events);
    _time += seconds;
    // Stopping comes before the writes and events, so a clip that one of them starts is not
    // stopped here. The local `clip` still serves for the last pose.
    if (!clip->Loops && _time >= clip->Length) Stop();

    _mixer->Add(clip, clip->Wrap(_time));
    _mixer->Apply();
    for (const AnimationEvent& event : events) event.SendTo(Owner());
}

void ClipPlayer::OnEnable() {
    AnimationPlayer::OnEnable();
    if (PlayOnEnable) Play();
}

void ClipPlayer::OnDisable() {
    AnimationPlayer::OnDisable();
    Stop();
}

}  // namespace Engine
