/*
 * Turns a tap on a prop into collected evidence. A press enlarges the prop and changes its shader,
 * and the release undoes both and collects, provided that `Initialize` has supplied the evidence.
 * Collecting closes the prop to further taps, starts the text effect that will later destroy it,
 * and then reports to the model and consumes the reward.
 */
#include "game/location/evidence/EvidenceItem.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/scene/Colliders.h"
#include "engine/scene/Instantiate.h"
#include "game/location/evidence/EvidenceFoundEffect.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/VelmoraModel.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/cases/EvidenceCommands.h"
#include "model/world/EvidenceModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

using namespace Engine;

constexpr const char* c_restingShader = "Velmora/Environment/Special/Specular Indicator";
constexpr const char* c_pressedShader = "Velmora/Environment/Special/Specular IndicatorOnClick";
constexpr float c_pressedScale = 1.5f;
/// The prop alone would be too small to hit.
constexpr float c_reach = 2;

// An amount of 50 of a currency named Gold reads "+50 Gold", whereas characters, XP items and
// memories show just their name. A type without a case gives an empty string, which still takes up
// a line when the lines are joined.
std::string LineFor(const Model::RewardItem& item) {
    const std::string id = item.RewardId;
    switch (item.RewardType) {
        using enum Model::ItemType;
        case Character: return Texts().GetCharacterName(id);
        case XpItem: return Texts().GetXPItemName(id);
        case Memory: return Texts().GetMemoryName(id);
        case Currency: return Format("+{0} {1}", item.RewardAmount, Texts().GetCurrencyName(id));
        case EvolutionMaterial: return Texts().GetText("LOC_EVOLUTION_MATERIAL") + ToText(item.RewardAmount);
        case Intel: return Texts().GetText("LOC_UI_INTEL_GAINED", item.RewardAmount);
        case PlayerXp: return Format("{0} {1}", item.RewardAmount, Texts().GetText("LOC_XP"));
        default: return {};
    }
}

}  // namespace

DESCRIBE(EvidenceItem) {
    type.Base<Component>().FIELDS(_availableSpots, _glint);
}

std::string EvidenceItem::DescribeReward(const Model::RewardEntry& entry) {
    return Strings::Join(entry.Items().Select([](const auto& item) { return LineFor(*item); }), "\n");
}

void EvidenceItem::Initialize(Shared<Model::EvidenceItemModel> evidence, Handle<SceneObject> collectEffect) {
    _evidenceItemModel = std::move(evidence);
    _collectEffect = std::move(collectEffect);
}

void EvidenceItem::OnStart() {
    _collider = Owner().AddComponent<SphereCollider>();
    // Multiplies the radius that the new collider comes with, so the area to hit grows without any
    // change to the look of the prop.
    _collider->Radius *= c_reach;
    SetPressed(false);
}

void EvidenceItem::SetPressed(bool pressed) {
    _pressed = pressed;
    // Sets the scale outright instead of multiplying it, so repeated presses do not add up. A
    // scale given to the prop elsewhere is replaced, already by the first call in `OnStart`.
    Owner().SetLocalScale(Vec3(pressed ? c_pressedScale : 1));
    SetMeshShaders(Owner(), pressed ? c_pressedShader : c_restingShader);
}

void EvidenceItem::OnPointerUp() {
    // A release counts only after a press on this same prop.
    if (!_pressed) return;
    // Clears the press before collecting, which also brings back the normal size before the effect
    // is created as a child of the prop.
    SetPressed(false);
    if (_evidenceItemModel) Collect();
}

void EvidenceItem::Collect() {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    const int64_t rewardId = _evidenceItemModel->RewardEntryId;
    const auto reward = root.Cashier->GetRewardEntryById(rewardId);
    // The prop stays in the scene while its text plays and it dissolves, so it must stop taking
    // taps now or it could be collected twice.
    _collider->SetEnabled(false);
    if (_glint) _glint->SetActive(false);

    UXHelpers::PlaySound("Common/UI/UI_CollectObject");
    const auto effect = Instantiate(_collectEffect, &Owner())->GetComponent<EvidenceFoundEffect>();
    // Passing the prop as the root is what makes the effect dissolve and destroy it. A reward
    // entry that is not found gives an empty text, and collecting goes on.
    effect->SetText(reward ? DescribeReward(*reward) : "", &Owner());

    Game().Execute<Model::CollectEvidenceCommand>(root.EvidenceModelDynamic, _evidenceItemModel, root.Cashier,
                                                  root.LocationModelDynamic);
    Game().ConsumeReward(rewardId, [] { Popups().Get<StreetHUD>([](StreetHUD& hud) { hud.UpdateCaseButton(); }); });
}

}  // namespace Velmora
