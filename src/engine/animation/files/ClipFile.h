#pragma once

#include <initializer_list>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/markup/Document.h"

namespace Engine {
struct AssetFile;
}

/// What the three kinds of animation file share. Every failure names its file and line.
namespace Engine::AnimationFiles {

using Markup::Element;

Element ReadRoot(const AssetFile& file);

/// Throws for any other attribute or kind of child.
void Expect(const Element& element, std::initializer_list<std::string_view> attributes,
            std::initializer_list<std::string_view> children = {});
std::string Text(const Element& element, std::string_view attribute);
float Number(const Element& element, std::string_view attribute, float fallback);
bool Flag(const Element& element, std::string_view attribute);

/// The clip that an element's "clip" attribute names; within the file that the root's "clips" names, if it names one.
Shared<AnimationClip> NamedClip(const Element& element, const Element& root);
/// The clip made of an element's <Track>, <Active> and <Event> children, with its "name", "length" and "loop".
Shared<AnimationClip> InlineClip(const Element& element);

}  // namespace Engine::AnimationFiles
