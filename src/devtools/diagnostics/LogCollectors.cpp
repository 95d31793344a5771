#include "devtools/diagnostics/LogCollectors.h"

#include <imgui.h>

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/scene/LogRelay.h"
#include "engine/scene/PerHost.h"

namespace Velmora {
namespace {

constexpr float c_margin = 20;
constexpr int c_longestMessage = 200;

ImVec4 ColorOf(LogType type) {
    if (type == LogType::Error || type == LogType::Exception) return {1, 0.3f, 0.3f, 1};
    return type == LogType::Warning ? ImVec4(1, 0.92f, 0.02f, 1) : ImVec4(1, 1, 1, 1);
}

std::string TextOf(const LogHistory::Line& line, bool withStackTrace) {
    const std::string_view shown = Strings::Left(line.Entry->Message, c_longestMessage);
    const std::string text = line.Prefix + std::string(shown);
    if (withStackTrace) return text + "...\n" + line.Entry->StackTrace;
    return shown.size() < line.Entry->Message.size() ? text + "..." : text;
}

void Explain(const char* tooltip) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tooltip);
}

}  // namespace

DESCRIBE(DebugLogHUD) {
    type.Base<DeveloperOverlay>();
}

void DebugLogHUD::OnCreate() {
    Engine::PerHost<Engine::LogRelay>().MessageReceived.Add(this, &DebugLogHUD::HandleLog);
    Owner().SetActive(false);
}

void DebugLogHUD::OnGui() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({c_margin, c_margin}, ImGuiCond_Once);
    ImGui::SetNextWindowSize({screen.x - 2 * c_margin, screen.y - 2 * c_margin}, ImGuiCond_Once);
    ImGui::Begin("Console", nullptr, ImGuiWindowFlags_NoCollapse);
    DrawMessages();
    DrawControls();
    ImGui::End();
}

void DebugLogHUD::DrawMessages() const {
    ImGui::BeginChild("Messages", {0, -ImGui::GetFrameHeightWithSpacing()});
    for (const LogHistory::Line& line : History.Lines()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ColorOf(line.Entry->Type));
        ImGui::TextWrapped("%s", TextOf(line, _stackTraces).c_str());
        ImGui::PopStyleColor();
    }
    ImGui::EndChild();
}

void DebugLogHUD::DrawControls() {
    if (ImGui::Button(" X ")) Owner().SetActive(false);
    ImGui::SameLine();
    if (ImGui::Button(_stackTraces ? "Brief" : "w/Stack")) _stackTraces = !_stackTraces;
    ImGui::SameLine();
    ImGui::TextUnformatted("Limit: ");
    ImGui::SameLine();
    char limit[16]{};
    ToText(History.Limit).copy(limit, sizeof limit - 1);
    ImGui::SetNextItemWidth(80);
    if (ImGui::InputText("##Limit", limit, sizeof limit)) History.Limit = Strings::TryParseInt(limit).value_or(0);
    ImGui::SameLine();
    if (ImGui::Button("Clear")) History.Clear();
    Explain("Clear the contents of the console.");
    ImGui::SameLine();
    ImGui::Checkbox("Collapse", &History.Collapse);
    Explain("Hide repeated messages.");
}

DESCRIBE(TestBuildFeedback) {
    type.Base<Component>();
}

void TestBuildFeedback::OnCreate() {
    Engine::PerHost<Engine::LogRelay>().MessageReceived.Add(this, &TestBuildFeedback::HandleLog);
}

}  // namespace Velmora
