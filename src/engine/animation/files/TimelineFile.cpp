/*
 * Turns a ".timeline" markup file into a Timeline with one output for each Output child. An output
 * pairs a clip keyed in place, built by InlineClip, with cues that play other clips. The duration
 * is the latest end among the outputs unless the root gives a length.
 */
#include <algorithm>

#include "core/SortBy.h"
#include "engine/animation/Timeline.h"
#include "engine/animation/files/ClipFile.h"
#include "engine/assets/AssetLoader.h"

namespace Engine::AnimationFiles {
namespace {

Timeline::Cue ReadCue(const Element& element, const Element& root) {
    Expect(element, {"clip", "at", "fade", "speed"});
    const Timeline::Cue cue{NamedClip(element, root), Number(element, "at", 0),
                            Number(element, "fade", Number(root, "fade", 0)), Number(element, "speed", 1)};
    // EndOf divides by the speed, so 0 must not get through.
    if (cue.Speed <= 0) throw Markup::Error(element.Where, "a clip's speed is above 0");
    return cue;
}

Timeline::Output ReadOutput(const Element& element, const Element& root) {
    Expect(element, {"name"}, {"Play", "Track", "Active", "Event"});
    Timeline::Output output{.StreamName = Text(element, "name"), .Keyed = InlineClip(element)};
    for (const Element& child : element.Children) {
        if (child.Name == "Play") output.Cues.push_back(ReadCue(child, root));
    }
    // EndOf takes the last cue in the list for the last to start, which holds only after this
    // sort.
    SortBy(output.Cues, &Timeline::Cue::Start);
    return output;
}

float EndOf(const Timeline::Output& output) {
    if (output.Cues.empty()) return output.Keyed->Length;
    const Timeline::Cue& last = output.Cues.back();
    // A clip of length 3 that starts at 2 with speed 1.5 ends at 2 + 3 / 1.5 = 4.
    return std::max(output.Keyed->Length, last.Start + last.Clip->Length / last.Speed);
}

Shared<Timeline> LoadTimeline(const AssetFile& file) {
    const Element root = ReadRoot(file);
    Expect(root, {"length", "clips", "fade"}, {"Output"});
    const auto timeline = New<Timeline>();
    for (const Element& child : root.Children) {
        timeline->Outputs.push_back(ReadOutput(child, root));
        timeline->Duration = std::max(timeline->Duration, EndOf(timeline->Outputs.back()));
    }
    // A given length wins even when it is shorter than the contents.
    timeline->Duration = Number(root, "length", timeline->Duration);
    return timeline;
}

const AssetLoader<Timeline> c_timelines{{".timeline"}, LoadTimeline};

}  // namespace
}  // namespace Engine::AnimationFiles
