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

    static constexpr int MaxTeamSize = 4;

    void OnCreated() override;
    void OnOpen() override;
    void OnClose() override;

    /// The next battle of an autoplay test.
    void StepAutoplayTest();

private:
    using Card = DebugCharacterRosterItem;

    void Clear();
    void OnDestroyed();

    void FillRoster(Engine::SceneObject& roster, bool isEnemy);
    void FillSceneButtons();
    void FillMemoryButtons();
    void SelectScene(int index);
    void AddToTeam(const Card& pressed, bool isEnemy);
    void AddEnemyWave();
    void StoreCurrentWave();

    void ShowDetails(Card& card);
    void CloseDetails();
    void ChangeLevel(int32_t amount);
    void ChangeRarity(int32_t amount);
    void RemoveFromTeam();

    List<DebugMemory>& SelectedMemories();
    /// Null for a memory that the open character no longer has.
    DebugMemory* SelectedMemory(const std::string& id);
    void AddMemory(const std::string& id);
    void ShowMemory(const DebugMemory& memory);
    void OnMemoryRarityChanged(const std::string& id, int32_t rarity);
    void OnMemoryLevelChanged(const std::string& id, int32_t level);
    void OnMemoryRemoved(const Handle<Engine::SceneObject>& item, const std::string& id);

    void OnStartClicked();
    void OnAutoplayTestclicked();
    void ClearChoices();
    List<DebugFighter> FightersOf(const List<std::string>& ids, const List<int32_t>& rarities,
                                  const List<int32_t>& levels, bool withMemories) const;
    void StartBattle(int32_t healthMultiplier, bool fullEnergy, bool withMemories);
    void OnTestBattleEnded();
    void Leave();

    Handle<Engine::Button> _buttonStart;
    Handle<Card> _characterDebugIconTemplate;
    Handle<Engine::SceneObject> _detailsLayer;
    Handle<Card> _detailsItem;
    List<std::string> _battleScenes;
    Handle<Engine::SceneObject> _battleButtonsContainer;
    Handle<Engine::Button> _battleButtonTemplate;
    Handle<Engine::Label> _selectedSceneText;
    Handle<Engine::SceneObject> _rosterContainer;
    Handle<Engine::SceneObject> _selectedTeamContainer;
    /// In the order of picking.
    List<Handle<Card>> _selectedDebugCharacters;
    Handle<Engine::SceneObject> _rosterContainerEnemy;
    Handle<Engine::SceneObject> _selectedTeamContainerEnemy;
    List<Handle<Card>> _selectedDebugCharactersEnemy;
    int32_t _currentEnemyWaveIndex = 0;
    /// Values, since the cards of a wave are gone once the next is begun. The current wave's are taken from its cards
    /// when it is left.
    OrderedMap<int32_t, List<DebugFighter>> _selectedDebugCharactersEnemyWaveMap;
    int _selectedScene = 0;
    Handle<Card> _selectedCharacter;

    // What the last battle was begun with, position by position.
    List<std::string> _playerTeamIds;
    List<int32_t> _playerTeamRaritys;
    List<int32_t> _playerTeamLevels;
    OrderedMap<int32_t, List<std::string>> _enemyTeamIds;
    OrderedMap<int32_t, List<int32_t>> _enemyTeamRaritys;
    OrderedMap<int32_t, List<int32_t>> _enemyTeamLevels;

    /// Above 0 while an autoplay test runs.
    int32_t _testCount = 0;
    int64_t _testCharacterCount = 0;
    Handle<Engine::TextField> _testStartIndexInput;
    Handle<Engine::TextField> _healthMultiplierInput;
    Handle<Engine::Toggle> _fullEnergyToggle;
    Handle<Engine::Button> _memoryButtonTemplate;
    Handle<Engine::SceneObject> _memoriesListRoot;
    Handle<MemorySlotItem> _addedMemoryTemplate;
    Handle<Engine::SceneObject> _addedMemoriesRoot;
    /// By character id, for every card of that character.
    OrderedMap<std::string, List<DebugMemory>> _memories;

    /// A test has left its last arena behind the popup, and no way out of it.
    bool _isOverEndedBattle = false;
};

}  // namespace Velmora
