/*
 * Lets a developer choose two teams, a scene and memories and fight a debug battle, or run through
 * the eligible characters in automatic fights. The cards on screen are the working choice;
 * starting copies them into parallel lists of ids, rarities and levels, from which `StartBattle`
 * builds the command that `Fight` carries out. Only one enemy wave is on screen at a time, and
 * finished ones are kept as plain fighters in the wave map. When a test battle ends the popup
 * opens again, and a positive `_testCount` makes `OnOpen` start the next fight.
 */
#include "devtools/battle/BattleDebugSelectionPopup.h"

#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "devtools/TextButton.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/TextField.h"
#include "game/combat/CombatVisualization.h"
#include "game/missions/team/BattleLaunch.h"
#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/content/CharacterTables.h"
#include "model/content/MemoryTables.h"
#include "model/economy/CashierModel.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

using namespace Engine;
using Combat::CombatVisualization;

namespace {

constexpr float c_testSpeed = 15;
constexpr int c_testTeamSize = 3;

// Leaves out clones and the characters that the cashier reports as discarded. The autoplay test
// counts through this list by index, so its start index refers to the order here.
List<std::string> EligibleCharacters() {
    const auto discarded = Game().VelmoraModel->Cashier->GetAdditionalDiscardedCharacters(Game().Content());
    List<std::string> ids;
    for (const auto& row : Game().Content().Table<Model::CharactersList>()) {
        if (!row->Clone && !discarded.Contains(row->Id)) ids.Add(row->Id);
    }
    return ids;
}

// Text that is no number gives `least`, and a smaller number is raised to it: with a least of 1,
// "abc" and "0" both give 1, while "7" gives 7.
int32_t NumberIn(const TextField& field, int32_t least) {
    return std::max(least, Strings::TryParseInt(field.Text()).value_or(least));
}

// Undoes both settings of the autoplay test, the raised time scale and the test flag of the
// visualization.
void EndTestMode() {
    Time::SetScale(1);
    CombatVisualization::SetRunInTestMode(false);
}

bool CanFight() {
    const bool isOffline = Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode;
    if (!isOffline) Console::LogWarning("The battle tester fights in offline games only");
    return isOffline;
}

std::string Announcement(const BeginDebugCombatCommand& battle) {
    std::string text = "Battle tester starting encounter with characters: ";
    for (const DebugFighter& fighter : battle.Team) text += "\n" + fighter.Id;
    text += "\n vs";
    for (const auto& wave : battle.Waves) {
        for (const DebugFighter& fighter : wave) text += "\n" + fighter.Id;
    }
    return text;
}

// The command is taken by value, so the coroutine keeps it alive across its waits even after the
// popup that built it has closed.
Routine Fight(Shared<BeginDebugCombatCommand> battle) {
    // The popup may still be opening.
    co_await NextFrame();
    // A director that is still there must not begin on the new script.
    if (const auto director = CombatVisualization::Instance()) director->Owner().DestroyNow();
    Popups().CloseAll();
    BattleLaunch::CoverScreen();
    // A battle still held by the model is cleared before the new command runs.
    if (Game().VelmoraModel->Combat) Game().Execute<Model::ClearCombatCommand>(Game().VelmoraModel);
    Game().Pipeline->ExecuteCommand(battle);
    co_await BattleLaunch::DownloadArena(battle->Scene);
    Console::Log("Loading Battle Scene:" + battle->Scene);
    co_await BattleLaunch::LoadArena(battle->Scene);
    Console::Log("Combat Scene loading complete");
    Console::Log(Announcement(*battle));
}

}  // namespace

DESCRIBE(BattleDebugSelectionPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_buttonStart, _characterDebugIconTemplate, _detailsLayer, _detailsItem, _battleScenes,
                         _battleButtonsContainer, _battleButtonTemplate, _selectedSceneText, _rosterContainer)
        .REQUIRED_FIELDS(_selectedTeamContainer, _rosterContainerEnemy, _selectedTeamContainerEnemy,
                         _testStartIndexInput, _healthMultiplierInput, _fullEnergyToggle)
        .REQUIRED_FIELDS(_memoryButtonTemplate, _memoriesListRoot, _addedMemoryTemplate, _addedMemoriesRoot)
        .HANDLERS(OnAutoplayTestclicked, AddEnemyWave, CloseDetails, ChangeLevel, ChangeRarity, RemoveFromTeam, Leave);
}

