/*
 * Fills the panels that explain a mission on the team screen: a timed errand, a support mission, a
 * raid or a battle. Clear hides them all, and the Show of one panel then switches on its own
 * object and writes its texts. The timed and raid panels keep the mission they were given, because
 * their clocks are rewritten on each update; the support panel keeps nothing and shows the state
 * at its opening. Power reaches the timed panel separately through ShowPower, which needs the
 * mission that Show has stored.
 */
#include "game/missions/team/Briefings.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/missions/AlignmentIcon.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/SoloMissionEnemyInfo.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/rewards/RewardItem.h"
#include "model/content/MissionTables.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/timed/TimedMissionProgress.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"

namespace Velmora {
namespace {

using namespace MissionScreens;
using Engine::Color;
using UXHelpers::FormatTime;

/// Where on the strength bar the low bonus lies.
constexpr float c_lowBonusMark = 0.75f;

// Builds one line for each bonus that the row sets; an alignment or class id of 0 and an empty
// character name leave theirs out. The rarity limits are added in every case. A named character is
// worded as required or as a mere bonus, depending on the row's flag.
std::string DescribeBonuses(const Model::TimedMissions& row) {
    std::string text;
    const auto addLine = [&](std::string_view key, const std::string& what) {
        text += Texts().GetText(key, what) + "\n";
    };
    if (row.BonusAlignmentId > 0)
        addLine("LOC_UI_TEAMSELECTION_ALIGNMENT_BONUS", Texts().GetCharacterAlignment(row.BonusAlignmentId));
    if (row.BonusClassId > 0) addLine("LOC_UI_TEAMSELECTION_CLASS_BONUS", Texts().GetCharacterClass(row.BonusClassId));
    if (const std::string named = row.CharacterBonus; !named.empty()) {
        addLine(
            row.CharacterRequired ? "LOC_UI_TEAMSELECTION_CHARACTER_REQUIRED" : "LOC_UI_TEAMSELECTION_CHARACTER_BONUS",
            CharacterName(named));
    }
    return text + Texts().GetText("LOC_UI_TEAMSELECTION_MIN_RARITY", row.RarityMin) +
           Texts().GetText("LOC_UI_TEAMSELECTION_MAX_RARITY", row.RarityMax);
}

std::string DescribeRequirements(const Model::UnderfireMissionSharedModel::SupportMission& terms) {
    std::string text;
    if (terms.AlignmentRequirement > 0) {
        const std::string alignment = Texts().GetCharacterAlignment(terms.AlignmentRequirement);
        text += Texts().GetText("LOC_UI_TEAMSELECTION_ALIGNMENT_REQUIRED", alignment) + "\n";
    }
    if (const std::string named = terms.RequiredCharacterId; !named.empty())
        text += Texts().GetText("LOC_UI_TEAMSELECTION_CHARACTER_REQUIRED", CharacterName(named)) + "\n";
    // Rarity is shown as at least 1, so a mission with a minimum of 0 still reads as asking for 1.
    return text + Texts().GetText("LOC_UI_TEAMSELECTION_MIN_RARITY", std::max(1, terms.MinimumRarityRequirement)) +
           "\n";
}

}  // namespace

float StrengthShare(float power, float low, float high) {
    // Up to the low target the bar grows in proportion to it: with targets of 1000 and 2000, a
    // power of 500 gives 0.5 * 0.75 = 0.375. A low target of 0 would divide by zero, so it goes
    // straight to the mark.
    if (power <= low) return low > 0 ? power / low * c_lowBonusMark : c_lowBonusMark;
    if (high <= low) return 1;
    // The last quarter is spread over the distance between the targets: with 1000 and 2000, a
    // power of 1500 gives 0.75 + 0.5 * 0.25 = 0.875. The cap holds the bar at 1 for any power
    // above the high target. The check before has ruled out a distance of 0.
    return std::min(1.0f, c_lowBonusMark + (power - low) / (high - low) * (1 - c_lowBonusMark));
}

DESCRIBE(TimedBriefing) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_duration, _bonuses, _available, _strength, _lowTarget, _highTarget)
        .FIELDS(_rewards);
}

void TimedBriefing::Show(Shared<Model::TimedMissionProgress> mission) {
    _mission = std::move(mission);
    Owner().SetActive(true);
    _duration->SetText(Texts().GetText("LOC_UI_TEAMSELECTION_MISSON_DURATION", FormatTime(_mission->Duration)));
    _bonuses->SetText(DescribeBonuses(*_mission->MissionData));
    ShowRewards(_rewards, ItemsOf(List<int64_t>{_mission->RewardEntryId, _mission->RewardEntryIdLowBonus,
                                                _mission->RewardEntryIdHighBonus}));
    // Writes the remaining time at once, so that the label does not show an earlier mission's time
    // until the next update.
    OnUpdate();
}

