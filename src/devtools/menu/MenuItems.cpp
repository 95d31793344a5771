/*
 * Fills the debug menu's tree and carries out what its buttons do. The fixed part is built without
 * reading the game's tables, while the character and gacha entries are added later, once those
 * tables are there. A press runs a node's action, which reads typed text back by field name, turns
 * it into a number and hands it to a cheat or a tool. Cheats pass one gate: the game must have
 * loaded, the build must be offline, and the game's check must accept the command before the
 * pipeline gets it.
 */
#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "devtools/battle/BattleDebugSelectionPopup.h"
#include "devtools/menu/CheatCommands.h"
#include "devtools/menu/DebugMenu.h"
#include "devtools/probes/TestPopups.h"
#include "devtools/viewers/DebugCharacterRendererPopup.h"
#include "devtools/viewers/DebugKepValidationPopup.h"
#include "engine/platform/Application.h"
#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"
#include "game/ux/Prompts.h"
#include "model/content/GachaTables.h"
#include "model/economy/CashierModel.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {
namespace {

// Each text is both the name of an input node and the key under which its typed value is read
// back, so two fields with the same text would share one value. A default named in a text is
// repeated as a number where the field is read, and the two must agree.
constexpr const char* c_energyInput = "Set energy value...";
constexpr const char* c_levelInput = "Set level...";
constexpr const char* c_characterLevelInput = "Character level (default = 1)...";
constexpr const char* c_characterRarityInput = "Character rarity (default = 1)...";
constexpr const char* c_gachaRarityInput = "Rarity (default = 1)...";
constexpr const char* c_borderAngleInput = "Border angle (default = 0)...";

/// The tools read the player and the tables, which are there only once the game has loaded.
bool HasGameLoaded() {
    // Readiness is asked for only while a pipeline is active.
    const bool hasLoaded = Game().PipelineActive && Game().IsReadyToEnter();
    if (!hasLoaded) Console::LogWarning("The game has not loaded yet");
    return hasLoaded;
}

/// No service knows the cheats.
bool CanCheat() {
    if (!HasGameLoaded()) return false;
    const bool isOffline = Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode;
    if (!isOffline) Console::LogWarning("Cheats work in offline games only");
    return isOffline;
}

/// A refused command ends the session, so a cheat is checked first, and a refusal is shown in its place.
template <class Command, class... Args>
bool Cheat(Args&&... arguments) {
    // Has to come before the command is made, because the command takes the game's model, which is
    // there only after loading.
    if (!CanCheat()) return false;
    const auto command = New<Command>(Game().VelmoraModel, std::forward<Args>(arguments)...);
    if (const auto refusal = Game().Check(*command)) {
        Console::LogWarning("Cheat refused: " + refusal->Message);
        Prompts::Notify("Cheat refused", refusal->Message);
        // False tells the caller that nothing was executed; PullGacha relies on this to leave the
        // ledger alone.
        return false;
    }
    Game().Pipeline->ExecuteCommand(command);
    return true;
}

// Adapts an action without arguments to a node's callback by dropping the node's name, which the
// menu passes in.
MenuNode::Callback Run(Action<> action) {
    return [action = std::move(action)](const std::string&) { action(); };
}

// As a template it gives each tool a plain function that Run can wrap. Before the game has loaded,
// a press only logs the warning from HasGameLoaded.
template <class Tool>
void OpenTool() {
    if (HasGameLoaded()) OpenOnTop<Tool>();
}

void ShowBorder(float angle) {
    if (HasGameLoaded())
        OpenOnTop<ScreenBorderDebugPopup>([angle](ScreenBorderDebugPopup& popup) { popup.Init(angle); });
}

void LoadStressTest() {
    if (HasGameLoaded()) Engine::Scenes::LoadAsync("StressTest");
}

/// The reward waits in the ledger until it is granted, as the gacha screens do after a pull.
void PullGacha(const std::string& boxId, int32_t rarity) {
    // The session is dropped while the game reloads.
    if (!CanCheat()) return;
    const Shared<Model::CashierModel> cashier = Game().VelmoraModel->Cashier;
    // The count before the pull is taken as the id of the reward that the pull adds, so it must be
    // read first. With 7 entries, next is 7; a pull that raises the count to 8 passes the test 8 >
    // 7, and reward 7 is granted. A refused cheat, or one that adds no entry, grants nothing.
    const int64_t next = cashier->RewardEntryCount;
    if (Cheat<PullGachaDebugCommand>(boxId, rarity) && cashier->RewardEntryCount > next) Game().ConsumeReward(next);
}

void DrawSupportFacts(const std::string&) {
    // Looked up anew in every pass, so a token that arrives while the display is open appears by
    // itself.
    const Optional<std::string> token = DebugMenu::GetSupportDeskToken();
    DebugMenu::DrawLabel("Device: " + DebugMenu::GetDeviceModel(), 0, 1);
    DebugMenu::DrawLabel("Support token: " + token.value_or("none"), 0, 2);
    DebugMenu::DrawLabel("Dashboard: " + DebugMenu::GetPlayerDashboardUrl(), 0, 3);
    // Without a token the address would lack its last part, so the button is left out.
    if (token && DebugMenu::DrawButton("Open dashboard", 0, 4, 8))
        Engine::Application::OpenUrl(DebugMenu::GetPlayerDashboardUrl());
}

}  // namespace

