/*
 * Runs the team screen from opening to launch. Init stores what the team is for, OnOpen resets the
 * screen, and the SetUp routine waits for the player's models, briefs the mission, builds the
 * roster and restores the teams. Each later change to a team ends in ShowTeam, which redraws
 * cards, slots, power, leader skill and start button from _teams. StartMission hands the mission
 * and the members' ids to Launch, which closes the screen or, if the mission gives up, makes it
 * usable again. OnClose stores the current team where that is allowed and forgets the mission.
 */
#include "game/missions/team/TeamSelectionPopup3D.h"

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/IconHolders.h"
#include "game/assets/probes/FpsStatistics.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/team/BattleLaunch.h"
#include "game/missions/team/Briefings.h"
#include "game/missions/team/TeamCharacterCard.h"
#include "game/missions/team/TeamSlot.h"
#include "game/missions/team/TeamStage.h"
#include "game/shell/camera/MainCamera.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/widgets/UIButton.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/FTUEModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

using namespace MissionScreens;
using Engine::Routine;
using Kind = TeamMission::Kind;

constexpr int c_largestRosterInOneFrame = 20;
// Applies only to rosters above the limit: 25 cards are built with a pause after the 10th and the
// 20th, while 20 cards are built without one.
constexpr int c_cardsPerFrame = 10;
constexpr float c_teamsDisabledAlpha = 0.45f;

std::string LeaderSkillOf(const Shared<Model::CharacterModel>& leader) {
    const auto row = leader ? Game().Content().Table<Model::CharactersList>().Get(leader->GetId()) : nullptr;
    const auto skills = row ? row->GetLeaderSkills() : List<std::string>();
    // An empty slot or a character without a row also ends here, as both leave the list of skills
    // empty. Past this line leader and row are both set.
    if (skills.empty() || skills.front().empty()) return Texts().GetText("LOC_STAT_NAME_None");
    // A skill that is still locked is not named; the text gives the level that unlocks it.
    return leader->IsLeaderskillsUnlocked ? Texts().GetSkillName(skills.front())
                                          : Texts().GetText("LOC_UI_UNLOCK_CHARACTER_LEVEL", row->LeaderSkillUnlock);
}

}  // namespace

DESCRIBE(TeamSelectionPopup3D) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_stage, _briefings, _tray, _trayPointer, _roster, _rosterItemTemplate, _infoPopup,
                         _teamButtons)
        .REQUIRED_FIELDS(_teamsLocked, _teamsUnlockLevel, _leaderSkill, _teamPower, _startButton, _startButtonNoCost)
        .FIELDS(_slots, _teamButtonSelectedFrames)
        .HANDLERS(StartMission, SlotTapped, TeamButtonTapped, HideTray);
}

void TeamSelectionPopup3D::Init(Shared<Model::SoloClueMission> mission) {
    _mission = TeamMission::For(std::move(mission));
}

void TeamSelectionPopup3D::Init(Shared<Model::DailyDungeonMission> mission) {
    _mission = TeamMission::For(std::move(mission));
}

void TeamSelectionPopup3D::Init(Shared<Model::HVTMissionSharedModel> raid) {
    _mission = TeamMission::For(std::move(raid));
}

void TeamSelectionPopup3D::Init(std::string tutorialBattleId) {
    // Only the id is kept, because the battle can be looked up no sooner than SetUp has the models
    // loaded.
    _tutorialBattleId = std::move(tutorialBattleId);
}

void TeamSelectionPopup3D::Init(Shared<Model::TimedMissionProgress> mission, Action<> onClosed) {
    _mission = TeamMission::For(std::move(mission));
    // Runs once, when the screen closes, whether or not the mission was started.
    _onClosed = std::move(onClosed);
}

void TeamSelectionPopup3D::Init(Shared<Model::UnderfireMissionSharedModel> mission, int32_t supportMissionIndex) {
    _mission = TeamMission::For(std::move(mission), supportMissionIndex);
}

