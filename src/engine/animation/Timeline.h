#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine {

/// A staged sequence, from a ".timeline" file. See docs/animation.md.
class Timeline final : public Asset {
public:
    /// A clip from a moment on, until the next takes over.
    struct Cue {
        Shared<AnimationClip> Clip;
        float Start = 0;
        float Fade = 0;
        float Speed = 1;
    };

    /// Everything that happens to one object.
    struct Output {
        std::string StreamName;
        /// Keys and events in the timeline's own time.
        Shared<AnimationClip> Keyed;
        /// In order of their starts. The first shows before its start too.
        std::vector<Cue> Cues;
    };

    static void Describe(TypeBuilder<Timeline>& type);

    float Duration = 0;
    std::vector<Output> Outputs;
};

}  // namespace Engine
