#include "game/missions/team/TeamStage.h"

#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Instantiate.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/shell/camera/MainCamera.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(TeamStage) {
    type.Base<Component>().REQUIRED_FIELDS(_camera).FIELDS(_characterSlots, _spacing);
}

void TeamStage::OnEnable() {
    _fogWasEnabled = std::exchange(RenderSettings::Current().Fog, false);
    const auto rig = MainCamera::Instance();
    _cameraWasEnabled = rig && rig->Camera->IsEnabled();
    if (rig) rig->Disable();
}

void TeamStage::OnDisable() {
    RenderSettings::Current().Fog = _fogWasEnabled;
    if (const auto rig = MainCamera::Instance(); rig && _cameraWasEnabled) rig->Enable();
}

void TeamStage::SetCharacterSlotsAvailable(int32_t count) {
    const int32_t firstPedestal = (_characterSlots.Count() - count) / 2 - _characterSlots.Count() / 2;
    for (int32_t slot = 0; slot < _characterSlots.Count(); ++slot)
        _characterSlots[slot]->SetLocalPosition({float(firstPedestal + slot) * _spacing, 0, 0});
}

void TeamStage::ShowCharacter(int32_t slot, const std::string& characterId) {
    if (_wanted.ValueOr(slot) == characterId) return;
    _wanted.Set(slot, characterId);
    _characterSlots[slot]->DestroyChildren();
    if (characterId.empty()) return;

    CharacterLoader::Instance()->LoadCharacter(CharacterHelpers::GetCharacterVisualId(characterId),
                                               Bind(this, [this, slot, characterId](Handle<SceneObject> figure) {
                                                   if (_wanted.ValueOr(slot) == characterId) Place(slot, *figure);
                                               }));
}

void TeamStage::Place(int32_t slot, const SceneObject& figure) const {
    SceneObject& anchor = *_characterSlots[slot];
    anchor.DestroyChildren();
    const Handle<SceneObject> copy = Instantiate(figure, &anchor);
    copy->SetLayerRecursively(anchor.Layer());
    if (const auto animation = copy->GetComponent<CharacterAnimation>()) animation->SetIsCombat(false);
}

Vec2 TeamStage::FootOnScreen(int32_t slot) const {
    return _camera->WorldToScreen(_characterSlots[slot]->Position());
}

}  // namespace Velmora