void TeamSelectionPopup3D::OnOpen() {
    AnimatedPopup::OnOpen();
    // A routine left from an earlier opening would go on adding cards to the roster that is
    // emptied below.
    StopAllRoutines();
    _teams = {};
    // Hides all slots and makes SlotTapped refuse every tap until SetUp knows the team's size.
    _characterAmountMax = 0;
    _isRestored = _isLaunching = false;
    _roster->DestroyChildren();
    _characterRosterItems.clear();

    _stage->Owner().SetActive(true);
    _briefings->Clear();
    HideTray();
    // Both start buttons stay hidden until ShowPrice has a mission and picks one of them.
    for (const auto& part : List<Handle<Component>>{_infoPopup, _teamButtons, _startButton, _startButtonNoCost})
        part->Owner().SetActive(false);
    _teamsLocked->SetActive(false);
    _leaderSkill->SetText({});
    _teamPower->SetText("0");
    ShowSlots();
    StartRoutine(SetUp());
}

void TeamSelectionPopup3D::OnClose() {
    StopAllRoutines();
    // An errand's team is picked afresh each time and is none of the saved ones, which it must not overwrite.
    if (_isRestored && Game().VelmoraModel && !IsFor(Kind::Timed)) SaveTeam();
    _isRestored = false;
    _stage->Owner().SetActive(false);

    _tutorialBattleId.clear();
    // Mission and callback are taken out of the members before the callback runs, so whatever it
    // sets through Init is not wiped afterwards.
    const Shared<TeamMission> mission = std::exchange(_mission, {});
    if (const Action<> onClosed = std::exchange(_onClosed, {})) onClosed();
    // A mission that has been launched leaves the HUD closed; leaving without a launch brings it
    // back.
    if (mission && mission->WasOfferedInStreet() && !_isLaunching) OpenStreetHud();
    if (const auto rig = MainCamera::Instance()) rig->Enable();
    AnimatedPopup::OnClose();
}

void TeamSelectionPopup3D::OnLateUpdate() {
    if (!_stage->IsActiveAndEnabled()) return;
    for (int slot = 0; slot < SlotCount; ++slot) _slots[slot]->StandAt(_stage->FootOnScreen(slot));
    // The slots move with the stage's camera and the window's shape, and the tray's pointer with them.
    if (_tray->IsActiveSelf()) PointTrayAt(_currentSlot);
}

Routine TeamSelectionPopup3D::SetUp() {
    const Model::VelmoraModel& root = Root();
    // Everything below reads these models, and the mission's own methods may be asked only once
    // they are loaded.
    co_await Game().WhenLoaded(root.CharacterInventoryDynamic, root.TimedMissionsDynamic, root.CaseContainerDynamic,
                               root.DailyDungeonDynamic, root.SoloClueModelDynamic, root.LocationModelDynamic,
                               root.SocialMissonsModelDynamic, root.FTUEBattlesModelDynamic, root.FTUEModelDynamic);
    // A tutorial battle that content lacks leaves the screen to the case, as does an opening for no mission.
    if (!_tutorialBattleId.empty()) _mission = TeamMission::ForTutorialBattle(_tutorialBattleId);
    if (!_mission) _mission = TeamMission::ForCurrentCase();
    // Without any mission there is no briefing and no start button, but the teams can still be put
    // together and are saved on closing.
    if (_mission) {
        _mission->Brief(*_briefings);
        ShowPrice();
    }
    // Must be finished before RestoreTeams, which finds the saved characters by their cards.
    co_await BuildRoster();

    // Set before RestoreTeams, which fills no more slots than this; for a first tutorial battle
    // PreSelectTeam may change it again.
    _characterAmountMax = _mission ? _mission->TeamSize() : Settings().CampaignTeamSizeMax;
    RestoreTeams();
    if (!IsFor(Kind::Timed)) ShowTeamButtons();
    ShowTeam();
    Game().NotifyUIReady(this);
}