void BattleDebugSelectionPopup::OnCreated() {
    AnimatedPopup::OnCreated();
    _buttonStart->Clicked.Add(this, &BattleDebugSelectionPopup::OnStartClicked);
    // Subscribed at creation and not on opening, because the popup is closed while a battle runs
    // and must still hear of its end.
    CombatVisualization::TestBattleEnded().Add(this, &BattleDebugSelectionPopup::OnTestBattleEnded);
    Destroyed.Add(this, &BattleDebugSelectionPopup::OnDestroyed);
}

void BattleDebugSelectionPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    _currentEnemyWaveIndex = 0;
    _selectedDebugCharactersEnemyWaveMap = {};
    // Wave 0 exists from the start, so the map has an entry for the wave on screen even before a
    // card is chosen.
    _selectedDebugCharactersEnemyWaveMap.Add(0, {});
    _fullEnergyToggle->SetOn(false);
    CloseDetails();
    // Between two automatic fights the rosters are not filled and the raised speed stays. After
    // the last fight the count is 0, so the code below ends test mode and shows the usual screen.
    if (_testCount > 0) return StepAutoplayTest();

    EndTestMode();
    _selectedSceneText->SetText(_battleScenes[_selectedScene]);
    FillRoster(*_rosterContainer, false);
    FillRoster(*_rosterContainerEnemy, true);
    FillSceneButtons();
    FillMemoryButtons();
}

void BattleDebugSelectionPopup::OnClose() {
    AnimatedPopup::OnClose();
    Clear();
    _isOverEndedBattle = false;
}

// Empties both sides and the waves but leaves `_memories` and the selected scene alone, so those
// are still there at the next opening.
void BattleDebugSelectionPopup::Clear() {
    _rosterContainer->DestroyChildren();
    _rosterContainerEnemy->DestroyChildren();
    for (List<Handle<Card>>* team : {&_selectedDebugCharacters, &_selectedDebugCharactersEnemy}) {
        for (const Handle<Card>& card : *team) {
            // A card may already have been destroyed along with its container, so the handle is
            // tested first.
            if (card) card->Owner().Destroy();
        }
        team->clear();
    }
    _selectedDebugCharactersEnemyWaveMap = {};
    _currentEnemyWaveIndex = 0;
}

void BattleDebugSelectionPopup::OnDestroyed() {
    Clear();
    // A reload in the middle of a test must not leave real battles playing themselves.
    EndTestMode();
}

void BattleDebugSelectionPopup::Leave() {
    // Read before closing, because `OnClose` resets the flag.
    const bool needsStreet = _isOverEndedBattle;
    Close();
    if (needsStreet) Game().ReturnToStreet();
}

// Choosing the sides

void BattleDebugSelectionPopup::FillRoster(SceneObject& roster, bool isEnemy) {
    roster.DestroyChildren();
    for (const std::string& id : EligibleCharacters()) {
        const Handle<Card> card = Instantiate(_characterDebugIconTemplate, &roster);
        card->Owner().SetName(id);
        // Roster cards stand at rarity 1 and level 1, and a card added to a team starts from those
        // values. `isEnemy` is captured by value, so each card remembers the side of its roster.
        card->Init(id, 1, 1, Game().Content().Table<Model::CharactersList>().Get(id)->ClassId,
                   Bind(this, [this, isEnemy](const std::string&, Card& pressed) { AddToTeam(pressed, isEnemy); }));
    }
}

void BattleDebugSelectionPopup::FillSceneButtons() {
    _battleButtonsContainer->DestroyChildren();
    for (int i = 0; i < _battleScenes.Count(); ++i)
        AddTextButton(_battleButtonTemplate, *_battleButtonsContainer, _battleScenes[i],
                      Bind(this, [this, i] { SelectScene(i); }));
}

void BattleDebugSelectionPopup::FillMemoryButtons() {
    _memoriesListRoot->DestroyChildren();
    for (const auto& row : Game().Content().Table<Model::MemoriesList>()) {
        AddTextButton(_memoryButtonTemplate, *_memoriesListRoot, Format("{0}-{1}", row->Id, row->TagId),
                      Bind(this, [this, id = std::string(row->Id)] { AddMemory(id); }));
    }
}

void BattleDebugSelectionPopup::SelectScene(int index) {
    Console::Log(Format("Scene selected: {0}", index));
    _selectedScene = index;
    _selectedSceneText->SetText(_battleScenes[index]);
}