// The nodes remembered here for characters, gachas and devices are the ones that later fills add
// to, so this must run before CreateContentItems and RefillDeviceTokenList.
void DebugMenu::CreateMenuItems() {
    _menuRoot.Add("Battle tester", Run(OpenTool<BattleDebugSelectionPopup>));

    MenuNode& cheats = _menuRoot.Add("Cheats");
    MenuNode& energy = cheats.Add("Energy");
    energy.AddInput(c_energyInput);
    energy.Add("Set energy", Bind(this, [this](const std::string&) {
                   // Energy and player level have no default: an empty field or text that is no
                   // number makes no command at all.
                   const Optional<int32_t> amount = GetEnergyAmount();
                   if (!amount) return Console::LogWarning("Type the energy as a whole number first");
                   Cheat<SetEnergyDebugCommand>(*amount);
               }));
    MenuNode& level = cheats.Add("Level");
    level.AddInput(c_levelInput);
    level.Add("Set level", Bind(this, [this](const std::string&) {
                  const Optional<int32_t> level = GetLevelAmount();
                  if (!level) return Console::LogWarning("Type the level as a whole number first");
                  Cheat<SetPlayerLevelDebugCommand>(*level);
              }));
    // Holds only its two fields until the game has loaded; the character buttons are then appended
    // after them.
    _characterList = &cheats.Add("Add character");
    _characterList->AddInput(c_characterLevelInput);
    _characterList->AddInput(c_characterRarityInput);
    _gachaList = &cheats.Add("Pull gacha");
    _gachaList->AddInput(c_gachaRarityInput);

    MenuNode& content = _menuRoot.Add("Content");
    content.Add("Sheet viewer", Run(OpenTool<DebugKepValidationPopup>));
    content.Add("Character renderer", Run(OpenTool<DebugCharacterRendererPopup>));
    content.Add("Gacha simulator", Run(OpenTool<GachaSimulatorPopup>));

    // Five rows, as the root, fit on the shortest screen that the game supports.
    MenuNode& diagnostics = _menuRoot.Add("Diagnostics");
    diagnostics.Add("Log console", Bind(this, [this](const std::string&) { ToggleLogConsole(); }));
    diagnostics.Add("Frame rate", Bind(this, [this](const std::string&) { ToggleFPS(); }));
    diagnostics.Add("Texture memory", Bind(this, [this](const std::string&) { ToggleResourceLogOutput(); }));
    diagnostics.AddDisplay("Support", DrawSupportFacts);
    _deviceTokenList = &diagnostics.Add("Devices");

    MenuNode& probes = _menuRoot.Add("Probes");
    probes.Add("Stress test", Run(LoadStressTest));
    probes.Add("Map pan speed", Run(OpenTool<MapTestPopup>));
    MenuNode& border = probes.Add("Screen border");
    border.AddInput(c_borderAngleInput);
    border.Add("Show border", Bind(this, [this](const std::string&) {
                   // Missing text, or text that is no whole number, gives 0 degrees; "45" gives
                   // 45.
                   ShowBorder(float(ReadNumber(c_borderAngleInput).value_or(0)));
               }));
}

/// What needs the tables waits for the first opening after the game has loaded.
void DebugMenu::CreateContentItems() {
    // Before the load this changes nothing, so it can be tried again at a later opening. After the
    // load it appends without clearing, so a second run would list the characters and gachas
    // twice.
    if (!Game().PipelineActive || !Game().IsReadyToEnter()) return;
    _allActiveCharacters = Game().Content().GetContent<Model::CharactersList>("BinaryKep/CharactersList");
    for (const auto& character : *_allActiveCharacters) {
        if (character->Clone) continue;
        _characterList->Add(character->Id, Bind(this, [this](const std::string& id) {
                                int32_t rarity = 1, level = 1;
                                // The fields are read at the press and the numbers copied into the
                                // callback, so typing on while the roster loads does not change
                                // the command.
                                GetLevelAndRarity(rarity, level);
                                // The check reads the roster.
                                if (!HasGameLoaded()) return;
                                Game().SubscribeToModelLoading(Game().VelmoraModel->CharacterInventoryDynamic,
                                                               Bind(this, [id, level, rarity](const auto&) {
                                                                   // Cheat repeats its whole check here, since the game
                                                                   // may have changed state between the press and the
                                                                   // arrival of the roster.
                                                                   Cheat<AddCharacterDebugCommand>(id, level, rarity);
                                                               }));
                            }));
    }
    for (const auto& gacha : Game().Content().Table<Model::GachaList>()) {
        // The button is named after the gacha's id, but the pull uses its box id, which the
        // callback keeps as its own string. The rarity is read only at the press.
        _gachaList->Add(gacha->Id, Bind(this, [this, boxId = std::string(gacha->BoxId)](const std::string&) {
                            PullGacha(boxId, GetGachaCharacterRarity());
                        }));
    }
}

// Yields nothing both when no text is held under the label and when the text does not parse, so
// callers treat the two alike.
Optional<int32_t> DebugMenu::ReadNumber(const std::string& label) const {
    const std::string* text = _inputFields.Find(label);
    return text ? Strings::TryParseInt(*text) : Optional<int32_t>();
}

// Rarity comes first and both are int32_t, so swapped arguments would compile unnoticed. With "12"
// typed as the level and no rarity, level becomes 12 and rarity 1.
void DebugMenu::GetLevelAndRarity(int32_t& rarity, int32_t& level) const {
    level = ReadNumber(c_characterLevelInput).value_or(1);
    rarity = ReadNumber(c_characterRarityInput).value_or(1);
}

Optional<int32_t> DebugMenu::GetEnergyAmount() const {
    return ReadNumber(c_energyInput);
}

Optional<int32_t> DebugMenu::GetLevelAmount() const {
    return ReadNumber(c_levelInput);
}

int32_t DebugMenu::GetGachaCharacterRarity() const {
    return ReadNumber(c_gachaRarityInput).value_or(1);
}

}  // namespace Velmora
