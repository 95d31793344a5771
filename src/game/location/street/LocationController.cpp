#include "game/location/street/LocationController.h"

#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/scene/Host.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Image.h"
#include "game/location/evidence/EvidenceSpot.h"
#include "game/location/street/StreetPopulation.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/KeptScenery.h"
#include "game/shell/camera/MainCamera.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/LoadingScreen.h"
#include "model/VelmoraModel.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/missions/dungeons/DailyDungeonCommands.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/solo/SoloClueCommands.h"
#include "model/missions/solo/SoloClueMissionSet.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/player/PlayerModel.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/world/EvidenceModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

using namespace Engine;

constexpr float c_fadeSeconds = 1;
constexpr float c_shuffleSeconds = 5;
constexpr float c_firstWalkOutCheckSeconds = 15;
constexpr int c_walkOutCheckSeconds = 20;
/// After which a street that is only looked at gives back the memory that it does not need.
constexpr float c_idleSeconds = 5;

/// The case's own screen then opens over the street at once.
bool HasJustWonCaseMission() {
    const auto current = Game().VelmoraModel->CaseContainerDynamic->GetCurrentCase();
    return current && current->Status == Model::CaseProgressionModel::CaseStatus::MissionJustCompleted;
}

Shared<Model::SoloClueMissionSet> ActiveMissionSet() {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    return root.SoloClueModelDynamic->GetMissionSetByLocationId(root.LocationModelDynamic->CurrentLocationId,
                                                                Game().Pipeline->Time());
}

Routine KeepShuffling(Shared<StreetPopulation> population) {
    while (true) {
        co_await Seconds(c_shuffleSeconds);
        population->Shuffle();
    }
}

/// Nobody is sent away: only the order changes.
Routine KeepCheckingWalkOuts(Shared<StreetPopulation> population) {
    co_await Seconds(c_firstWalkOutCheckSeconds);
    while (true) {
        population->Shuffle();
        co_await Seconds(float(c_walkOutCheckSeconds + Random::Range(0, 10)));
    }
}

}  // namespace

DESCRIBE(LocationController) {
    type.Base<Component>().REQUIRED_FIELDS(CharacterNameTemplate, inputCanvas);
    type.FIELDS(Popup, EvidenceSpots, EvidenceCollectedTemplate, _maxPopulation);
    type.FIELDS(_cameraFocusDefaultEasing, _cameraFocusDefaultDuration).HANDLERS(CharacterExit);
}

Handle<LocationController> LocationController::Instance() {
    return PerHost<Handle<LocationController>>();
}

void LocationController::OnStart() {
    PerHost<Handle<LocationController>>() = this;
    _population =
        New<StreetPopulation>(GetComponentsInChildren<CharacterNode>(), _maxPopulation, CharacterNameTemplate);
    for (const auto& slot : _population->InSceneOrder()) {
        slot->Clicked.Add(this, &LocationController::OnCharacterClicked);
        slot->WalkedOut.Add(this, &LocationController::OnCharacterWalkOutCompleted);
    }
    MainCamera::Instance()->Enable();
    _singleSceneMode = !GameManager::Existing();
    StartRoutine(_singleSceneMode ? _population->FillWithPlaceholderCharacters() : SetUp());
}

Routine LocationController::SetUp() {
    Game().SetLoadingState("Preparing location");
    const Shared<Model::VelmoraModel> root = Game().VelmoraModel;
    // As soon as it is there, before the other models have come.
    Game().SubscribeToModelLoading(
        root->DailyDungeonDynamic, Bind(this, [root](const Shared<Model::DailyDungeonModel>&) {
            Game().Execute<Model::CheckDailyDungeonsCommand>(root->DailyDungeonDynamic, root->Player, root->Cashier);
        }));
    co_await Game().WhenLoaded(root->CaseContainerDynamic, root->LocationModelDynamic, root->EvidenceModelDynamic,
                               root->SoloClueModelDynamic, root->FTUEBattlesModelDynamic);
    co_await Until([root] { return root->DailyDungeonDynamic.IsAttached(); });
    // From now on, also while the street is still being peopled.
    StartRoutine(KeepShuffling(_population));
    StartRoutine(KeepCheckingWalkOuts(_population));
    // The case's own screen opens over the street at once, which is then never ready for the map to open.
    const bool hasJustWon = HasJustWonCaseMission();
    const Handle<SceneObject> dimmer = hasJustWon ? nullptr : CreateDimmer();

    // First, or a location that has only just opened would have no missions and so get no givers.
    _allowMissionsUpdate = true;
    RefreshSoloClues();
    co_await _population->Populate();
    if (EvidenceSpots) SpawnEvidences(*EvidenceSpots, EvidenceCollectedTemplate);

    Popups().Close<LoadingScreen>();
    if (const auto look = Location::SceneCameraSettings::Instance()) look->UpdateSceneCameraSettings();
    if (hasJustWon) co_return;
    if (dimmer) co_await FadeIn(dimmer);
    LocationReady = true;
}

