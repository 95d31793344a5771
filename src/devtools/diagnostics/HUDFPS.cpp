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

/// A box of 70 by 20 pixels whose left edge is 25 pixels left of the screen's middle, with the reading centred in it.
void HUDFPS::OnGui() {
    const ImVec2 box{70, 20};
    ImGui::SetNextWindowPos({ImGui::GetIO().DisplaySize.x / 2 - 25, 2});
    ImGui::SetNextWindowSize(box);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, box);
    ImGui::Begin("Frame rate", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs);
    const ImVec2 text = ImGui::CalcTextSize(Reading().c_str());
    ImGui::SetCursorPos({std::max(0.f, (box.x - text.x) / 2), std::max(0.f, (box.y - text.y) / 2)});
    ImGui::TextUnformatted(Reading().c_str());
    ImGui::End();
    ImGui::PopStyleVar(2);
}

}  // namespace Velmora
