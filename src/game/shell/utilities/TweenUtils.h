#pragma once

#include "engine/scene/SceneObject.h"

/// Authored tweens by their id, narrowed to those of an object and what lies below it.
namespace Velmora::TweenUtils {

/// One after another, from their starts. Without a target, all that have the id.
void PlayTweens(std::string_view tweenId, const Engine::SceneObject* target, Action<> callback = {});
void Rewind(const Engine::SceneObject& target, std::string_view tweenId);

}  // namespace Velmora::TweenUtils
