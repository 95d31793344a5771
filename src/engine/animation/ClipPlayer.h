#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/animation/AnimationPlayer.h"

namespace Engine {

class AnimationClip;
class ClipMixer;

/// Plays one clip at a time on its object. The fields keep the last values written.
class ClipPlayer final : public AnimationPlayer {
public:
    static void Describe(TypeBuilder<ClipPlayer>& type);

    ClipPlayer();
    ~ClipPlayer() override;

    /// Replaces a clip of that name.
    void AddClip(Shared<AnimationClip> clip, const std::string& name);

    /// Starts the default clip from its beginning, which shows at once. False when there is none or the player is not
    /// active and enabled.
    bool Play();
    /// The same for a clip that was added.
    bool PlayNamed(const std::string& name);
    void Stop() { _playing = nullptr; }
    bool IsPlaying() const { return bool(_playing); }

    void Advance(float seconds) override;

    /// The default clip.
    Shared<AnimationClip> Clip;
    bool PlayOnEnable = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    bool Start(Shared<AnimationClip> clip);

    std::map<std::string, Shared<AnimationClip>> _clips;
    Shared<AnimationClip> _playing;
    float _time = 0;
    std::unique_ptr<ClipMixer> _mixer;
};

}  // namespace Engine