void BattleDebugSelectionPopup::AddToTeam(const Card& pressed, bool isEnemy) {
    List<Handle<Card>>& team = isEnemy ? _selectedDebugCharactersEnemy : _selectedDebugCharacters;
    // The limit holds for the wave on screen, not for all enemy waves together. Nothing stops the
    // same character from being added twice.
    if (team.Count() >= MaxTeamSize) return;
    const Handle<Card> card = Instantiate(_characterDebugIconTemplate,
                                          (isEnemy ? _selectedTeamContainerEnemy : _selectedTeamContainer).Get());
    card->Init(pressed.Id(), pressed.Rarity(), pressed.Level(), pressed.ClassId(),
               Bind(this, [this](const std::string&, Card& shown) { ShowDetails(shown); }));
    team.Add(card);
}

void BattleDebugSelectionPopup::AddEnemyWave() {
    // The wave must be stored while its cards still exist, since they are destroyed next. With two
    // cards in wave 0, those two fighters are saved under 0 and an empty wave 1 becomes the
    // current one.
    StoreCurrentWave();
    for (const Handle<Card>& card : _selectedDebugCharactersEnemy) card->Owner().Destroy();
    _selectedDebugCharactersEnemy.clear();
    _selectedDebugCharactersEnemyWaveMap.Add(++_currentEnemyWaveIndex, {});
}

void BattleDebugSelectionPopup::StoreCurrentWave() {
    // `Set` is used because the current wave already has an entry, and starting twice stores it
    // again. Memories are not saved here; `FightersOf` looks them up by character id.
    _selectedDebugCharactersEnemyWaveMap.Set(
        _currentEnemyWaveIndex, _selectedDebugCharactersEnemy.Select([](const Handle<Card>& card) {
            return DebugFighter{.Id = card->Id(), .Rarity = card->Rarity(), .Level = card->Level()};
        }));
}

// One character's details

void BattleDebugSelectionPopup::ShowDetails(Card& card) {
    _detailsLayer->SetActive(true);
    // Must be set before the loop below, as `SelectedMemories` reads the id of the selected card.
    _selectedCharacter = Handle<Card>(&card);
    _detailsItem->Init(card.Id(), card.Rarity(), card.Level(), card.ClassId());
    _addedMemoriesRoot->DestroyChildren();
    for (const DebugMemory& memory : SelectedMemories()) ShowMemory(memory);
}

void BattleDebugSelectionPopup::CloseDetails() {
    _detailsLayer->SetActive(false);
}

void BattleDebugSelectionPopup::ChangeLevel(int32_t amount) {
    // The card holds the value that goes into battle and the details item only shows it, so both
    // are updated from the card's level.
    const int32_t level = _selectedCharacter->Level() + amount;
    _detailsItem->SetLevel(level);
    _selectedCharacter->SetLevel(level);
}

void BattleDebugSelectionPopup::ChangeRarity(int32_t amount) {
    const int32_t rarity = _selectedCharacter->Rarity() + amount;
    _detailsItem->SetRarity(rarity);
    _selectedCharacter->SetRarity(rarity);
}

void BattleDebugSelectionPopup::RemoveFromTeam() {
    // The card can be on either side, so both lists are tried. It has to leave them before it is
    // destroyed, because storing a wave and starting a battle read every listed card without
    // testing the handle.
    _selectedDebugCharacters.Remove(_selectedCharacter);
    _selectedDebugCharactersEnemy.Remove(_selectedCharacter);
    _selectedCharacter->Owner().Destroy();
    CloseDetails();
}

// Memories of the character whose details are open

List<DebugMemory>& BattleDebugSelectionPopup::SelectedMemories() {
    // Memories are kept by character id and not by card: two cards of one character, even on
    // opposite sides, share one list. A character without an entry gets an empty one.
    return _memories.GetOrAdd(_selectedCharacter->Id());
}

