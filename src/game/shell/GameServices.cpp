// What the controller does for screens.

#include "engine/scene/Instantiate.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/shell/LeaderboardController.h"
#include "game/shell/flow/SceneFlow.h"
#include "game/shell/flow/TutorialTriggers.h"
#include "game/shell/startup/Language.h"
#include "game/shell/startup/LoadingProgress.h"
#include "game/ux/hud/ChatTicker.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardCommands.h"
#include "model/economy/RewardEntry.h"
#include "model/economy/SoftSubscriptionsModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/player/PlayerModel.h"
#include "model/social/LeaderboardCommands.h"
#include "model/social/SharedLeaderboardModel.h"

namespace Velmora {

namespace {

using Lumo::Sdk::FixedPoint;

constexpr int c_charactersInTeamPower = 10;

// Rates the whole roster before choosing, because the strongest are not known until each rating is
// in. With twelve characters the two lowest are left out, with three all of them count, and an
// empty roster gives 0.
int32_t TeamPower(const Model::CharacterInventoryModel& roster, const Lumo::Sdk::IContentManager& content) {
    List<FixedPoint> ratings;
    for (const auto& character : roster.Inventory) {
        // Stats are brought up to date against the current content first, so that the rating read
        // next does not rest on older ones.
        character->UpdateStats(content);
        ratings.Add(character->GetPowerRating(content));
    }
    std::ranges::sort(ratings, std::greater());

    FixedPoint sum = 0;
    for (int i = 0; i < std::min(ratings.Count(), c_charactersInTeamPower); ++i) sum += ratings[i];
    // Converting only the sum lets the fractions of single ratings add up before they are given up
    // for a whole number.
    return sum.ToInt32();
}

}  // namespace

// Copies of the returned callback share one counter, so the copies handed to separate loads count
// together. From 3 it goes to 2, 1 and 0 and runs `action` on the third call; later calls take it
// below zero and do nothing. A count of 0 becomes -1 on the first call, so `action` never runs.
Action<> GameManager::AfterCalls(int count, Action<> action) {
    return [remaining = std::make_shared<int>(count), action = std::move(action)] {
        if (--*remaining == 0) action();
    };
}

// Both the check and the command wait until the six models below have arrived. If one of them
// never does, neither the grant nor `callback` happens.
void GameManager::ConsumeReward(int64_t rewardEntryId, Action<> callback) {
    const Model::VelmoraModel& root = *VelmoraModel;
    const std::tuple receivers(root.CharacterInventoryDynamic, root.XpItemInventoryDynamic, root.MemoryInventoryDynamic,
                               root.EvolutionMaterialsDynamic, root.CaseContainerDynamic,
                               root.SoftSubscriptionsModelDynamic);
    SubscribeToMultipleModelLoading(receivers, Bind(this, [this, rewardEntryId, callback](auto...) {
                                        // Read on arrival rather than at the call, and passed to
                                        // the check and the command alike, so both judge the same
                                        // data.
                                        const auto info = PlayerInfoController->GetOwnDiscoveryInfo();
                                        if (!Check<Model::ConsumeRewardCommand>(VelmoraModel, rewardEntryId, info)) {
                                            Execute<Model::ConsumeRewardCommand>(VelmoraModel, rewardEntryId, info);
                                        }
                                        // Runs after a refusal too, so a caller cannot take it as
                                        // proof that something was granted.
                                        if (callback) callback();
                                    }));
}

void GameManager::UpdateTeamPowerToLeaderboard() {
    // A call made before the leaderboard has arrived is dropped, not queued for later.
    if (!LeaderboardController->Leaderboard) return;
    SubscribeToModelLoading(VelmoraModel->CharacterInventoryDynamic, Bind(this, [this](const auto& roster) {
                                Execute<Model::AddLeaderboardScoreCommand>(
                                    VelmoraModel->Player, LeaderboardController->Leaderboard->LeaderboardId,
                                    TeamPower(*roster, Content()));
                            }));
}

void GameManager::SetChatTicker(Engine::SceneObject& position) {
    // The handle can still be set while its ticker is being destroyed, so both tests are needed
    // before moving it. Otherwise a new one is made, and only a new one gets `Init`.
    if (ChatTicker && !ChatTicker->IsBeingDestroyed())
        return ChatTicker->Owner().SetParent(&position, Engine::Keep::Local);
    ChatTicker = Engine::Instantiate(ChatTickerTemplate, &position);
    ChatTicker->Init();
}

const std::string& GameManager::GetLoadingState() const {
    return _progress->State;
}

void GameManager::SetLoadingState(std::string state) {
    _progress->State = std::move(state);
}

void GameManager::UpdateLoadingStep(const std::string& stepName, const std::string& sceneName) {
    _progress->RecordStep(stepName, sceneName);
}

bool GameManager::IsReadyToEnter() {
    // Finished loading is not enough: while `GameWillRestart` is set this stays false, even with
    // all progress complete.
    return !GameWillRestart && _progress->IsComplete();
}

void GameManager::UpdateLanguage(std::string code) {
    Language::Apply(std::move(code));
}

void GameManager::ReturnToStreet(Guid hvtMissionToReturnTo,
                                 Shared<Model::DailyDungeonMission> dailyDungeonMissionToReturnTo) {
    // Runs on the manager because the routine has to outlive the scene that it leaves.
    StartRoutine(
        _scenes->LoadStreet(hvtMissionToReturnTo, std::move(dailyDungeonMissionToReturnTo), [] { return true; }));
}

void GameManager::LoadScene() {
    StartRoutine(_scenes->LoadFirstStreet());
}

void GameManager::GoToVerdictSceneOrFirstLocation() {
    StartRoutine(_scenes->LoadOpeningOrFirstStreet());
}

void GameManager::NotifyUIReady(Handle<Kestrix::Sdk::UX::Popup::PopupBase> popup) {
    StartRoutine(_tutorial->AnnounceUIReady(popup));
}

void GameManager::CheckAndDisplayFTUE() {
    _tutorial->CheckAndDisplayFTUE();
}

void GameManager::OpenFTUEPopup() {
    _tutorial->OpenFTUEPopup();
}

void GameManager::BeginCheckPlayerName(Action<> callback) {
    StartRoutine(_tutorial->CheckPlayerName(std::move(callback)));
}

}  // namespace Velmora
