#include "game/location/street/CharacterNode.h"

#include "core/types/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Colliders.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/location/RandomPick.h"
#include "game/location/effects/EffectShaderHolder.h"
#include "game/location/navigation/UnitNavigation.h"
#include "game/location/navigation/UnitNavigator.h"
#include "game/location/street/InventedCharacters.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/MainCamera.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/look/Placement.h"
#include "model/content/CharacterTables.h"
#include "model/content/TutorialTables.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/social/Discovery.h"
#include "model/tutorial/FTUEBattlesModel.h"

namespace Velmora {
namespace {

using namespace Engine;
using Navigation::UnitNavigation;
using Navigation::UnitNavigator;

constexpr size_t c_shortestId = 4;
constexpr float c_nameTagClearance = 0.2f;
/// In units of the HUD, as the HUD's own controls keep from the window's sides.
constexpr float c_nameTagEdgeMargin = 24;
constexpr float c_nameTagFadeSeconds = 0.15f;
/// Behind the HUD or another name, a name is still there, so that a giver still reads as one, but too faint to fight
/// what covers it.
constexpr float c_nameTagBehindHudAlpha = 0.3f;

/// -1 when no node has the tag.
int32_t AnyNodeTagged(std::string_view tag) {
    const auto nodes = UnitNavigation::Instance()->FindAllNodesWithTag(UnitNavigationTags::NameToNavigationTag(tag));
    return nodes.empty() ? -1 : PickAny(nodes);
}

bool HasRunOut(const Model::SoloClueMission& mission) {
    const auto& pipeline = Game().Pipeline;
    return pipeline && mission.GetTimeRemaining(pipeline->Time()) <= 0;
}

}  // namespace

DESCRIBE(CharacterNode) {
    type.Base<Component>().REQUIRED_FIELDS(_navigationNodeName).FIELDS(_procrastinateId, itemType);
}

UnitNavigator& CharacterNode::Navigator() const {
    return *GetComponent<UnitNavigator>();
}

void CharacterNode::FillWithCharacter(std::string characterId, Handle<SceneObject> nameTemplate,
                                      PlayerInfoProfile profile, bool walkIn, float delay, bool useVisualId) {
    _leaving.Stop();
    RemoveCharacter();
    Occupied = true;
    MissionStarted = false;
    PlayerProfile = std::move(profile);
    _characterId = std::move(characterId);
    if (_characterId.size() < c_shortestId) _characterId = PickAny(InventedCharacters::Candidates())->Id;
    _arriving = StartRoutine(CoFillWithCharacter(nameTemplate, walkIn, delay, useVisualId));
}

Routine CharacterNode::CoFillWithCharacter(Handle<SceneObject> nameTemplate, bool walkIn, float delay,
                                           bool useVisualId) {
    const int32_t nodeIndex = UnitNavigation::Instance()->FindNodeWithName(_navigationNodeName);
    if (nodeIndex == -1) co_return;

    const auto figure = New<Handle<SceneObject>>();
    CharacterLoader::Instance()->LoadCharacter(
        useVisualId ? CharacterHelpers::GetCharacterVisualId(_characterId) : _characterId,
        [=](Handle<SceneObject> loaded) { *figure = loaded; });
    co_await Until([=] { return bool(*figure); });

    Place(**figure, *nameTemplate, nodeIndex);
    if (walkIn) co_await WalkIn(delay, nodeIndex);
}

void CharacterNode::Place(const SceneObject& figure, const SceneObject& nameTemplate, int32_t nodeIndex) {
    _navigationNode = UnitNavigation::Instance()->Nodes[nodeIndex];
    Navigator().SetCurrentNode(nodeIndex);
    Navigator().SetPosition(_navigationNode->Position);
    Navigator().SetRotation(_navigationNode->Rotation);
    Navigator().RotateTo(_navigationNode->Rotation);

    _character = Instantiate(figure, &Owner());
    _characterAnimation = _character->GetComponent<CharacterAnimation>();
    SetupAnimations();
    const float height = _characterAnimation->Height();

    _nameTag = Instantiate(nameTemplate, &Owner());
    _overHead = {0, height + c_nameTagClearance, 0};
    _nameTag->SetLocalPosition(_overHead);
    // A tag may be no more than a name.
    if (const auto name = _nameTag->GetComponentInChildren<Label>())
        name->SetText(PlayerProfile.PlayerDiscovery->PlayerName);
    const auto plate = _nameTag->FindDescendant("Plate");
    _namePlate = plate ? plate->GetComponent<Widget>() : nullptr;
    _offerMark = _nameTag->FindDescendant("Offer");
    _nameTagFade = _nameTag->GetComponentInChildren<WidgetGroup>();
    ShowOffer();

    _collider = Owner().AddComponent<CapsuleCollider>();
    _collider->Height = height;
    _collider->Center = {0, height / 2, 0};
}

void CharacterNode::SetupAnimations() {
    _characterAnimation->SetIsCombat(false);
    _characterAnimation->SetProcrastinateId(_procrastinateId);
    _characterAnimation->ToggleItems(itemType);
    _characterAnimation->SetNavigator(&Navigator());
}

/// Without a place to come from, the character is simply there.
Routine CharacterNode::WalkIn(float delay, int32_t nodeIndex) {
    const int32_t spawn = AnyNodeTagged("Spawn");
    if (spawn == -1) co_return;
    Navigator().MoveToNode(spawn);
    co_await Seconds(delay);
    co_await CoWalkTo(nodeIndex);
    _characterAnimation->SetProcrastinateId(_procrastinateId);
    Navigator().RotateTo(_navigationNode->Rotation);
}

void CharacterNode::WalkOut(float delay) {
    _leaving.Stop();
    _leaving = StartRoutine(CoWalkOut(delay));
}

/// Without a way out, the character goes on the spot.
Routine CharacterNode::CoWalkOut(float delay) {
    co_await Seconds(delay);
    co_await _arriving;
    if (const int32_t exit = AnyNodeTagged("Escape"); _character && exit != -1) co_await CoWalkTo(exit);
    RemoveCharacter();
    WalkedOut.Raise();
}

Routine CharacterNode::CoWalkTo(int32_t nodeIndex) {
    SetMoving(true);
    Navigator().TravelTo(nodeIndex);
    co_await While([this] { return Navigator().HasValidPath() && Navigator().Progress() < 1; });
    SetMoving(false);
}

void CharacterNode::SetMoving(bool moving) {
    _moving = moving;
    _characterAnimation->SetIsMoving(moving);
}

void CharacterNode::RemoveCharacter() {
    _arriving.Stop();
    _moving = false;
    _characterAnimation = nullptr;
    if (const auto character = std::exchange(_character, {})) character->Destroy();
    if (const auto nameTag = std::exchange(_nameTag, {})) nameTag->Destroy();
    if (const auto collider = std::exchange(_collider, {})) collider->Destroy();
}

void CharacterNode::ShowNameTag(bool show) {
    if (_nameTag) _nameTag->SetActive(show);
}

void CharacterNode::ShowOffer() {
    if (_offerMark) _offerMark->SetActive(HasSpecialRole() && !_moving && !_isClicked);
}

void CharacterNode::OnUpdate() {
    if (_soloClueMission && HasRunOut(*_soloClueMission)) {
        _soloClueMission = nullptr;
        RemoveHighLight();
    }
    ShowOffer();
    FadeNameTagWhereCovered();
}

/// After the camera has moved for the frame.
void CharacterNode::OnLateUpdate() {
    KeepNameTagInsideTheWindow();
}

/// The tag keeps its size on screen, so its parts stand as many pixels from its point however far the camera is, and
/// moved along the screen at the depth of the point over the head it keeps that size. Once the head has left the
/// window, the tag goes with it.
void CharacterNode::KeepNameTagInsideTheWindow() {
    const auto rig = MainCamera::Instance();
    if (!rig || !rig->Camera || !_nameTag || !_nameTag->IsActiveInHierarchy()) return;
    const Camera& camera = *rig->Camera;
    const Vec3 overHead = camera.WorldToScreen(Owner().TransformPoint(_overHead));
    if (overHead.z < camera.Near) return;
    const PixelRect window = camera.Pixels();
    const float windowLeft = float(window.X);
    const float windowRight = float(window.X + window.Width);
    float shift = 0;
    if (overHead.x >= windowLeft && overHead.x <= windowRight) {
        // Where the parts would run over the head: from where the tag stands now, moved back.
        const float back = overHead.x - camera.WorldToScreen(_nameTag->Position()).x;
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        for (const Rect& part : NameTagParts()) {
            left = std::min(left, part.X + back);
            right = std::max(right, part.Max().x + back);
        }
        const float margin = c_nameTagEdgeMargin * float(window.Height) / HudHeightOf(camera);
        shift = std::min(std::max(0.f, windowLeft + margin - left), windowRight - margin - right);
    }
    _nameTag->SetPosition(camera.ScreenToWorld({overHead.x + shift, overHead.y, overHead.z}));
}

List<Rect> CharacterNode::NameTagParts() const {
    List<Rect> parts;
    if (!_nameTag || !_nameTag->IsActiveInHierarchy()) return parts;
    if (_namePlate && _namePlate->Owner().IsActiveInHierarchy()) parts.Add(_namePlate->ScreenRect());
    if (_offerMark && _offerMark->IsActiveInHierarchy()) parts.Add(_offerMark->GetComponent<Widget>()->ScreenRect());
    return parts;
}

/// By what the tag shows, its name and its mark, rather than by its canvas, which is larger. The street's views keep
/// the tags clear of the HUD and of each other; what no view can keep clear, such as a character walking past the
/// others, is faded.
void CharacterNode::FadeNameTagWhereCovered() {
    if (!_nameTag || !_nameTagFade || !_nameTag->IsActiveInHierarchy()) return;
    const List<Rect> parts = NameTagParts();
    const auto hud = Popups().GetFromCache<StreetHUD>();
    const bool behind =
        (hud && parts.Any([&](const Rect& part) { return hud->Covers(part); })) || IsBehindANearerNameTag(parts);
    const float alpha = behind ? c_nameTagBehindHudAlpha : 1;
    _nameTagFade->SetAlpha(MoveTowards(_nameTagFade->Alpha(), alpha, Time::Delta() / c_nameTagFadeSeconds));
}

/// Of two tags, the nearer is drawn over the farther.
bool CharacterNode::IsBehindANearerNameTag(const List<Rect>& parts) const {
    const auto rig = MainCamera::Instance();
    if (!rig || !rig->Camera || !Owner().Parent()) return false;
    const auto depthOf = [&](const SceneObject& tag) { return rig->Camera->WorldToViewport(tag.Position()).z; };
    const float depth = depthOf(*_nameTag);
    for (const auto& child : Owner().Parent()->Children()) {
        const Handle<CharacterNode> other = child->GetComponent<CharacterNode>();
        if (!other || other == this || !other->_nameTag || depthOf(*other->_nameTag) >= depth) continue;
        const List<Rect> covering = other->NameTagParts();
        if (parts.Any(
                [&](const Rect& part) { return covering.Any([&](const Rect& over) { return over.Overlaps(part); }); }))
            return true;
    }
    return false;
}

Routine CharacterNode::CoOnceStanding(Action<> action) {
    co_await Until([this] { return bool(_character); });
    action();
}

void CharacterNode::SetAsSoloClueGiver(Shared<Model::SoloClueMission> mission) {
    _soloClueMission = std::move(mission);
    StartRoutine(CoOnceStanding([this] {
        if (_soloClueMission && (_soloClueMission->Completed || HasRunOut(*_soloClueMission))) {
            _soloClueMission = nullptr;
        }
    }));
}

void CharacterNode::SetAsFTUEMissionGiver(Shared<Model::FTUEBattlesModel> ftueBattlesModel, int32_t index) {
    _ftueMission = ftueBattlesModel->GetRemainingFTUEBattles()[index];
    // Its slot may hold the street's mission for whoever stood there; a tutorial giver offers its lesson alone.
    _soloClueMission = nullptr;
    StartRoutine(CoOnceStanding([this, ftueBattlesModel] {
        if (_ftueMission && !ftueBattlesModel->IsNextFTUEBattle(_ftueMission->Id)) _ftueMission = nullptr;
    }));
}

void CharacterNode::SetAsDailyMissionGiver(Shared<Model::DailyDungeonMission> mission) {
    _dailyDungeonMission = std::move(mission);
    HighlightCharacter();
}

void CharacterNode::HighlightCharacter() {
    SetShaders(EffectShaderType::Indicator);
}

void CharacterNode::RemoveHighLight() {
    SetShaders(EffectShaderType::Normal);
}

void CharacterNode::SetShaders(EffectShaderType type) {
    for (const auto& renderer : GetComponentsInChildren<SkinnedMeshRenderer>()) {
        EffectShaderHolder::Instance()->SetShader(*renderer, type);
    }
}

void CharacterNode::SetIsClicked(bool clicked) {
    _isClicked = clicked;
    if (_characterAnimation) _characterAnimation->SetIsClicked(clicked);
}

void CharacterNode::OnPointerUp() {
    if (!std::exchange(_pressed, false) || _moving) return;
    UXHelpers::PlaySound("Street/SFX/SFX_SelectCharacterWhoosh");
    Clicked.Raise(this);
}

}  // namespace Velmora
