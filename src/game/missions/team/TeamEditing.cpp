// How the team screen fills its slots, and keeps the teams between openings.

#include "engine/ui/Widget.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/missions/team/TeamSlot.h"
#include "game/missions/team/TeamStage.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/UXHelpers.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/player/BlackboardModel.h"
#include "model/player/PlayerCommands.h"

namespace Velmora {
namespace {

using MissionScreens::Root;

// Stored for a slot without a member, and also the fallback for a slot that was never stored, so
// both are read back alike.
constexpr int64_t c_emptySlot = -1;

std::string SlotKey(int32_t team, int32_t slot) {
    return Format(Model::BlackboardModel::TeamContentsEntryFormat, team, slot);
}

bool IsInTutorial() {
    return !FTUEManager::Instance()->IsFTUEComplete();
}

/// A character and its copies count as one: a team holds one of them.
auto FindCopy(auto& slots, const Model::CharacterModel& character) {
    // Empty slots are skipped. The iterator points into the caller's own slots, so writing through
    // it changes the team.
    return std::ranges::find_if(slots, [&](const auto& member) { return member && member->Id == character.Id; });
}

bool HasSavedTeam() {
    for (int32_t team = 0; team < FTUEManager::NumberOfCharactersForFirstFTUEBattle; ++team) {
        if (Root().Blackboard->LongValues.Contains(SlotKey(team, 0))) return true;
    }
    return false;
}

}  // namespace

// Keeps the order of the slots but closes the gaps: slots A, empty, C give A, C. A position in
// this list is therefore not a slot number.
TeamMission::Team TeamSelectionPopup3D::Members() const {
    TeamMission::Team members;
    for (const auto& member : _teams.at(_currentTeam)) {
        if (member) members.Add(member);
    }
    return members;
}

void TeamSelectionPopup3D::SlotTapped(int slot) {
    // A loaned ally stands right behind the team's own slots, at index _characterAmountMax, so a
    // tap on it opens no tray.
    if (slot >= _characterAmountMax) return;
    _currentSlot = slot;
    _tray->SetActive(true);
    PointTrayAt(slot);
}

void TeamSelectionPopup3D::PointTrayAt(int slot) {
    const Engine::Vec2 pixel = _slots[slot]->GetComponent<Engine::Widget>()->ScreenRect().Center();
    // Only x follows the slot; the pointer keeps its height. If the pixel has no point in the
    // parent's space, the pointer stays where it was.
    if (const auto point = _trayPointer->Parent()->ScreenToLocal(pixel))
        _trayPointer->SetAnchoredPosition({point->x, _trayPointer->AnchoredPosition().y});
}

void TeamSelectionPopup3D::HideTray() {
    _tray->SetActive(false);
}

void TeamSelectionPopup3D::CharacterSelected(const Shared<Model::CharacterModel>& character) {
    Lineup& slots = Slots();
    // A reference into the team, so assigning to it changes the slot itself. With slots A, B, C
    // and the first one current, picking A empties it, picking B gives B, A, C, and picking D
    // gives D, B, C.
    auto& chosen = slots.at(_currentSlot);
    const auto present = FindCopy(slots, *character);
    // During the tutorial a character that is already in the team can be neither removed nor
    // moved.
    if (present != slots.end() && IsInTutorial()) return;

    if (chosen == character) {
        chosen = {};
    } else if (present != slots.end() && &*present != &chosen) {
        // As when the character itself stands there: whoever held this slot takes its place.
        _stage->Swap(_currentSlot, int32_t(present - slots.begin()));
        *present = chosen;
        // Comes after the other slot has been given the former holder, who would otherwise be
        // lost. If this slot was empty, the other one becomes empty.
        chosen = character;
    } else {
        // Also reached when a copy of the character holds this very slot: the picked one then
        // replaces it.
        chosen = character;
        if (IsInTutorial()) HideTray();
    }
    UXHelpers::PlaySound(chosen ? "Common/UI/UI_SelectObject" : "Common/UI/UI_SelectAction");
    ShowTeam();
}

void TeamSelectionPopup3D::TeamButtonTapped(int team) {
    if (team == _currentTeam) return;
    // Stores the team under _currentTeam, so it has to run before that changes.
    SaveTeam();
    _currentTeam = team;
    // The other team stands anew, also whoever stands in the same slot of both; the loaned ally is of neither.
    for (int32_t slot = 0; slot < _characterAmountMax; ++slot) _stage->ShowCharacter(slot, {});
    ShowTeam();
}

void TeamSelectionPopup3D::RestoreTeams() {
    if (!IsFor(TeamMission::Kind::Timed)) SelectOldTeam();
    if (IsFor(TeamMission::Kind::TutorialBattle)) HasSavedTeam() ? SelectOldTeam() : PreSelectTeam();
    // Tells OnClose that the teams may be stored. A screen closed before this point would
    // otherwise write its empty slots over the saved team.
    _isRestored = _characterAmountMax > 0;
}

// Looks the saved ids up among the roster's cards, so BuildRoster must have finished. All teams
// are filled, not just the current one, so that TeamButtonTapped can switch without loading
// anything.
void TeamSelectionPopup3D::SelectOldTeam() {
    const int32_t slots = std::min(
        _characterAmountMax, IsInTutorial() ? FTUEManager::NumberOfCharactersSelectedForFirstFTUEBattle : SlotCount);
    for (int32_t team = 0; team < TeamCount; ++team) {
        for (int32_t slot = 0; slot < slots; ++slot) {
            const int64_t refId = Root().Blackboard->LongValues.ValueOr(SlotKey(team, slot), c_emptySlot);
            const auto card =
                _characterRosterItems.Find([&](const auto& item) { return item->Character->RefId == refId; });
            const auto character = card ? card->Character : nullptr;
            // A member who is away, does not suit the mission or has a copy in an earlier slot is
            // left out. The slot stays empty and the others do not move up.
            if (character && !character->IsReserved && Suits(*character) &&
                FindCopy(_teams[team], *character) == _teams[team].end()) {
                _teams[team][slot] = character;
            }
        }
    }
}

void TeamSelectionPopup3D::PreSelectTeam() {
    constexpr int picks = FTUEManager::NumberOfCharactersSelectedForFirstFTUEBattle;
    // Replaces the size that the mission gave, and has to be set before the picks below, which
    // redraw the slots.
    _characterAmountMax = FTUEManager::NumberOfCharactersForFirstFTUEBattle;
    // The first card is left for the player to add.
    const int first = _characterRosterItems.Count() > picks ? 1 : 0;
    // With more cards than picks, the second card goes to the first slot and so on. A shorter
    // roster ends the loop early.
    for (int slot = 0; slot < picks && _characterRosterItems.HasIndex(first + slot); ++slot) {
        // As the player's tap would, sound included.
        _currentSlot = slot;
        CharacterSelected(_characterRosterItems[first + slot]->Character);
    }
}

void TeamSelectionPopup3D::SaveTeam() {
    List<int64_t> refIds;
    // Unlike Members, this keeps the gaps, since the position in the list is the slot: members 7
    // and 9 around an empty slot are stored as 7, -1, 9.
    for (const auto& member : Slots()) refIds.Add(member ? member->RefId : c_emptySlot);
    Game().Execute<Model::StoreTeamCompositionCommand>(Root().Blackboard, _currentTeam, refIds);
}

void TeamSelectionPopup3D::PublishLeader() const {
    // The team must not be empty, which StartMission has checked. Members returns a temporary
    // list, so the edit holds its own share of the leader.
    const auto edit = [leader = Members().front()](PlayerDataInfoDiscovery& record) {
        record.LeaderCharacterId = leader->Id;
        record.LeaderCharacterLevel = leader->Progression->Level;
        record.LeaderCharacterRarity = leader->Progression->Rarity;
    };
    Game().PlayerInfoController->UpdatePlayerInfo(edit, true);
}

}  // namespace Velmora
