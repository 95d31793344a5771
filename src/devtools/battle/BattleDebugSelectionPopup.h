#pragma once

#include "devtools/battle/BattleTesterItems.h"
#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Button;
class TextField;
class Toggle;
}  // namespace Engine

namespace Velmora {

/// The battle tester: any team against any waves in any arena, or an autoplay test of every character, six a battle.
/// Teams are forgotten when it closes; the arena and each character's memories are kept.
class BattleDebugSelectionPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<BattleDebugSelectionPopup>& type);

    static constexpr int MAX_TEAM_SIZE = 4;

    void OnCreated() override;
    void OnOpen() override;
    void OnClose() override;

private:
    using Card = DebugCharacterRosterItem;

    void FillLists();
    void FillRoster(Engine::SceneObject& roster, Handle<Engine::SceneObject> team);
    void SelectScene(int index);
    void AddToTeam(Engine::SceneObject& team, const DebugFighter& fighter);
    void AddEnemyWave();
    void ShowWaveNumber();
    List<DebugFighter> FightersIn(const Engine::SceneObject& team) const;

    void ShowDetails(Card& card);
    void CloseDetails();
    void ChangeLevel(int32_t amount);
    void ChangeRarity(int32_t amount);
    void RemoveFromTeam();
    void AddMemory(const std::string& id);
    void ShowMemory(const Shared<DebugMemory>& memory);
    List<Shared<DebugMemory>>& SelectedMemories();

    void OnStartClicked();
    void OnAutoplayTestclicked();
    void StepAutoplayTest();
    void OnTestBattleEnded();
    void Leave();
    Shared<BeginDebugCombatCommand> NewBattle() const;

    Handle<Card> _characterDebugIconTemplate;
    Handle<Engine::Button> _buttonTemplate;
    Handle<MemorySlotItem> _addedMemoryTemplate;
    List<std::string> _battleScenes;
    Handle<Engine::SceneObject> _battleButtonsContainer;
    Handle<Engine::Label> _selectedSceneText;
    Handle<Engine::SceneObject> _rosterContainer;
    Handle<Engine::SceneObject> _selectedTeamContainer;
    Handle<Engine::SceneObject> _rosterContainerEnemy;
    Handle<Engine::SceneObject> _selectedTeamContainerEnemy;
    Handle<Engine::Label> _waveText;
    Handle<Engine::TextField> _testStartIndexInput;
    Handle<Engine::TextField> _healthMultiplierInput;
    Handle<Engine::Toggle> _fullEnergyToggle;
    Handle<Engine::SceneObject> _detailsLayer;
    Handle<Card> _detailsItem;
    Handle<Engine::SceneObject> _memoriesListRoot;
    Handle<Engine::SceneObject> _addedMemoriesRoot;

    int _selectedScene = 0;
    Handle<Card> _selectedCharacter;
    /// The waves before the one whose cards are shown.
    List<List<DebugFighter>> _earlierWaves;
    /// By character id.
    OrderedMap<std::string, List<Shared<DebugMemory>>> _memories;

    bool _testGoesOn = false;
    int64_t _testCharacterCount = 0;
    /// A test has left its last arena behind the popup, and no way out of it.
    bool _isOverEndedBattle = false;
};

}  // namespace Velmora
