/*
 * Records messages from the log relay into histories and draws one of them as a console window
 * with Dear ImGui. Both components subscribe in OnCreate and pass each message to their own
 * LogHistory. The console then deactivates its object, so it starts hidden but keeps recording.
 * Each OnGui builds the window anew from the history: dragging first, then the messages, then the
 * controls, so a click on a control shows in the list at the next drawing.
 */
#include "devtools/diagnostics/LogCollectors.h"

#include <imgui.h>

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/scene/LogRelay.h"
#include "engine/scene/PerHost.h"

namespace Velmora {
namespace {

constexpr float c_margin = 20;
constexpr float c_titleBarHeight = 20;
constexpr int c_longestMessage = 200;

/// A control's text and the tooltip that explains it.
struct GuiContent {
    const char* Text;
    const char* Tooltip;
};

constexpr GuiContent c_clearLabel{"Clear", "Clear the contents of the console."};
constexpr GuiContent c_collapseLabel{"Collapse", "Hide repeated messages."};

const OrderedMap<LogType, ImVec4> s_logTypeColors{{LogType::Assert, {1, 1, 1, 1}},
                                                  {LogType::Error, {1, 0.3f, 0.3f, 1}},
                                                  {LogType::Exception, {1, 0.3f, 0.3f, 1}},
                                                  {LogType::Log, {1, 1, 1, 1}},
                                                  {LogType::Warning, {1, 0.92f, 0.02f, 1}}};

// Without the stack trace, a plain message of 250 characters gives its first 200 and "...", while
// one of 200 is given whole. The history keeps the full message either way.
std::string TextOf(const LogHistory::Line& line, bool withStackTrace) {
    const std::string_view shown = Strings::Left(line.Entry->Message, c_longestMessage);
    const std::string text = line.Prefix + std::string(shown);
    if (withStackTrace) return text + "...\n" + line.Entry->StackTrace;
    return shown.size() < line.Entry->Message.size() ? text + "..." : text;
}

// ImGui asks about the item drawn last, so this must directly follow the control that it explains.
void Explain(const GuiContent& content) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", content.Tooltip);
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
    // Place and size are set once only; set at every drawing, they would undo the dragging. A
    // display of 1280x720 gives a window of 1240x680.
    ImGui::SetNextWindowSize({screen.x - 2 * c_margin, screen.y - 2 * c_margin}, ImGuiCond_Once);
    ImGui::Begin("Console", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
    DragByTitleBar();
    DrawMessages();
    DrawControls();
    ImGui::End();
}

/// The window keeps its size, and only the strip along its top moves it.
void DebugLogHUD::DragByTitleBar() {
    const ImVec2 place = ImGui::GetWindowPos(), pointer = ImGui::GetMousePos();
    // A drag must begin in the strip but may leave it: the flag holds until the button is
    // released, so a fast pointer does not lose the window.
    if (ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
        pointer.y < place.y + c_titleBarHeight)
        _isDragged = true;
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) _isDragged = false;
    const ImVec2 moved = ImGui::GetIO().MouseDelta;
    if (_isDragged) ImGui::SetWindowPos({place.x + moved.x, place.y + moved.y});
}

void DebugLogHUD::DrawMessages() const {
    // The negative height leaves one row free at the bottom for the controls.
    ImGui::BeginChild("Messages", {0, -ImGui::GetFrameHeightWithSpacing()});
    for (const LogHistory::Line& line : History.Lines()) {
        ImGui::PushStyleColor(ImGuiCol_Text, s_logTypeColors.At(line.Entry->Type));
        // The text goes through "%s" because a logged message may itself hold percent signs.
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
    // The copy writes no terminator, so the zeroed buffer and the byte held back provide it.
    ToText(History.Limit).copy(limit, sizeof limit - 1);
    ImGui::SetNextItemWidth(80);
    // A field without a number gives 0, which the history takes as no limit, so emptying the field
    // drops no entries.
    if (ImGui::InputText("##Limit", limit, sizeof limit)) History.Limit = Strings::TryParseInt(limit).value_or(0);
    ImGui::SameLine();
    if (ImGui::Button(c_clearLabel.Text)) History.Clear();
    Explain(c_clearLabel);
    ImGui::SameLine();
    ImGui::Checkbox(c_collapseLabel.Text, &History.Collapse);
    Explain(c_collapseLabel);
}

DESCRIBE(TestBuildFeedback) {
    type.Base<Component>();
}

void TestBuildFeedback::OnCreate() {
    Engine::PerHost<Engine::LogRelay>().MessageReceived.Add(this, &TestBuildFeedback::HandleLog);
}

}  // namespace Velmora