void BattleDebugSelectionPopup::AddMemory(const std::string& id) {
    using Model::MemorySlotType;
    constexpr int c_mostMemories = 6;
    List<DebugMemory>& memories = SelectedMemories();
    // A character carries at most six memories, each id once. `SelectedMemory` and
    // `OnMemoryRemoved` can therefore find a memory by its id alone.
    if (memories.Count() >= c_mostMemories || memories.Any([&](const auto& memory) { return memory.Id == id; })) return;

    const auto row = Game().Content().Table<Model::MemoriesList>().Get(id);
    const List<int32_t> allowed = row->GetAvailableSlots();
    // Takes the lowest slot that the memory allows and no other memory fills. If its first allowed
    // slot is taken, it goes into the second; if all are taken, nothing is added.
    for (int32_t slot = 0; slot <= int32_t(MemorySlotType::RecentB); ++slot) {
        const auto fillsSlot = [slot](const auto& memory) { return memory.Slot == MemorySlotType(slot); };
        if (!allowed.Contains(slot) || memories.Any(fillsSlot)) continue;
        memories.Add({.Id = id, .Name = row->TagId, .Rarities = row->GetRarities(), .Slot = MemorySlotType(slot)});
        return ShowMemory(memories.back());
    }
}

void BattleDebugSelectionPopup::ShowMemory(const DebugMemory& memory) {
    const Handle<MemorySlotItem> item = Instantiate(_addedMemoryTemplate, _addedMemoriesRoot.Get());
    item->Owner().SetName(memory.Id);
    item->SetRarities(memory.Rarities);
    item->SetRarity(memory.Rarity);
    item->SetLevel(memory.Level);
    item->SetName(memory.Name);
    item->SetSlot(memory.Slot);
    item->SetId(memory.Id);
    // The events are connected after the values are set, so filling the item does not call back
    // into the handlers below.
    item->RarityChanged.Add(this, &BattleDebugSelectionPopup::OnMemoryRarityChanged);
    item->LevelChanged.Add(this, &BattleDebugSelectionPopup::OnMemoryLevelChanged);
    item->Removed.Add(this, &BattleDebugSelectionPopup::OnMemoryRemoved);
}

DebugMemory* BattleDebugSelectionPopup::SelectedMemory(const std::string& id) {
    List<DebugMemory>& memories = SelectedMemories();
    const int index = memories.FindIndex([&](const DebugMemory& memory) { return memory.Id == id; });
    // The pointer leads into the list, so it is for immediate use and must not be kept while
    // memories are added or removed.
    return index >= 0 ? &memories[index] : nullptr;
}

void BattleDebugSelectionPopup::OnMemoryRarityChanged(const std::string& id, int32_t rarity) {
    if (DebugMemory* memory = SelectedMemory(id)) memory->Rarity = rarity;
}

void BattleDebugSelectionPopup::OnMemoryLevelChanged(const std::string& id, int32_t level) {
    if (DebugMemory* memory = SelectedMemory(id)) memory->Level = level;
}

void BattleDebugSelectionPopup::OnMemoryRemoved(const Handle<SceneObject>& item, const std::string& id) {
    // Dropping the entry also frees its slot for the next memory that is added.
    SelectedMemories().RemoveAll([&](const DebugMemory& memory) { return memory.Id == id; });
    item->Destroy();
}

// Fighting

void BattleDebugSelectionPopup::ClearChoices() {
    _playerTeamIds.clear();
    _playerTeamRaritys.clear();
    _playerTeamLevels.clear();
    _enemyTeamIds = {};
    _enemyTeamRaritys = {};
    _enemyTeamLevels = {};
}

void BattleDebugSelectionPopup::OnStartClicked() {
    // The wave on screen is not in the map until it is stored, so without this its cards would
    // miss the battle.
    StoreCurrentWave();
    ClearChoices();
    for (const Handle<Card>& card : _selectedDebugCharacters) {
        _playerTeamIds.Add(card->Id());
        _playerTeamRaritys.Add(card->Rarity());
        _playerTeamLevels.Add(card->Level());
    }
    // The three maps get the same wave keys and the same order of fighters, which is what lets
    // `StartBattle` and `FightersOf` put them together again by key and index.
    for (const auto& [wave, fighters] : _selectedDebugCharactersEnemyWaveMap) {
        _enemyTeamIds.Add(wave, fighters.Select(&DebugFighter::Id));
        _enemyTeamRaritys.Add(wave, fighters.Select(&DebugFighter::Rarity));
        _enemyTeamLevels.Add(wave, fighters.Select(&DebugFighter::Level));
    }
    StartBattle(NumberIn(*_healthMultiplierInput, 1), _fullEnergyToggle->IsOn(), true);
}

