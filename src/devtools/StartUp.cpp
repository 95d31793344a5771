// The game knows nothing of its developer tools. A program that links them gets them when the game first appears.

#include "devtools/diagnostics/HUDFPS.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Host.h"
#include "engine/scene/Instantiate.h"
#include "game/shell/GameManager.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {
namespace {

using namespace Engine;

struct Tools {
    bool AreStarted = false;
};

Handle<SceneObject> Create(std::string_view templateName) {
    const Handle<SceneObject> object = Instantiate(Resources::LoadTemplate(templateName));
    object->KeepAcrossScenes();
    return object;
}

void StartToolsOnce() {
    if (!GameManager::Existing() || std::exchange(PerHost<Tools>().AreStarted, true)) return;
    const auto configuration = Kestrix::Sdk::BuildConfiguration::Active();
    if (configuration->ShowDebugMenu) Create("DebugMenu");
    // Without the setting there is no overlay, and the menu's toggle of the frame rate does nothing.
    if (configuration->ShowDebugFPS) Create("HUDFPS")->GetComponent<HUDFPS>()->SetEnabled(true);
    if (!configuration->ShowDebugMenu) Create("TestBuildFeedback");
}

const FrameHook s_start{Phase::Loading, StartToolsOnce};

}  // namespace
}  // namespace Velmora
