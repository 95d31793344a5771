/*
 * Draws one raid goal as a row that is narrow or wide, and animates its width between the two.
 * Expand and Shrink record the starting width, fill the timer and swap the contents at once;
 * OnUpdate then moves the width until the timer runs out. Both views begin with HideAll and turn
 * on only what they need. Player names arrive through callbacks, so text that depends on them is
 * filled in later.
 */
#include "game/social/raid/HVTGoalItem.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "engine/text/RichText.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "model/ModelExtensions.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/raids/HVTMissionSharedModel.h"

namespace Velmora {
namespace {

using Engine::Label;
using GoalId = Model::HVTMissionSharedModel::GoalId;
using Players = List<Shared<PlayerDataInfoDiscovery>>;

/// An unknown player comes back as an empty record.
std::string NameOf(const Shared<PlayerDataInfoDiscovery>& player) {
    return player ? std::string(player->PlayerName) : "...";
}

bool IsKnown(GoalId kind) {
    // Relies on the known kinds forming one unbroken range of enumerators. A kind outside it gets
    // an empty name and neither view's text.
    return kind >= GoalId::Raid_FinalBlow && kind <= GoalId::Raid_Convict;
}

bool IsScored(GoalId kind) {
    return kind == GoalId::Raid_MostDamage || kind == GoalId::Raid_MostDamageSingle;
}

const char* WhoGetsIt(GoalId kind) {
    if (kind == GoalId::Raid_Wound) return "LOC_UI_MISSION_REQUIREMENT_EVERYBODY_GETS";
    return IsScored(kind) ? "LOC_UI_MISSION_REQUIREMENT_TOP_GETS" : "LOC_UI_MISSION_REQUIREMENT_FASTEST_GETS";
}

/// A line of a score table.
struct ScoreEntry {
    int32_t Position = 0;
    Guid Id;
    Lumo::Sdk::FixedPoint Score;
};

void Show(Label& label, std::string text) {
    // HideAll switches off the label's owner, so setting the text alone would leave it invisible.
    label.Owner().SetActive(true);
    label.SetText(std::move(text));
}

}  // namespace

DESCRIBE(HVTGoalItem) {
    type.Base<Component>()
        .FIELDS(_minWidth, _maxWidth, _expandTime, _shrinkTime, _curveExpand, _curveShrink)
        .REQUIRED_FIELDS(_goalName, _goalDescription, _rewardContainer, _goalReachedIndicator, _narrowModeGoalType,
                         _narrowModeWinner, _clincherList, _scoreListContainer, _failedBlur)
        .HANDLERS(OnClickExpand);
}

void HVTGoalItem::Init(Shared<Model::HVTMissionSharedModel> mission, int goalId, bool hasFailed, Action<> onExpand) {
    _mission = std::move(mission);
    _goalId = goalId;
    _onExpand = std::move(onExpand);
    // Stops a change left over from an earlier Init, which would otherwise go on moving the row.
    _isExpanding = _isShrinking = false;

    const auto& goal = _mission->MissionsGoals[_goalId];
    _goalName->SetText(IsKnown(goal.GoalID) ? Texts().GetMissionRequirementName(goal.GoalID) : "");
    _failedBlur->SetActive(hasFailed);
    if (goal.Rewards) _rewardContainer->SetRewards(goal.Rewards->Items());
    HideExpandedStats();
}

void HVTGoalItem::Expand() {
    // A row already at full width keeps its contents and starts no timer.
    if (_maxWidth <= Width()) return;
    _timer = _expandTime;
    // Starting from the present width lets a row turn round halfway without a jump: with the
    // default widths, one caught at 400 while shrinking grows the remaining 160 to 560.
    _startWidth = Width();
    _isExpanding = true;
    _isShrinking = false;
    ShowExpandedStats();
}

void HVTGoalItem::Shrink() {
    // Lets the owner call Shrink on every other row, as those already narrow are left alone.
    if (_minWidth >= Width()) return;
    _timer = _shrinkTime;
    _startWidth = Width();
    _isExpanding = false;
    _isShrinking = true;
    HideExpandedStats();
}

void HVTGoalItem::HideAll() {
    // Asks about the viewer alone, so the mark can be off for a goal that somebody else has
    // reached.
    _goalReachedIndicator->SetActive(_mission->IsCompletedGoal(_goalId, Game().Pipeline->PublicId()));
    for (const auto& label : {_narrowModeGoalType, _narrowModeWinner, _goalDescription, _clincherList}) {
        label->Owner().SetActive(false);
    }
    _scoreListContainer->SetActive(false);
}

void HVTGoalItem::HideExpandedStats() {
    HideAll();
    const GoalId kind = _mission->MissionsGoals[_goalId].GoalID;
    if (!IsKnown(kind)) return;
    if (!_mission->IsCompletedGoal(_goalId)) return Show(*_narrowModeGoalType, Texts().GetText(WhoGetsIt(kind)));

    const List<Guid> completors = _mission->GetCompletors(_goalId);
    if (kind != GoalId::Raid_Wound || completors.Count() == 1) return ShowWinner(completors);
    // With three completors including the viewer, the text counts the two others; without the
    // viewer it counts all three.
    Show(*_narrowModeWinner, completors.Contains(Game().Pipeline->PublicId())
                                 ? Texts().GetText("LOC_UI_HVT_COMPLETORS_YOU{count}", completors.Count() - 1)
                                 : Texts().GetText("LOC_UI_HVT_COMPLETORS{count}", completors.Count()));
}

void HVTGoalItem::ShowWinner(const List<Guid>& completors) {
    // Blank until the name arrives, so that a winner shown earlier does not stay in the label.
    Show(*_narrowModeWinner, {});
    if (completors.empty()) return;
    const auto onWinner = [this](const Shared<PlayerDataInfoDiscovery>& winner) {
        // An empty name is skipped, so a blank answer cannot wipe out a name that is already
        // shown.
        if (!winner->PlayerName.empty()) _narrowModeWinner->SetText(winner->PlayerName);
    };
    Game().PlayerInfoController->GetPlayerInfo(completors.front().ToString(), Bind(this, onWinner));
}

void HVTGoalItem::ShowExpandedStats() {
    HideAll();
    const GoalId kind = _mission->MissionsGoals[_goalId].GoalID;
    if (!IsKnown(kind)) return;
    if (IsScored(kind)) return ShowScores(kind == GoalId::Raid_MostDamageSingle);

    const bool isReached = _mission->IsCompletedGoal(_goalId);
    if (kind == GoalId::Raid_Wound && isReached) return ShowClinchers();
    Show(*_goalDescription, Texts().GetMissionRequirementDesc(kind));
    // The label is only switched on again; its text is what the narrow view last put there.
    _narrowModeWinner->Owner().SetActive(isReached);
}

void HVTGoalItem::ShowClinchers() {
    Show(*_clincherList, {});
    Game().PlayerInfoController->GetPlayerInfos(
        _mission->GetCompletors(_goalId), Bind(this, [this](const Players& players) {
            List<std::string> names;
            for (const auto& player : players) {
                // The label reads markup, so tags inside a player's name would act as formatting.
                // The colour tag is added after the escaping, or it would be escaped too.
                const std::string name = Engine::EscapeRichText(NameOf(player));
                const bool isMe = player && player->PlayerId == Game().Pipeline->PublicId();
                names.Add(isMe ? R"(<color="white">)" + name + "</color>" : name);
            }
            _clincherList->SetText(Strings::Join(names, ","));
        }));
}

void HVTGoalItem::ShowScores(bool singleBattle) {
    _scoreListContainer->SetActive(true);
    // Lines of an earlier table stay hidden until the callback has names for the new one.
    for (const auto& line : _scoreListContainer->Children()) line->SetActive(false);

    // The places and scores are those of the moment the table is built; only the names come later.
    List<ScoreEntry> entries = _mission->Participants.Keys().Select([&](Guid id) {
        // Position and score must come from the same pair of calls, either best single battle or
        // total contribution, or the scores would not match the order of the lines.
        return singleBattle ? ScoreEntry{_mission->GetTopListPositionSingle(id), id, _mission->GetTopScore(id)}
                            : ScoreEntry{_mission->GetTopListPosition(id), id, _mission->GetContributedAmount(id)};
    });
    // Players with equal positions keep the order in which Participants lists them.
    Model::ModelExtensions::StableSort(entries, [](const auto& a, const auto& b) { return a.Position <=> b.Position; });
    // Taken after the sort, because the callback matches entries[i] with players[i] by index.
    const List<Guid> ids = entries.Select([](const ScoreEntry& entry) { return entry.Id; });
    Game().PlayerInfoController->GetPlayerInfos(
        ids, Bind(this, [this, entries](const Players& players) {
            // No lines are created here: 30 participants and 10 lines show the first 10, while 4
            // participants leave 6 lines hidden.
            for (int i = 0; i < std::min(entries.Count(), _scoreListContainer->ChildCount()); ++i) {
                Engine::SceneObject& line = _scoreListContainer->Child(i);
                line.SetActive(true);
                const auto columns = line.GetComponentsInChildren<Label>(Engine::Inactive::Include);
                columns[0]->SetText(ToText(entries[i].Position));
                columns[1]->SetText(NameOf(players[i]));
                columns[2]->SetText(ToText(entries[i].Score.ToInt32()));
            }
        }));
}

void HVTGoalItem::OnUpdate() {
    if (!_isExpanding && !_isShrinking) return;
    const float duration = _isExpanding ? _expandTime : _shrinkTime;
    // The timer counts down while progress rises: with 0.05 of 0.2 seconds left, progress is 1 -
    // 0.25 = 0.75. A duration of zero counts as finished, which also avoids the division.
    const float progress = duration > 0 ? 1 - _timer / duration : 1;
    if (_isExpanding) {
        SetWidth(_startWidth + _curveExpand.Evaluate(progress) * (_maxWidth - _startWidth));
    } else {
        SetWidth(_startWidth - _curveShrink.Evaluate(progress) * (_startWidth - _minWidth));
    }
    _timer -= Engine::Time::Delta();
    if (_timer >= 0) return;
    // Sets the exact end width, since the last frame may stop short of it and the curves are
    // configurable. OnClickExpand compares with _maxWidth to tell a wide row from a narrow one.
    SetWidth(_isExpanding ? _maxWidth : _minWidth);
    _isExpanding = _isShrinking = false;
}

void HVTGoalItem::OnClickExpand() {
    if (_isExpanding || _isShrinking) return;
    // A wide row narrows itself, but a narrow one asks its owner, because the other rows have to
    // shrink at the same time.
    Width() >= _maxWidth ? Shrink() : _onExpand();
}

float HVTGoalItem::Width() const {
    return GetComponent<Engine::Widget>()->Sizing().Width.Value;
}

void HVTGoalItem::SetWidth(float width) {
    GetComponent<Engine::Widget>()->SetWidth(Engine::Length::Fixed(width));
}

}  // namespace Velmora