/// Empty without a popup whose parent it can fill.
Handle<SceneObject> LocationController::CreateDimmer() const {
    if (!Popup || !Popup->Parent()) return nullptr;
    SceneObject& dimmer = Widget::Create("Dimmer", *Popup->Parent())->Owner();
    dimmer.AddComponent<Image>()->SetColor(Color::Black);
    return &dimmer;
}

Routine LocationController::FadeIn(Handle<SceneObject> dimmer) {
    for (float time = 0; time < c_fadeSeconds; time += Time::Delta()) {
        dimmer->GetComponent<Image>()->SetAlpha(1 - time / c_fadeSeconds);
        co_await NextFrame();
    }
    dimmer->Destroy();
}

void LocationController::OnUpdate() {
    _glide.Update();
    if (_allowMissionsUpdate && !_singleSceneMode && Game().VelmoraModel) RefreshSoloClues();
}

void LocationController::OnLateUpdate() {
    KeepStillSceneryUnder<StreetHUD>();

    // A street that the player only looks at needs no more than its frames take, so the rest goes back, once.
    const bool isIdle = Popups().FindTopmostPopup().Is<StreetHUD>() && !Input::PrimaryHeld();
    const bool wasIdleLongEnough = _idleSeconds >= c_idleSeconds;
    _idleSeconds = isIdle ? _idleSeconds + Time::UnscaledDelta() : 0;
    if (!wasIdleLongEnough && _idleSeconds >= c_idleSeconds) Host::GiveBackFreeMemory();
}

// Also when the street goes.
void LocationController::OnDisable() {
    KeepStillScenery(false);
}

/// In every frame in which the location has no set, until it has one.
void LocationController::RefreshSoloClues() {
    if (ActiveMissionSet()) return;
    // The mission that a team is being picked for must stay.
    if (Popups().IsOpen<TeamSelectionPopup3D>()) return;

    const Shared<Model::VelmoraModel> root = Game().VelmoraModel;
    Game().Execute<Model::CheckSoloCluesCommand>(root, root->SoloClueModelDynamic, root->Cashier, root->Player,
                                                 root->CaseContainerDynamic, "");
    // An empty slot keeps it for whoever is placed there: a stored occupant restored without an offer, too.
    if (const auto set = ActiveMissionSet(); set && set->NextMission) _population->OfferInEverySlot(set->NextMission);
}

void LocationController::OnCharacterWalkOutCompletedCallback(Action<> callback) {
    _onCharacterWalkOutCompletedCallback = std::move(callback);
}

void LocationController::OnCharacterWalkOutCompleted() {
    if (const Action<> callback = std::exchange(_onCharacterWalkOutCompletedCallback, {})) callback();
}

void LocationController::CharacterStartsMission() {
    _wasSelectedNode->MissionStarted = true;
    _population->StoreStateToModel();
}

void LocationController::CharacterExit() {
    if (!_selectedNode) return;
    _selectedNode->Occupied = false;
    _selectedNode->WalkOut(0);
}

void LocationController::UpdateLocationCharactersWithUpdatedMission(const Shared<Model::SoloClueMission>& mission) {
    _population->Offer(mission);
}

void LocationController::ToggleCharacterIdentificationWidgets(bool isActive) {
    for (const auto& slot : _population->InSceneOrder()) {
        slot->Owner().SetActive(true);
        slot->ShowNameTag(isActive);
    }
}

Handle<SceneObject> LocationController::GetFTUECharacterTransform() const {
    const auto giver =
        _population->InPresentOrder().Find([](const auto& slot) { return slot->Occupied && slot->FTUEMission(); });
    return giver ? &giver->Owner() : nullptr;
}

Handle<CharacterNode> LocationController::GetFreeCharacter() {
    _population->Shuffle();
    return _population->InPresentOrder().Find(
        [](const auto& slot) { return slot->Occupied && !slot->HasSpecialRole(); });
}

}  // namespace Velmora