// Called again whenever the team changes, so every colour and reward is set both ways. Show must
// have run first, as the targets are read from the stored mission.
void TimedBriefing::ShowPower(Lumo::Sdk::FixedPoint power) {
    const auto low = _mission->LowBonusTarget;
    const auto high = _mission->HighBonusTarget;
    _strength->SetFillAmount(StrengthShare(power.ToFloat(), low.ToFloat(), high.ToFloat()));
    _lowTarget->SetColor(power >= low ? Color::White : Color::Grey);
    _highTarget->SetColor(power >= high ? Color::White : Color::Grey);
    // Stands in the order of _rewards. With targets of 1000 and 2000, a power of 1500 earns the
    // first three and leaves the fourth unavailable; an empty team with a power of 0 does not earn
    // the first two. The bounds-checked access allows for no more than four reward items.
    const std::array earned{power > 0, power > 0, power >= low, power >= high};
    for (int i = 0; i < _rewards.Count(); ++i) _rewards[i]->SetAvailability(earned.at(i));
}

void TimedBriefing::OnUpdate() {
    if (!_mission || !Game().VelmoraModel) return;
    _available->SetText(
        Texts().GetText("LOC_UI_TEAMSELECTION_MISSON_AVAILABLE", FormatTime(_mission->ExpireTimeRemaining(Now()))));
}

DESCRIBE(SupportBriefing) {
    type.Base<Component>().REQUIRED_FIELDS(_duration, _durationAfterJoining, _teamSize, _requirements, _alignment);
}

void SupportBriefing::Show(const Model::UnderfireMissionSharedModel& mission, int32_t supportIndex) {
    // The index must belong to an entry of this mission, as it is not checked here.
    const auto& terms = mission.SupportMissions[supportIndex];
    const int64_t remaining = mission.TimeRemaining(Now());
    Owner().SetActive(true);
    _alignment->SetSprite(AlignmentIcon(terms.AlignmentRequirement));
    _duration->SetText(FormatTime(remaining));
    // Joining shortens the mission, but never below zero: with 600 remaining and a reduction of
    // 900 the label shows a time of 0.
    _durationAfterJoining->SetText(FormatTime(std::max<int64_t>(remaining - terms.TimeReductionPerParticipant, 0)));
    _teamSize->SetText(Texts().GetText("LOC_UI_UNDERFIRE_TEAM_SIZE", terms.TeamSize));
    _requirements->SetText(DescribeRequirements(terms));
}

DESCRIBE(RaidBriefing) {
    type.Base<Component>().REQUIRED_FIELDS(_healthBar, _health, _timeLeft, _attempts).FIELDS(_targets);
}

void RaidBriefing::Show(Shared<Model::HVTMissionSharedModel> raid) {
    _raid = std::move(raid);
    Owner().SetActive(true);

    const auto health = _raid->GetCurrentHealth();
    const auto most = _raid->GetMaxHealth();
    _health->SetText(Texts().GetText("LOC_UI_HVT_HEALTH{amount}{max}", health.ToInt32(), most.ToInt32()));
    // A raid whose maximum health is 0 gets an empty bar instead of a division by zero.
    _healthBar->SetFillAmount(most > 0 ? (health / most).ToFloat() : 0);
    _attempts->SetText(
        Texts().GetText("LOC_UI_HVT_ATTEMPTS{current}{max}", _raid->GetRemainingAttempts(OwnId()), _raid->MaxAttempts));
    for (int i = 0; i < _targets.Count(); ++i) {
        // The scene holds a fixed row of items. Those beyond the raid's targets are hidden, and
        // targets beyond the row are not shown.
        _targets[i]->Owner().SetActive(_raid->Targets.HasIndex(i));
        if (!_raid->Targets.HasIndex(i)) continue;
        const auto& target = _raid->Targets[i];
        _targets[i]->InitAsHVTEnemy(target.CharacterID, target.Rarity, target.Level, target.GetCurrentHealth() <= 0);
    }
    // Has to be written here, since OnUpdate leaves the label alone until the raid has started.
    _timeLeft->SetText(FormatTime(_raid->TimeRemaining(Now())));
}

// Until its start, a raid's clock stands.
void RaidBriefing::OnUpdate() {
    if (_raid && Game().VelmoraModel && _raid->IsStarted()) _timeLeft->SetText(FormatTime(_raid->TimeRemaining(Now())));
}

DESCRIBE(Briefings) {
    type.Base<Component>().REQUIRED_FIELDS(Timed, Support, Raid, _title, _enemies);
}

SoloMissionEnemyInfo& Briefings::ShowBattle(std::string title) const {
    ShowTitle(std::move(title));
    _enemies->Owner().SetActive(true);
    return *_enemies;
}

void Briefings::ShowTitle(std::string title) const {
    _title->SetText(std::move(title));
}

/// Only the kinds that fight a battle of their own have a title.
void Briefings::Clear() const {
    _title->SetText({});
    // Hides every child, whichever kind was shown last, so this has to run before a mission is
    // briefed and not after.
    for (const auto& panel : Owner().Children()) panel->SetActive(false);
}

}  // namespace Velmora
