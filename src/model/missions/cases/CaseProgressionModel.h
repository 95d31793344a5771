#pragma once

#include "model/RandomModel.h"
#include "model/Sdk.h"
#include "model/economy/RewardEntry.h"

namespace Velmora::Model {

struct SpecialMoments;
struct StoryBattles;
struct StoryMissions;

/// The text key of a refusal of the verdict.
inline constexpr const char* NoVerdict = "LOC_ERROR_NO_VERDICT";

enum class SuspectConclusion : int32_t { Convicted, Dead, Arrested, Cleared, Wanted, Unknown };
ENUM_NAMES(SuspectConclusion, Convicted, Dead, Arrested, Cleared, Wanted, Unknown);

struct CompletedStoryMission {
    OptionalText TargetId;
    SuspectConclusion Conclusion{};

    static void Describe(TypeBuilder<CompletedStoryMission>& type);
};

/// How far the player has come in one story case: intel reveals a target, a battle deals with it, and the last target
/// closes the case, which can then be played again on the next difficulty.
class CaseProgressionModel : public Model, public IAnalyzable {
public:
    /// What the screens still have to show.
    enum class CaseStatus : int32_t { None, JustGotFullIntel, MissionJustCompleted };
    /// The enemy waves of a mission.
    using Battles = List<Shared<StoryBattles>>;

    static constexpr int32_t MaxDifficulty = 3;
    static constexpr int32_t FirstRoute = 1;

    int32_t CaseId = 0;
    /// From 0.
    int32_t Difficulty = 0;
    /// The current target's number on the route, from 1.
    int32_t CurrentMissionId = 0;
    /// Where the revealed target waits.
    OptionalText CurrentMissionMapLocationId;
    int32_t CurrentSpecialMomentId = 0;
    /// By route, the indices of the targets that the case file shows.
    OrderedMap<int32_t, List<int32_t>> RevealedTargets;
    /// -1 once the screens have shown it.
    int32_t TargetIdJustRevealed = 0;
    int32_t MapTargetCoordinateX = 0;
    int32_t MapTargetCoordinateY = 0;
    /// For the next win: in the ledger, but not yet given.
    Shared<RewardEntry> Reward;
    Shared<RewardEntry> PreviousReward;
    RandomModel Random;
    /// Towards the current target.
    int32_t Intel = 0;
    int32_t Route = 0;
    bool SpecialMomentActivated = false;
    bool CaseClosed = false;
    bool VerdictSelected = false;
    List<CompletedStoryMission> CompletedMissions;
    /// Text ids.
    List<std::string> Report;
    /// Only stored.
    bool MainTargetAvailable = false;
    CaseStatus Status = CaseStatus::None;
    // The route that was left, until the screens have shown the switch; otherwise -1.
    int32_t PreviousRoute = 0;
    int32_t PreviousRouteCurrentMissionId = 0;
    Optional<List<std::string>> PreviousRouteRemainingTargets;
    Optional<List<int32_t>> PreviousRouteRevealedTargets;

    // The rules (CaseProgressionModel.cpp).

    void Init(int32_t caseId, int32_t difficulty, ModelCommandContext& context, CashierModel& cashier);
    /// Does nothing on the last difficulty.
    void StartNextDifficulty(ModelCommandContext& context, CashierModel& cashier);
    /// Why the next difficulty cannot begin yet, or nothing. Throws for a case that content no longer has.
    std::optional<Refusal> NextDifficultyRefusal(const IContentManager& content) const;
    /// While the switch to another route is not finished, neither a choice nor a new difficulty leads back to `route`.
    std::optional<Refusal> UnvisitedRefusal(int32_t route) const;
    /// Why no verdict can be passed on the case now, or nothing: it is passed once the case is closed, and once only.
    std::optional<Refusal> VerdictRefusal() const;
    /// What the bar has no room for is lost.
    void AddIntel(const IContentManager& content, int32_t amount);
    /// Begins at the new route's first target, with the intel and the reward gathered so far.
    void SelectRoute(int32_t routeId, const IContentManager& content);
    void FinishRouteSwitch();
    bool ActivateSpecialMoment(const IContentManager& content);
    void PayForMission(ModelCommandContext& context, CashierModel& cashier) const;
    /// Returns the bonus experience.
    int32_t CompleteCombat(bool victory, ModelCommandContext& context, CashierModel& cashier);

