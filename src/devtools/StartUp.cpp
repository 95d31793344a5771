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
    Create(configuration->ShowDebugMenu ? "DebugMenu" : "TestBuildFeedback");
    Create("HUDFPS")->GetComponent<HUDFPS>()->SetEnabled(configuration->ShowDebugFPS);
}

const FrameHook s_start{Phase::Loading, StartToolsOnce};

}  // namespace
}  // namespace Velmora
