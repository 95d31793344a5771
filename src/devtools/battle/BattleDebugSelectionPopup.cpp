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

List<std::string> EligibleCharacters() {
    const auto discarded = Game().VelmoraModel->Cashier->GetAdditionalDiscardedCharacters(Game().Content());
    List<std::string> ids;
    for (const auto& row : Game().Content().Table<Model::CharactersList>()) {
        if (!row->Clone && !discarded.Contains(row->Id)) ids.Add(row->Id);
    }
    return ids;
}

int32_t NumberIn(const TextField& field, int32_t least) {
    return std::max(least, Strings::TryParseInt(field.Text()).value_or(least));
}

void SetTestMode(bool on) {
    Time::SetScale(on ? c_testSpeed : 1);
    CombatVisualization::SetRunInTestMode(on);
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

Routine Fight(Shared<BeginDebugCombatCommand> battle) {
    // The popup may still be opening.
    co_await NextFrame();
    // A director that is still there must not begin on the new script.
    if (const auto director = CombatVisualization::Instance()) director->Owner().DestroyNow();
    Popups().CloseAll();
    BattleLaunch::CoverScreen();
    if (Game().VelmoraModel->Combat) Game().Execute<Model::ClearCombatCommand>(Game().VelmoraModel);
    Game().Pipeline->ExecuteCommand(battle);
    Console::Log("Loading Battle Scene:" + battle->Scene);
    co_await BattleLaunch::LoadCombatScene(battle->Scene);
    Console::Log("Combat Scene loading complete");
    Console::Log(Announcement(*battle));
}

}  // namespace

DESCRIBE(BattleDebugSelectionPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_characterDebugIconTemplate, _buttonTemplate, _addedMemoryTemplate, _battleScenes,
                         _battleButtonsContainer, _selectedSceneText, _rosterContainer, _selectedTeamContainer)
        .REQUIRED_FIELDS(_rosterContainerEnemy, _selectedTeamContainerEnemy, _waveText, _testStartIndexInput,
                         _healthMultiplierInput, _fullEnergyToggle)
        .REQUIRED_FIELDS(_detailsLayer, _detailsItem, _memoriesListRoot, _addedMemoriesRoot)
        .HANDLERS(OnStartClicked, OnAutoplayTestclicked, AddEnemyWave, CloseDetails, ChangeLevel, ChangeRarity,
                  RemoveFromTeam, Leave);
}

void BattleDebugSelectionPopup::OnCreated() {
    AnimatedPopup::OnCreated();
    CombatVisualization::TestBattleEnded().Add(this, &BattleDebugSelectionPopup::OnTestBattleEnded);
    // A reload in the middle of a test must not leave real battles playing themselves.
    Destroyed.Add([] { SetTestMode(false); });
}

void BattleDebugSelectionPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    _fullEnergyToggle->SetOn(false);
    CloseDetails();
    ShowWaveNumber();
    if (_testGoesOn) return StepAutoplayTest();

    SetTestMode(false);
    _selectedSceneText->SetText(_battleScenes[_selectedScene]);
    if (_rosterContainer->ChildCount() == 0) FillLists();
}

void BattleDebugSelectionPopup::OnClose() {
    AnimatedPopup::OnClose();
    _selectedTeamContainer->DestroyChildren();
    _selectedTeamContainerEnemy->DestroyChildren();
    _earlierWaves.clear();
    _isOverEndedBattle = false;
}

void BattleDebugSelectionPopup::Leave() {
    const bool needsStreet = _isOverEndedBattle;
    Close();
    if (needsStreet) Game().ReturnToStreet();
}

// Choosing the sides

void BattleDebugSelectionPopup::FillLists() {
    FillRoster(*_rosterContainer, _selectedTeamContainer);
    FillRoster(*_rosterContainerEnemy, _selectedTeamContainerEnemy);
    for (int i = 0; i < _battleScenes.Count(); ++i)
        AddTextButton(_buttonTemplate, *_battleButtonsContainer, _battleScenes[i],
                      Bind(this, [this, i] { SelectScene(i); }));
    for (const auto& row : Game().Content().Table<Model::MemoriesList>()) {
        AddTextButton(_buttonTemplate, *_memoriesListRoot, Format("{0}-{1}", row->Id, row->TagId),
                      Bind(this, [this, row] { AddMemory(row->Id); }));
    }
}

void BattleDebugSelectionPopup::FillRoster(SceneObject& roster, Handle<SceneObject> team) {
    for (const std::string& id : EligibleCharacters()) {
        const Handle<Card> card = Instantiate(_characterDebugIconTemplate, &roster);
        card->Owner().SetName(id);
        card->Init({.Id = id}, Bind(this, [this, team](Card& pressed) { AddToTeam(*team, pressed.Fighter()); }));
    }
}

void BattleDebugSelectionPopup::SelectScene(int index) {
    Console::Log(Format("Scene selected: {0}", index));
    _selectedScene = index;
    _selectedSceneText->SetText(_battleScenes[index]);
}

void BattleDebugSelectionPopup::AddToTeam(SceneObject& team, const DebugFighter& fighter) {
    if (team.ChildCount() >= MAX_TEAM_SIZE) return;
    Instantiate(_characterDebugIconTemplate, &team)->Init(fighter, Bind(this, &BattleDebugSelectionPopup::ShowDetails));
}

