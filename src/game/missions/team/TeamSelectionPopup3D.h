#pragma once

#include "game/missions/team/TeamMission.h"
#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
class Widget;
class WidgetGroup;
}  // namespace Engine

namespace Velmora {

class CharacterRosterItem;
class TeamCharacterCard;
class TeamSlot;
class TeamStage;
class UIButton;

/// The screen through which every battle starts and every team is sent away. The player arranges one of four saved
/// teams; all that differs between the kinds of mission is asked of a `TeamMission`. Opened without `Init`, it is for
/// the target of the current case.
class TeamSelectionPopup3D final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<TeamSelectionPopup3D>& type);

    static constexpr int32_t TeamCount = 4;
    static constexpr int32_t SlotCount = 5;

    void Init(Shared<Model::SoloClueMission> mission);
    void Init(Shared<Model::DailyDungeonMission> mission);
    void Init(Shared<Model::HVTMissionSharedModel> raid);
    void Init(std::string tutorialBattleId);
    /// The callback runs when the screen closes, whether or not the team was sent.
    void Init(Shared<Model::TimedMissionProgress> mission, Action<> onClosed);
    void Init(Shared<Model::UnderfireMissionSharedModel> mission, int32_t supportMissionIndex);

    void OnOpen() override;
    void OnClose() override;

private:
    /// An empty pointer is an empty slot.
    using Lineup = std::array<Shared<Model::CharacterModel>, SlotCount>;

    // TeamSelectionPopup3D.cpp
    void OnLateUpdate() override;
    Engine::Routine SetUp();
    Engine::Routine BuildRoster();
    void ShowPrice();
    void ShowTeamButtons();
    void ShowTeam();
    void ShowSlots();
    void UpdatePowerLevel();
    void UpdateLeaderSkill();
    void UpdateStartButton();
    bool CanStart() const;
    void StartMission();
    Engine::Routine Launch(Shared<TeamMission> mission, List<int64_t> team);
    bool IsFor(TeamMission::Kind kind) const { return _mission && _mission->GetKind() == kind; }
    bool Suits(const Model::CharacterModel& character) const { return !_mission || _mission->Suits(character); }

    // TeamEditing.cpp
    Lineup& Slots() { return _teams.at(_currentTeam); }
    TeamMission::Team Members() const;
    void SlotTapped(int slot);
    void PointTrayAt(int slot);
    void HideTray();
    void CharacterSelected(const Shared<Model::CharacterModel>& character);
    void TeamButtonTapped(int team);
    void RestoreTeams();
    void SelectOldTeam();
    void PreSelectTeam();
    void SaveTeam();
    void PublishLeader() const;

    Handle<TeamStage> _stage;
    Handle<Briefings> _briefings;
    List<Handle<TeamSlot>> _slots;
    Handle<Engine::SceneObject> _tray;
    /// On the tray's edge, towards the slot that it fills.
    Handle<Engine::Widget> _trayPointer;
    Handle<Engine::SceneObject> _roster;
    Handle<Engine::SceneObject> _rosterItemTemplate;
    Handle<TeamCharacterCard> _infoPopup;
    Handle<Engine::WidgetGroup> _teamButtons;
    List<Handle<Engine::SceneObject>> _teamButtonSelectedFrames;
    Handle<Engine::SceneObject> _teamsLocked;
    Handle<Engine::Label> _teamsUnlockLevel;
    Handle<Engine::Label> _leaderSkill;
    Handle<Engine::Label> _teamPower;
    Handle<UIButton> _startButton;
    Handle<UIButton> _startButtonNoCost;

    /// Without one, the screen only edits teams.
    Shared<TeamMission> _mission;
    /// Until the models are there to tell whether content has its battle.
    std::string _tutorialBattleId;
    Action<> _onClosed;
    List<Handle<CharacterRosterItem>> _characterRosterItems;
    std::array<Lineup, TeamCount> _teams;
    int32_t _currentTeam = 0;
    int32_t _currentSlot = 0;
    /// The usable slots.
    int32_t _characterAmountMax = 0;
    /// Until then the teams are empty, and must not be stored.
    bool _isRestored = false;
    bool _isLaunching = false;
};

}  // namespace Velmora
