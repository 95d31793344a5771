/*
 * Places the team's models on an arc and keeps them in step with the characters asked for,
 * although models load asynchronously. The map of wanted ids ties it together: ShowCharacter
 * records an id before loading, the load's callback compares against it, and Swap rewrites it when
 * models change places. Place then puts a copy of the loaded model on the slot's anchor, scaled by
 * body type. Enabling the stage saves the fog setting and disabling it writes that value back.
 */
#include "game/missions/team/TeamStage.h"

#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Instantiate.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/character/CharacterMetadata.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(TeamStage) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_camera)
        .FIELDS(_characterSlots, _characterSlotBackgrounds, _distanceFront, _distanceBack, _slots3dWidth)
        .FIELDS(_bodyTypeNames, _bodyTypeScales);
}

void TeamStage::OnEnable() {
    _fogWasEnabled = std::exchange(RenderSettings::Current().Fog, false);
    if (const auto rig = MainCamera::Instance()) rig->Disable();
}

void TeamStage::OnDisable() {
    RenderSettings::Current().Fog = _fogWasEnabled;
}

void TeamStage::SetCharacterSlotsAvailable(int32_t count) {
    // The arcs widen with the team, and every slot turns towards their centre.
    const float halfSpread = float(count + 3) * 0.125f * _slots3dWidth * 0.5f;
    // With 5 slots, a width of 4 and distances of 3 and 5, halfSpread is 8 * 0.125 * 4 * 0.5 = 2,
    // so the anchors reach about 34 degrees to either side and the backgrounds about 22.
    const float anchorLimit = std::atan2(halfSpread, _distanceFront);
    const float backgroundLimit = std::atan2(halfSpread, _distanceBack);
    const auto angleOf = [count](float limit, int32_t slot) {
        // A single slot stands in the middle, which also avoids dividing by zero. Five slots get
        // -limit, -limit/2, 0, limit/2 and limit.
        return count == 1 ? 0 : -limit + float(slot) * 2 * limit / float(count - 1);
    };

    for (int32_t slot = 0; slot < _characterSlots.Count(); ++slot) {
        SceneObject& anchor = *_characterSlots[slot];
        // Read before the count is tested, so there must be a background for every anchor, hidden
        // ones included.
        SceneObject& background = *_characterSlotBackgrounds[slot];
        anchor.SetActive(slot < count);
        background.SetActive(slot < count);
        if (slot >= count) continue;

        const float a = angleOf(anchorLimit, slot);
        // The middle slot, with angle 0, lands on the parent's origin, and its background at z =
        // front - back. Negative angles give positive x.
        anchor.SetLocalPosition({std::sin(-a) * _distanceFront, 0, _distanceFront + std::cos(a + Pi) * _distanceFront});
        anchor.SetLocalEulerAngles({0, a * RadiansToDegrees, 0});
        const float b = angleOf(backgroundLimit, slot);
        background.SetLocalPosition(
            {std::sin(-b) * _distanceBack, 0, std::cos(b + Pi) * _distanceBack + _distanceFront});
        background.SetLocalEulerAngles({0, b * RadiansToDegrees, 0});
    }
}

void TeamStage::ShowCharacter(int32_t slot, const std::string& characterId) {
    if (_wanted.ValueOr(slot) == characterId) return;
    // Recorded before the load starts, so that a callback can tell whether its character is still
    // the one wanted here.
    _wanted.Set(slot, characterId);
    _characterSlots[slot]->DestroyChildren();
    if (characterId.empty()) return;

    CharacterLoader::Instance()->LoadCharacter(CharacterHelpers::GetCharacterVisualId(characterId),
                                               Bind(this, [this, slot, characterId](Handle<SceneObject> model) {
                                                   if (_wanted.ValueOr(slot) == characterId) Place(slot, *model);
                                               }));
}

void TeamStage::Swap(int32_t slot, int32_t other) {
    const auto modelOf = [this](int32_t at) {
        for (const auto& child : _characterSlots[at]->Children()) {
            // Children that are already marked for destruction can still be listed, and must not
            // be moved as if they were the slot's model.
            if (!child->IsBeingDestroyed()) return child.get();
        }
        return static_cast<SceneObject*>(nullptr);
    };
    SceneObject* const first = modelOf(slot);
    SceneObject* const second = modelOf(other);
    const std::string firstId = _wanted.ValueOr(slot), secondId = _wanted.ValueOr(other);
    // Both entries go first, and only a slot that receives a model gets one back. Otherwise
    // ShowCharacter would take a slot still waiting for its model as done and return early.
    _wanted.Remove(slot), _wanted.Remove(other);
    // Keeping the local pose makes the model take on the position and turn of its new anchor.
    if (first) first->SetParent(_characterSlots[other].Get(), Keep::Local);
    if (second) second->SetParent(_characterSlots[slot].Get(), Keep::Local);
    if (first) _wanted.Set(other, firstId);
    if (second) _wanted.Set(slot, secondId);
}

void TeamStage::Place(int32_t slot, const SceneObject& model) const {
    SceneObject& anchor = *_characterSlots[slot];
    // Asking for A, then B, then A again can let two loads of A through the check; clearing first
    // leaves one model.
    anchor.DestroyChildren();
    const Handle<SceneObject> copy = Instantiate(model, &anchor);
    copy->SetLocalPose({}, Euler(0, 0, 0), Vec3(ScaleOf(*copy)));
    copy->SetLayerRecursively(anchor.Layer());
    if (const auto animation = copy->GetComponent<CharacterAnimation>()) animation->SetIsCombat(false);
}

float TeamStage::ScaleOf(const SceneObject& model) const {
    const auto animation = model.GetComponent<CharacterAnimation>();
    const int32_t type = animation && animation->Metadata ? _bodyTypeNames.IndexOf(animation->Metadata->Bodytype) : -1;
    // An unlisted body type, a model without metadata or a missing scale entry falls back to 1.
    return _bodyTypeScales.HasIndex(type) ? _bodyTypeScales[type] : 1;
}

Vec2 TeamStage::FootOnScreen(int32_t slot) const {
    return _camera->WorldToScreen(_characterSlots[slot]->Position());
}

}  // namespace Velmora
