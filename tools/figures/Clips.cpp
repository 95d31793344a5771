#include "figures/Clips.h"

#include <algorithm>

#include "figures/Pose.h"

namespace Figures {
namespace {

using ModelKit::Statement;
using Poses = std::map<std::string, Pose>;

constexpr float c_framesPerSecond = 30;
/// The head trails the body by this many seconds in the middle of a clip.
constexpr float c_headLag = 0.04f;

/// The words of a key that leave a marker for a sound or an effect; its time counts from the key's.
const std::map<std::string, ModelKit::Marker> c_cues{
    {"step", {"PlayCharacterEvent", 0.03f, "Step"}},
    {"swing", {"PlayCharacterEvent", -0.14f, "Swing"}},
    {"fall", {"PlayCharacterEvent", 0, "Fall"}},
    {"fire", {"PlayRightHandItemEvent", 0, "Fire"}},
    // The main camera's skill effect 13, the quake of a blow that lands on a whole side.
    {"quake", {"ScreenShake", 0.03f, "13"}},
};

struct Key {
    float Time = 0;
    Pose Pose;
    /// The motion arrives at full speed instead of easing in.
    bool IsImpact = false;
};

const Pose& Named(const Poses& poses, const std::string& name, const Statement& where) {
    if (!poses.contains(name)) where.Fail("unknown pose '" + name + "'");
    return poses.at(name);
}

float Number(const std::string& text, const Statement& where) {
    return ModelKit::Evaluate(text, {}, where).front();
}

/// Keys fall on frames, or the very moment of an impact would be lost between two.
float KeyTime(const std::string& text, const Statement& where) {
    return std::round(Number(text, where) * c_framesPerSecond) / c_framesPerSecond;
}

/// Smooth curves through keys that never overshoot one, so that a planted foot stays where it is.
class Timeline {
public:
    Timeline(std::vector<Key> keys, bool loops) : _keys(std::move(keys)), _loops(loops) {}

    glm::vec3 At(int control, float time) const {
        size_t to = 1;
        while (to + 1 < _keys.size() && _keys[to].Time < time) ++to;
        const Key& from = _keys[to - 1];
        const float span = _keys[to].Time - from.Time, t = (time - from.Time) / span, rest = 1 - t;
        const glm::vec3 leaving = Velocity(control, to - 1);
        const glm::vec3 arriving = _keys[to].IsImpact ? Slope(control, to) * 2.f : Velocity(control, to);
        return from.Pose.Controls[control] +
               span * (Slope(control, to) * t * t * (3 - 2 * t) + leaving * t * rest * rest - arriving * t * t * rest);
    }

private:
    /// Of the straight line that ends at a key.
    glm::vec3 Slope(int control, size_t key) const {
        const Key &from = _keys[key - 1], &to = _keys[key];
        return (to.Pose.Controls[control] - from.Pose.Controls[control]) / (to.Time - from.Time);
    }

    glm::vec3 Velocity(int control, size_t key) const {
        const size_t last = _keys.size() - 1;
        if (!_loops && (key == 0 || key == last)) return glm::vec3(0);
        const glm::vec3 before = Slope(control, key == 0 ? last : key),
                        after = Slope(control, key == last ? 1 : key + 1);
        glm::vec3 velocity(0);
        for (int i = 0; i < 3; ++i) {
            if (before[i] * after[i] > 0) velocity[i] = 2 * before[i] * after[i] / (before[i] + after[i]);
        }
        return velocity;
    }