Routine TeamSelectionPopup3D::BuildRoster() {
    auto& inventory = Root().CharacterInventoryDynamic->Inventory;
    // Sorts the player's inventory itself, not a copy.
    std::ranges::sort(inventory, [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });

    // A character that content no longer knows can be neither shown nor sent.
    const TeamMission::Team roster =
        inventory.Where([](const auto& character) { return CharacterHelpers::IsCharacterInKEP(character->GetId()); });
    // Walks the filtered list rather than the inventory, because the loop may pause for a frame
    // and the inventory may change meanwhile.
    for (const auto& character : roster) {
        const auto card =
            Instantiate(_rosterItemTemplate, _roster.Get())->GetComponentInChildren<CharacterRosterItem>();
        // The first callback puts the character into the current slot, or takes it out again; the
        // second opens the detail card over this one.
        card->Init(character,
                   Bind(this, [this](int64_t, CharacterRosterItem& own) { CharacterSelected(own.Character); }),
                   Bind(this, [this](int64_t, CharacterRosterItem& own) { _infoPopup->Show(own); }),
                   character->IsReserved, Suits(*character));
        card->SetBonus(_mission ? _mission->BonusOf(*character) : 0);
        _characterRosterItems.Add(card);
        if (roster.Count() > c_largestRosterInOneFrame && _characterRosterItems.Count() % c_cardsPerFrame == 0)
            co_await Engine::NextFrame();
    }
}

void TeamSelectionPopup3D::ShowPrice() {
    const TeamMission::Price price = _mission->Cost();
    // A price below 1 counts as free, so exactly one of the two buttons is shown.
    _startButtonNoCost->Owner().SetActive(price.Amount < 1);
    _startButton->Owner().SetActive(price.Amount >= 1);
    UpdateStartButton();
    if (price.Amount < 1) return;
    _startButton->SetPriceText(price.Amount);
    GenericIconHolder::AsyncSetCurrencyIcon(_startButton->GetIconImage(), price.Currency);
}

void TeamSelectionPopup3D::ShowTeamButtons() {
    constexpr auto feature = Model::LevelupFeature::CharacterTeams;
    const int32_t level = Model::PlayerLevelFeatures::GetLevelForLevelupFeature(Game().Content(), feature);
    _teamButtons->Owner().SetActive(true);
    // Without a level in the table the buttons stay as the scene has them.
    if (level == 0) return;
    // The buttons are visible even while locked, but faded and without effect, next to the level
    // that opens them.
    const bool isOpen = HasUnlocked(feature);
    _teamButtons->SetInteractable(isOpen);
    _teamButtons->SetAlpha(isOpen ? 1 : c_teamsDisabledAlpha);
    _teamsLocked->SetActive(!isOpen);
    _teamsUnlockLevel->SetText(ToText(level));
}

void TeamSelectionPopup3D::ShowTeam() {
    // The cards are marked by the current team alone; a member of another team stays unmarked
    // here.
    const TeamMission::Team members = Members();
    for (const auto& card : _characterRosterItems) card->SetSelected(members.Contains(card->Character));
    UXHelpers::ShowOnly(_teamButtonSelectedFrames, _currentTeam);
    ShowSlots();
    UpdatePowerLevel();
    UpdateLeaderSkill();
    UpdateStartButton();
}

void TeamSelectionPopup3D::ShowSlots() {
    // The ally waits until the teams are restored. Before that the team's size is not settled, and
    // the ally would stand in a slot meant for a member.
    const auto ally = _mission && _isRestored ? _mission->GetAlly() : std::nullopt;
    const bool hasLeader = !_mission || _mission->IsBattle();
    // With a team of 3 and an ally, slots 0 to 2 hold the team, slot 3 the ally, and the rest are
    // hidden.
    const int32_t shown = _characterAmountMax + (ally ? 1 : 0);
    _stage->SetCharacterSlotsAvailable(shown);
    for (int32_t slot = 0; slot < SlotCount; ++slot) {
        _slots[slot]->Owner().SetActive(slot < shown);
        if (ally && slot == _characterAmountMax) {
            _slots[slot]->ShowAlly(*ally, slot);
            _stage->ShowCharacter(slot, ally->CharacterId);
        } else {
            const auto& member = Slots()[slot];
            // Only battles, or a screen without a mission, mark the first slot as the leader's.
            _slots[slot]->ShowMember(member, hasLeader && slot == 0);
            _stage->ShowCharacter(slot, member ? member->GetId() : "");
        }
    }
}