void BattleDebugSelectionPopup::AddEnemyWave() {
    if (_selectedTeamContainerEnemy->ChildCount() == 0) return;
    _earlierWaves.Add(FightersIn(*_selectedTeamContainerEnemy));
    _selectedTeamContainerEnemy->DestroyChildren();
    ShowWaveNumber();
}

void BattleDebugSelectionPopup::ShowWaveNumber() {
    _waveText->SetText(Format("Wave {0}", _earlierWaves.Count() + 1));
}

List<DebugFighter> BattleDebugSelectionPopup::FightersIn(const SceneObject& team) const {
    return team.GetComponentsInChildren<Card>().Select([](const Handle<Card>& card) { return card->Fighter(); });
}

// One character's details

void BattleDebugSelectionPopup::ShowDetails(Card& card) {
    _selectedCharacter = Handle<Card>(&card);
    _detailsLayer->SetActive(true);
    _detailsItem->Init(card.Fighter());
    _addedMemoriesRoot->DestroyChildren();
    for (const Shared<DebugMemory>& memory : SelectedMemories()) ShowMemory(memory);
}

void BattleDebugSelectionPopup::CloseDetails() {
    _detailsLayer->SetActive(false);
}

void BattleDebugSelectionPopup::ChangeLevel(int32_t amount) {
    for (const Handle<Card>& card : {_selectedCharacter, _detailsItem}) card->SetLevel(card->Fighter().Level + amount);
}

void BattleDebugSelectionPopup::ChangeRarity(int32_t amount) {
    for (const Handle<Card>& card : {_selectedCharacter, _detailsItem})
        card->SetRarity(card->Fighter().Rarity + amount);
}

void BattleDebugSelectionPopup::RemoveFromTeam() {
    _selectedCharacter->Owner().Destroy();
    CloseDetails();
}

List<Shared<DebugMemory>>& BattleDebugSelectionPopup::SelectedMemories() {
    return _memories.GetOrAdd(_selectedCharacter->Fighter().Id);
}

void BattleDebugSelectionPopup::AddMemory(const std::string& id) {
    using Model::MemorySlotType;
    List<Shared<DebugMemory>>& memories = SelectedMemories();
    if (memories.Any([&](const auto& memory) { return memory->Id == id; })) return;

    const List<int32_t> allowed = Game().Content().Table<Model::MemoriesList>().Get(id)->GetAvailableSlots();
    for (int32_t slot = 0; slot <= int32_t(MemorySlotType::RecentB); ++slot) {
        const auto fillsSlot = [slot](const auto& memory) { return memory->Slot == MemorySlotType(slot); };
        if (!allowed.Contains(slot) || memories.Any(fillsSlot)) continue;
        memories.Add(New<DebugMemory>(DebugMemory{.Id = id, .Slot = MemorySlotType(slot)}));
        return ShowMemory(memories.back());
    }
}

void BattleDebugSelectionPopup::ShowMemory(const Shared<DebugMemory>& memory) {
    Instantiate(_addedMemoryTemplate, _addedMemoriesRoot.Get())->Init(memory, Bind(this, [this, memory] {
                                                                          SelectedMemories().Remove(memory);
                                                                      }));
}

// Fighting

Shared<BeginDebugCombatCommand> BattleDebugSelectionPopup::NewBattle() const {
    const auto battle = New<BeginDebugCombatCommand>(Game().VelmoraModel);
    battle->Scene = _battleScenes[_selectedScene];
    return battle;
}

void BattleDebugSelectionPopup::OnStartClicked() {
    const auto battle = NewBattle();
    battle->Team = FightersIn(*_selectedTeamContainer);
    battle->Waves = _earlierWaves;
    if (_selectedTeamContainerEnemy->ChildCount() > 0) battle->Waves.Add(FightersIn(*_selectedTeamContainerEnemy));
    if (battle->Team.empty() || battle->Waves.empty() || !CanFight()) return;

    const auto equip = [this](List<DebugFighter>& fighters) {
        for (DebugFighter& fighter : fighters)
            fighter.Memories = _memories.ValueOr(fighter.Id).Select([](const auto& memory) { return *memory; });
    };
    equip(battle->Team);
    std::ranges::for_each(battle->Waves, equip);
    battle->HealthMultiplier = NumberIn(*_healthMultiplierInput, 1);
    battle->FullEnergy = _fullEnergyToggle->IsOn();
    Game().StartRoutine(Fight(battle));
}

void BattleDebugSelectionPopup::OnAutoplayTestclicked() {
    _testCharacterCount = NumberIn(*_testStartIndexInput, 0);
    StepAutoplayTest();
}

void BattleDebugSelectionPopup::StepAutoplayTest() {
    const List<std::string> ids = EligibleCharacters();
    if (ids.empty() || !CanFight()) return;

    const auto battle = NewBattle();
    battle->Waves.resize(1);
    for (int i = 0; i < c_testTeamSize; ++i) {
        battle->Team.Add({.Id = ids[_testCharacterCount++ % ids.Count()]});
        battle->Waves[0].Add({.Id = ids[_testCharacterCount++ % ids.Count()]});
    }
    _testGoesOn = _testCharacterCount < ids.Count();
    SetTestMode(true);
    Game().StartRoutine(Fight(battle));
}

void BattleDebugSelectionPopup::OnTestBattleEnded() {
    _isOverEndedBattle = true;
    Popups().Open<BattleDebugSelectionPopup>(OpenFlags::Additive);
}

}  // namespace Velmora
