/*
 * Reads ".clip" files into AnimationClips and holds the helpers that the animator and timeline
 * readers use too. Expect checks an element against the attributes and children it may have, and
 * Text, Number and Flag then read its attributes, with a fallback for absent ones. InlineClip does
 * the building, from the tracks and events among an element's children, both for clip files and
 * for clips written in place in the other kinds of file.
 */
#include "engine/animation/files/ClipFile.h"

#include <algorithm>

#include "core/text/Strings.h"
#include "engine/animation/AnimatedField.h"
#include "engine/assets/Resources.h"

namespace Engine::AnimationFiles {
namespace {

float ParseNumber(std::string_view text) {
    const Optional<float> number = Strings::TryParseFloat(Strings::Trim(text));
    // Infinity and NaN are refused as well; a NaN among the key times would make the check of
    // their order meaningless.
    if (!number || !std::isfinite(*number)) throw FormatException("'" + std::string(text) + "' is not a number");
    return *number;
}

std::vector<AnimationTrack::Key> ParseKeys(std::string_view text) {
    std::vector<AnimationTrack::Key> keys;
    for (const std::string& key : Strings::Split(text, ';')) {
        // Lets a list end with a semicolon, as in "0: 1; 2: 5;".
        if (Strings::Trim(key).empty()) continue;
        const List<std::string> sides = Strings::Split(key, ':');
        if (sides.Count() != 2) throw FormatException("'" + key + "' is not 'time: value'");
        keys.push_back({ParseNumber(sides[0]), AnimatedValue::Parse(Strings::Trim(sides[1])).Numbers});
    }
    // Two keys may share a time, which makes a jump: "0: 0; 1: 5; 1: 9" passes, while "1: 5; 0: 0"
    // does not.
    if (keys.empty() || !std::ranges::is_sorted(keys, {}, &AnimationTrack::Key::Time)) {
        throw FormatException("a track needs keys, in order of time");
    }
    return keys;
}

AnimationTrack ReadTrack(const Element& element) {
    Expect(element, {"target", "field", "keys", "ease", "relative"});
    const std::string& keys = element.Require("keys").Value;
    // There is nothing to blend between true and false, so keys with either word hold their value
    // by default, while others run linearly. An "ease" attribute overrides both.
    const bool flags = keys.find("true") != keys.npos || keys.find("false") != keys.npos;
    return {.Target = Text(element, "target"),
            .Field = element.Require("field").Value,
            .Keys = ParseKeys(keys),
            .Ease = element.Find("ease") ? ParseEnum<Ease>(Text(element, "ease"))
                    : flags              ? Ease::Step
                                         : Ease::Linear,
            .Relative = Flag(element, "relative")};
}

AnimationTrack ReadActive(const Element& element) {
    Expect(element, {"target", "from", "to"});
    const float from = Number(element, "from", 0);
    // From 0.5 to 2 gives the keys 0: off, 0.5: on and 2: off. Without "to" the last is left out
    // and the target stays on.
    AnimationTrack track{.Target = Text(element, "target"),
                         .Field = "Active",
                         .Keys = {{0, Vec4(0)}, {from, Vec4(1)}},
                         .Ease = Ease::Step};
    // An end before the start is moved up to it, which keeps these two keys in order: from 2 to 1
    // puts both at 2.
    if (element.Find("to")) track.Keys.push_back({std::max(Number(element, "to", 0), from), Vec4(0)});
    return track;
}

AnimationEvent ReadEvent(const Element& element) {
    Expect(element, {"time", "method", "argument"});
    return {.Time = Number(element, "time", 0),
            .Method = element.Require("method").Value,
            .Text = Text(element, "argument")};
}

Shared<AnimationClip> ReadClip(const Element& element) {
    Expect(element, {"name", "length", "loop"}, {"Track", "Active", "Event"});
    return InlineClip(element);
}

// A file of several clips is itself an empty clip, whose parts they are.
Shared<AnimationClip> LoadClip(const AssetFile& file) {
    const Element root = ReadRoot(file);
    // The root's name decides: only "Clips" makes a set, and a root of any other name is read as
    // one clip.
    if (root.Name != "Clips") return ReadClip(root);
    Expect(root, {}, {"Clip"});
    const auto set = New<AnimationClip>();
    for (const Element& child : root.Children) set->Parts.push_back(ReadClip(child));
    return set;
}

const AssetLoader<AnimationClip> c_clips{{".clip"}, LoadClip};

}  // namespace

Element ReadRoot(const AssetFile& file) {
    return Markup::Parse(file.Read(), file.Path);
}

void Expect(const Element& element, std::initializer_list<std::string_view> attributes,
            std::initializer_list<std::string_view> children) {
    for (const Markup::Attribute& attribute : element.Attributes) {
        // Attributes are compared by Markup::SameName, children by their exact name.
        if (std::ranges::none_of(attributes,
                                 [&](std::string_view name) { return Markup::SameName(name, attribute.Name); })) {
            throw Markup::Error(attribute.Where, "<" + element.Name + "> has no attribute " + attribute.Name);
        }
    }
    for (const Element& child : element.Children) {
        if (std::ranges::count(children, child.Name) == 0) {
            throw Markup::Error(child.Where, "<" + element.Name + "> cannot hold <" + child.Name + ">");
        }
    }
}

// An absent attribute and an empty one look the same here. Callers for whom that matters ask Find
// or Require instead.
std::string Text(const Element& element, std::string_view attribute) {
    const Markup::Attribute* found = element.Find(attribute);
    return found ? found->Value : "";
}

float Number(const Element& element, std::string_view attribute, float fallback) {
    const Markup::Attribute* found = element.Find(attribute);
    // The fallback is for an absent attribute only. One that is there but is no number throws,
    // with the attribute's own place.
    return found ? Markup::At(found->Where, [&] { return ParseNumber(found->Value); }) : fallback;
}

bool Flag(const Element& element, std::string_view attribute) {
    const std::string text = Text(element, attribute);
    // Absent and empty both count as false; other words, such as "yes" or "1", throw.
    if (!text.empty() && text != "true" && text != "false")
        throw Markup::Error(element.Where, "'" + text + "' is not true or false");
    return text == "true";
}

Shared<AnimationClip> NamedClip(const Element& element, const Element& root) {
    const std::string &name = element.Require("clip").Value, file = Text(root, "clips");
    // With clips="Hero", the clip "Run" becomes "Hero#Run", while "Foe#Run" and "moves/Run"
    // already say where they are and stay as written.
    const bool inFile = !file.empty() && name.find_first_of("/#") == name.npos;
    return Markup::At(element.Where,
                      [&] { return Resources::Require<AnimationClip>(inFile ? file + "#" + name : name); });
}

// This does not check the element. Callers run Expect first, each with its own list, and what they
// leave out of it, such as an output's "loop", takes its default here.
Shared<AnimationClip> InlineClip(const Element& element) {
    const auto clip = New<AnimationClip>();
    clip->SetName(Text(element, "name"));
    for (const Element& child : element.Children) {
        Markup::At(child.Where, [&] {
            if (child.Name == "Track") clip->Tracks.push_back(ReadTrack(child));
            if (child.Name == "Active") clip->Tracks.push_back(ReadActive(child));
            if (child.Name == "Event") clip->Events.push_back(ReadEvent(child));
        });
    }
    // Needs the tracks and events in place, and goes before the next line, where the Length it
    // leaves is the fallback for a missing "length".
    clip->FitToContents();
    clip->Length = Number(element, "length", clip->Length);
    clip->Loops = Flag(element, "loop");
    return clip;
}

}  // namespace Engine::AnimationFiles
