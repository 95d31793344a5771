#include "core/logging/Console.h"
#include "devtools/battle/BattleDebugSelectionPopup.h"
#include "devtools/menu/DebugMenu.h"
#include "devtools/probes/TestPopups.h"
#include "devtools/viewers/DebugCharacterRendererPopup.h"
#include "devtools/viewers/DebugKepValidationPopup.h"
#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"

namespace Velmora {
namespace {

/// The tools read the player and the tables, which are there only once the game has loaded.
bool HasGameLoaded() {
    const bool hasLoaded = Game().PipelineActive && Game().IsReadyToEnter();
    if (!hasLoaded) Console::LogWarning("The game has not loaded yet");
    return hasLoaded;
}

template <class Tool>
void OpenTool() {
    if (HasGameLoaded()) OpenOnTop<Tool>();
}

void LoadStressTest() {
    if (HasGameLoaded()) Engine::Scenes::LoadAsync("StressTest");
}

}  // namespace

void DebugMenu::CreateMenuItems() {
    _menuRoot.Add("Battle tester", OpenTool<BattleDebugSelectionPopup>);

    MenuNode& content = _menuRoot.Add("Content");
    content.Add("Sheet viewer", OpenTool<DebugKepValidationPopup>);
    content.Add("Character renderer", OpenTool<DebugCharacterRendererPopup>);
    content.Add("Gacha simulator", OpenTool<GachaSimulatorPopup>);

    MenuNode& diagnostics = _menuRoot.Add("Diagnostics");
    diagnostics.Add("Log console", Bind(this, &DebugMenu::ToggleLogConsole));
    diagnostics.Add("Frame rate", Bind(this, &DebugMenu::ToggleFPS));

    MenuNode& probes = _menuRoot.Add("Probes");
    probes.Add("Stress test", LoadStressTest);
    probes.Add("Map pan speed", OpenTool<MapTestPopup>);
    probes.Add("Screen border", OpenTool<ScreenBorderDebugPopup>);
}

}  // namespace Velmora