    std::vector<Key> _keys;
    bool _loops;
};

/// A key goes on from the one before, unless it names a pose.
Key ReadKey(const Statement& statement, Pose previous, const Poses& poses, ModelKit::Clip& clip) {
    Key key{KeyTime(statement.Name(), statement), previous};
    for (size_t i = 1; i < statement.Words.size(); ++i) {
        const std::string& word = statement.Words[i];
        if (word == "hit") clip.Markers.push_back({"HitEvent", key.Time});
        if (word == "hit" || word == "impact") {
            key.IsImpact = true;
        } else if (const auto cue = c_cues.find(word); cue != c_cues.end()) {
            clip.Markers.emplace_back(cue->second).Time += key.Time;
        } else if (word == "mirrored") {
            key.Pose = key.Pose.Mirrored();
        } else {
            key.Pose = Named(poses, word, statement);
        }
    }
    key.Pose.Read(statement);
    return key;
}

/// Fills in the clip's length, markers and looping as it goes.
Timeline ReadTimeline(const Statement& source, const Poses& poses, ModelKit::Clip& clip) {
    std::vector<Key> keys;
    for (const Statement& line : source.Children) {
        if (line.Keyword != "key") line.Fail("a clip holds only keys");
        keys.push_back(ReadKey(line, keys.empty() ? Pose() : keys.back().Pose, poses, clip));
    }
    clip.Loops = source.Find("loop");
    if (clip.Loops && !keys.empty()) keys.push_back({KeyTime(source.Text("loop"), source), keys.front().Pose});
    if (keys.size() < 2 || keys.front().Time != 0 ||
        std::ranges::adjacent_find(keys, std::greater_equal(), &Key::Time) != keys.end()) {
        source.Fail("a clip needs two keys or more, at times that rise from 0");
    }
    clip.Length = keys.back().Time;
    return {std::move(keys), clip.Loops};
}

void AddFrame(const Pose& pose, ModelKit::Clip& clip) {
    const auto rotations = Solve(pose);
    for (ModelKit::Track& track : clip.Tracks) {
        if (track.Node == Hips) track.Positions.push_back(HipsPosition(pose));
        if (track.Node == Eyes) {
            track.Scales.emplace_back(1, 1 - 0.88f * pose.Controls[Pose::Lids].x, 1);
        } else {
            const glm::quat rotation = glm::normalize(rotations[track.Node]);
            const bool flips = !track.Rotations.empty() && glm::dot(track.Rotations.back(), rotation) < 0;
            track.Rotations.push_back(flips ? -rotation : rotation);
        }
    }
}

/// Shuts the eyes for a moment around the clip's `blink` time, if it has one.
float Blink(const Statement& source, float time) {
    if (!source.Find("blink")) return 0;
    return std::clamp(1.5f - std::abs(time - Number(source.Text("blink"), source)) / 0.07f, 0.f, 1.f);
}

ModelKit::Clip Bake(const Statement& source, const Poses& poses) {
    ModelKit::Clip clip{source.Name()};
    const Timeline timeline = ReadTimeline(source, poses, clip);
    for (int joint = Hips; joint < JointCount; ++joint) {
        if (joint != ItemR && joint != ItemL) clip.Tracks.push_back({joint});
    }
    const int frames = std::max(1, static_cast<int>(std::lround(clip.Length * c_framesPerSecond)));
    for (int frame = 0; frame <= frames; ++frame) {
        const float time = clip.Length * frame / frames;
        const float lag = c_headLag * std::sin(glm::pi<float>() * frame / frames);
        Pose pose;
        for (int control = 0; control < Pose::ControlCount; ++control) {
            pose.Controls[control] = timeline.At(control, control == Pose::Look ? time - lag : time);
        }
        pose.Controls[Pose::Lids] = glm::max(pose.Controls[Pose::Lids], Blink(source, time));
        AddFrame(pose, clip);
    }
    return clip;
}

}  // namespace

std::vector<ModelKit::Clip> BakeClips(const ModelKit::Recipes& recipes) {
    Poses poses;
    for (const Statement* statement : recipes.All("pose")) {
        Pose pose = statement->Words.size() > 1 ? Named(poses, statement->Words[1], *statement) : Pose();
        pose.Read(*statement);
        poses[statement->Name()] = pose;
    }
    std::vector<ModelKit::Clip> clips;
    for (const Statement* statement : recipes.All("clip")) clips.push_back(Bake(*statement, poses));
    return clips;
}

}  // namespace Figures