void BattleDebugSelectionPopup::OnAutoplayTestclicked() {
    // Checked before anything changes, so a refused test leaves neither the speed nor the test
    // flag raised.
    if (!CanFight()) return;
    _testCharacterCount = NumberIn(*_testStartIndexInput, 0);
    // Serves as a flag: 1 while further fights are due, 0 once the characters have been gone
    // through.
    _testCount = 1;
    CombatVisualization::SetRunInTestMode(true);
    StepAutoplayTest();
}

void BattleDebugSelectionPopup::StepAutoplayTest() {
    Time::SetScale(c_testSpeed);
    ClearChoices();
    const List<std::string> ids = EligibleCharacters();
    if (ids.empty()) return;
    List<std::string>& enemies = _enemyTeamIds.Add(0, {});
    for (int i = 0; i < c_testTeamSize; ++i) {
        // Players and enemies take turns drawing from the list, six per fight. With ten characters
        // and a start at 0, the first fight is 0, 2, 4 against 1, 3, 5. The second is 6, 8, 0
        // against 7, 9, 1: the count reaches 10 on the way, so the flag drops to 0 and this fight
        // is the last, filled up from the start of the list.
        _playerTeamIds.Add(ids[_testCharacterCount++ % ids.Count()]);
        enemies.Add(ids[_testCharacterCount++ % ids.Count()]);
        if (_testCharacterCount >= ids.Count()) _testCount = 0;
    }
    const List<int32_t> ones(c_testTeamSize, 1);
    _playerTeamRaritys = _playerTeamLevels = ones;
    _enemyTeamRaritys.Add(0, ones);
    _enemyTeamLevels.Add(0, ones);
    StartBattle(1, false, false);
}

List<DebugFighter> BattleDebugSelectionPopup::FightersOf(const List<std::string>& ids, const List<int32_t>& rarities,
                                                         const List<int32_t>& levels, bool withMemories) const {
    List<DebugFighter> fighters;
    const auto& memoryCurve = Game().Content().Table<Model::MemoriesPowerCurveList>();
    // The three lists run in parallel, so `rarities` and `levels` need at least as many entries as
    // `ids`.
    for (int i = 0; i < ids.Count(); ++i) {
        fighters.Add({.Id = ids[i], .Rarity = rarities[i], .Level = levels[i]});
        if (!withMemories) continue;
        // A memory fights at a rarity and a level that the tables have, whatever it was left at: no battle can be
        // built with others.
        for (DebugMemory memory : _memories.ValueOr(ids[i])) {
            // The rarity is clamped first because the top level depends on it. `memory` is a copy,
            // so the popup keeps the values as they were set.
            memory.Rarity = DebugMemory::ClampRarity(memory.Rarity, memory.Rarities);
            memory.Level = std::clamp(memory.Level, 1, TopLevelOf(memoryCurve, memory.Rarity));
            fighters.back().Memories.Add(memory);
        }
    }
    return fighters;
}

void BattleDebugSelectionPopup::StartBattle(int32_t healthMultiplier, bool fullEnergy, bool withMemories) {
    const auto battle = New<BeginDebugCombatCommand>(Game().VelmoraModel);
    battle->Scene = _battleScenes[_selectedScene];
    battle->Team = FightersOf(_playerTeamIds, _playerTeamRaritys, _playerTeamLevels, withMemories);
    for (const auto& [wave, ids] : _enemyTeamIds) {
        // A wave that was begun and left empty holds nobody to fight.
        if (!ids.empty())
            battle->Waves.Add(FightersOf(ids, _enemyTeamRaritys.At(wave), _enemyTeamLevels.At(wave), withMemories));
    }
    battle->HealthMultiplier = healthMultiplier;
    battle->FullEnergy = fullEnergy;
    // `CanFight` comes last, so its warning is logged only when both sides have someone to fight.
    if (battle->Team.empty() || battle->Waves.empty() || !CanFight()) return;
    // The routine belongs to the game and not to this popup, since `Fight` closes all popups on
    // its way.
    Game().StartRoutine(Fight(battle));
}

void BattleDebugSelectionPopup::OnTestBattleEnded() {
    // Tells `Leave` that a finished battle lies behind the popup, so that leaving goes back to the
    // street and does not just close it.
    _isOverEndedBattle = true;
    Popups().Open<BattleDebugSelectionPopup>(OpenFlags::Additive);
}

}  // namespace Velmora