void TeamSelectionPopup3D::UpdatePowerLevel() {
    Lumo::Sdk::FixedPoint power;
    for (const auto& member : Members()) {
        // PowerOf expects a character whose stats are built, so this has to come first.
        member->UpdateStats(Game().Content());
        power += _mission ? _mission->PowerOf(*member) : TeamMission::RatedPower(*member);
    }
    // The ally is not among the members, so its power is added from its id, rarity and level.
    if (const auto ally = _mission ? _mission->GetAlly() : std::nullopt)
        power += CharacterHelpers::GetCharacterPowerRating(ally->CharacterId, ally->Rarity, ally->Level);

    _teamPower->SetText(ToText(power.ToInt32()));
    // Passes on the exact sum, not the whole number in the label, so the bonus targets are
    // compared without rounding.
    if (IsFor(Kind::Timed)) _briefings->Timed->ShowPower(power);
}

void TeamSelectionPopup3D::UpdateLeaderSkill() {
    // Reads the first slot itself and not the first member: if that slot is empty, the text says
    // that there is no skill, even with others in the team.
    _leaderSkill->SetText(IsFor(Kind::Timed) ? "" : Texts().GetText("LOC_UI_LEADER_SKILL", LeaderSkillOf(Slots()[0])));
}

void TeamSelectionPopup3D::UpdateStartButton() {
    const bool canStart = CanStart();
    // Both are kept up to date, although only one of them is shown.
    for (const auto& button : {_startButton, _startButtonNoCost}) {
        if (button->Interactable() != canStart) button->SetInteractable(canStart);
    }
}

bool TeamSelectionPopup3D::CanStart() const {
    const TeamMission::Team members = Members();
    // The order matters: Accepts may be asked only about a team that is not empty. _isLaunching
    // keeps a second press from starting the mission twice.
    return _mission && !_isLaunching && !members.empty() && _mission->Accepts(members);
}

void TeamSelectionPopup3D::StartMission() {
    // Who has been sent away meanwhile, or no longer suits an errand, keeps the team at home.
    const auto isKeptBack = [this](const auto& member) {
        return member->IsReserved || (IsFor(Kind::Timed) && !Suits(*member));
    };
    if (!CanStart() || Members().Any(isKeptBack)) return;
    // Set before the button is updated, since CanStart reads it and this is what disables the
    // button.
    _isLaunching = true;
    UpdateStartButton();
    // Has to run before the team is stored below.
    _mission->Enrol();
    // The other kinds store no team here and publish no leader.
    if (_mission->IsBattle()) {
        SaveTeam();
        PublishLeader();
        // The arena brings a look of its own, which the street's must not come back over.
        _stage->Owner().SetActive(false);
    }
    // The members' ids are copied now, so a later change to the slots does not reach the launch.
    StartRoutine(Launch(_mission, Members().Select([](const auto& member) { return member->RefId; })));
    ClientAnalytics::FpsStatistics::Instance()->StopRecording();
}

// The mission is passed by value, because OnClose empties _mission while this routine may still
// need it.
Routine TeamSelectionPopup3D::Launch(Shared<TeamMission> mission, List<int64_t> team) {
    try {
        co_await mission->Launch(team);
    } catch (const std::exception& failure) {
        // Whatever the launch had closed or covered by then, the player comes back to the map, not under the loading
        // screen.
        Console::LogError(failure.what());
        BattleLaunch::Abandon();
    }
    // A failure alone does not count as giving up, so the screen closes after it too. _isLaunching
    // is still set at that point, which keeps OnClose from opening the street's HUD.
    if (!mission->HasGivenUp()) co_return Close();
    // Takes back what StartMission did to the screen, so that the player can change the team and
    // try again. The flag has to fall before the button is updated, or it would stay disabled.
    _isLaunching = false;
    _stage->Owner().SetActive(true);
    UpdateStartButton();
}

}  // namespace Velmora
