/*
 * Plays or rewinds tweens found by id, with both operations going through one selection so that
 * they agree on which tweens an object covers.
 */
#include "game/shell/utilities/TweenUtils.h"

#include "engine/animation/Tween.h"

namespace Velmora::TweenUtils {

using namespace Engine;

namespace {

List<Shared<Tween>> Select(std::string_view tweenId, const SceneObject* target) {
    return Tween::WithId(tweenId).Where([target](const Shared<Tween>& tween) {
        // Without a target every match passes; with one, a tween that has no target of its own is
        // dropped.
        return !target || (tween->Target && tween->Target->IsWithin(*target));
    });
}

}  // namespace

void PlayTweens(std::string_view tweenId, const SceneObject* target, Action<> callback) {
    Tween::PlayInSequence(Select(tweenId, target), std::move(callback));
}

void Rewind(const SceneObject& target, std::string_view tweenId) {
    for (const auto& tween : Select(tweenId, &target)) tween->Rewind();
}

}  // namespace Velmora::TweenUtils