    bool NewRouteSelected() const { return PreviousRoute != -1; }
    /// What the next win will give.
    const List<Shared<RewardItem>>& GetRewardItems() const { return Reward->Items(); }
    /// What the last win gave.
    Shared<RewardEntry> GetRewardEntry() const { return PreviousReward; }

    // Reading the story tables (CaseQueries.cpp).

    /// Empty for a route that the case does not have.
    static Shared<StoryMissions> GetMissionDefinition(const IContentManager& content, int32_t caseId, int32_t route);
    /// Throws for a route that the case does not have.
    static Shared<StoryMissions> RequireMissionDefinition(const IContentManager& content, int32_t caseId,
                                                          int32_t route);
    /// Empty once content no longer has the route.
    Shared<StoryMissions> GetCurrentMissionDefinition(const IContentManager& content) const;
    /// Throws once content no longer has the route.
    Shared<StoryMissions> RequireCurrentMissionDefinition(const IContentManager& content) const;
    Battles GetCurrentMission(const IContentManager& content) const;
    /// The mission won last.
    Battles GetPreviousMission(const IContentManager& content) const;
    Battles GetNextMission(const IContentManager& content) const;
    /// Of all routes.
    Battles GetAllBattles(const IContentManager& content) const;
    /// The wave of the current mission that carries its cost and its boss. Throws when there is none.
    Shared<StoryBattles> GetFirstWave(const IContentManager& content) const;

    int32_t GetCurrentBossRarity(const IContentManager& content) const;
    int32_t GetTargetLevel(const IContentManager& content) const;
    /// Absent once the case is closed.
    OptionalText GetCurrentTarget(const IContentManager& content) const;
    List<std::string> GetRemainingTargetIds(const IContentManager& content) const;
    int32_t GetNextIntelRequirement(const IContentManager& content) const;
    Shared<SpecialMoments> GetActiveSpecialMoment(const IContentManager& content) const;
    /// The dialogues of the mission being played (`pre`), or else of the one just won.
    List<int32_t> GetAllowedNarrativeIds(const IContentManager& content, bool pre, bool victory) const;

    static int32_t GetCost(const StoryBattles& row, int32_t difficulty);
    static List<int32_t> GetEnemyLevel(const StoryBattles& row, int32_t difficulty);
    static List<int32_t> GetEnemyRarity(const StoryBattles& row, int32_t difficulty);
    static std::string GetRewardBox(const StoryBattles& row, int32_t difficulty);
    static int32_t GetRewardNumberPulls(const StoryBattles& row, int32_t difficulty);
    static List<int32_t> GetSyntheticEnemyLevel(const StoryBattles& row);
    static List<int32_t> GetSyntheticEnemyRarity(const StoryBattles& row);

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<CaseProgressionModel>& type);

private:
    void UpdateReward(ModelCommandContext& context, CashierModel& cashier);
    void RevealTarget(const IContentManager& content, const StoryMissions& definition);
    void AddTargetsRevealedAsStart(const IContentManager& content);
    void AddToReport(const List<std::string>& textIds);
    void RequireUnvisited(int32_t route) const;

    int32_t TargetIndex() const { return CurrentMissionId - 1; }
    Battles GetMission(const IContentManager& content, int32_t missionId) const;
    List<Shared<SpecialMoments>> GetSpecialMoments(const IContentManager& content) const;
};
ENUM_NAMES(CaseProgressionModel::CaseStatus, None, JustGotFullIntel, MissionJustCompleted);

}  // namespace Velmora::Model
