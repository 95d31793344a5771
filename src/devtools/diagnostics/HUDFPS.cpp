#include "devtools/diagnostics/HUDFPS.h"

#include <imgui.h>

#include "core/types/Describe.h"
#include "engine/scene/PerHost.h"

namespace Velmora {

DESCRIBE(HUDFPS) {
    type.Base<DeveloperOverlay>().FIELDS(UpdateInterval);
}

Handle<HUDFPS> HUDFPS::Instance() {
    return Engine::PerHost<Handle<HUDFPS>>();
}

void HUDFPS::OnCreate() {
    if (Instance()) return Owner().Destroy();
    Engine::PerHost<Handle<HUDFPS>>() = Handle<HUDFPS>(this);
}

void HUDFPS::OnGui() {
    ImGui::SetNextWindowPos({ImGui::GetIO().DisplaySize.x / 2, 2}, ImGuiCond_Always, {0.5f, 0});
    ImGui::Begin("Frame rate", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted(Reading().c_str());
    ImGui::End();
}

}  // namespace Velmora
