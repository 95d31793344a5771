#include "devtools/menu/DebugMenu.h"

#include <imgui.h>

#include "core/logging/Console.h"
#include "core/types/Describe.h"
#include "devtools/Screenshots.h"
#include "devtools/diagnostics/HUDFPS.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Host.h"
#include "runtime/BuildConfigurationManager.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr float c_margin = 20;
constexpr int c_scrollStep = 4;
constexpr float c_slowMotion = 0.25f;
constexpr int c_measuredFrameRate = 30;

float CellSize() {
    return (float(Screen::Width()) - 2 * c_margin) / 12;
}

bool ThreeFingersRest() {
    const auto rests = [](const Touch& touch) { return touch.Phase == TouchPhase::Stationary; };
    return Input::Touches().size() == 3 && std::ranges::all_of(Input::Touches(), rests);
}

bool GridButton(const std::string& text, int x, int y, int width = 1) {
    const Rect block = DebugMenu::GetItemRect(x, y, width, 1);
    ImGui::SetCursorScreenPos({block.X, block.Y});
    return ImGui::Button(text.c_str(), {block.Width, block.Height});
}

void DrawTitle(const std::string& text) {
    const Rect block = DebugMenu::GetItemRect(1, 0, 11, 1);
    ImGui::SetCursorScreenPos({block.X, block.Y + (block.Height - ImGui::GetFontSize()) / 2});
    ImGui::TextUnformatted(text.c_str());
}

}  // namespace

DESCRIBE(DebugMenuRenderer) {
    type.Base<DeveloperOverlay>();
}

void DebugMenuRenderer::OnGui() {
    GetComponentInParent<DebugMenu>()->DrawMenu();
}

DESCRIBE(DebugMenu) {
    type.Base<Component>().REQUIRED_FIELDS(_debugMenuRenderer, _logConsole);
}

Handle<DebugMenu> DebugMenu::Instance() {
    return PerHost<Handle<DebugMenu>>();
}

Rect DebugMenu::GetItemRect(int cellX, int cellY, int cellWidth, int cellHeight) {
    const float cell = CellSize(), padding = cell * 0.1f;
    return {c_margin + cellX * cell + padding, c_margin + cellY * cell + padding, cellWidth * cell - 2 * padding,
            cellHeight * cell - 2 * padding};
}

int DebugMenu::GetMaxItems() {
    return FloorToInt(float(Screen::Height()) / CellSize()) - 1;
}

void DebugMenu::OnCreate() {
    if (Instance()) return Owner().Destroy();
    PerHost<Handle<DebugMenu>>() = Handle<DebugMenu>(this);
    _initialFrameRate = Host::TargetFrameRate();
    CreateMenuItems();
}

void DebugMenu::OnUpdate() {
    if (!_currentNode && (ThreeFingersRest() || Input::KeyPressed(Key::F12))) Open();
    if (Input::KeyHeld(Key::Alt)) HandleAltKeys();
}

void DebugMenu::HandleAltKeys() {
    if (Input::KeyPressed(Key::D)) _currentNode ? Close() : Open();
    if (Input::KeyPressed(Key::P)) Time::SetScale(Time::Scale() > 0 ? 0 : 1);
    if (Input::KeyPressed(Key::S)) Time::SetScale(Time::Scale() == c_slowMotion ? 1 : c_slowMotion);
    if (Input::KeyPressed(Key::U)) ToggleFPS();
    if (Input::KeyPressed(Key::Z))
        Graphics::Capture().SavePng(ScreenshotFolder() / Format("Screenshot_{0}.png", WallClock::FileTime()));
}

void DebugMenu::Open() {
    Console::Log("Opening debug menu - DISABLING INPUT");
    const auto& build = Kestrix::Sdk::BuildConfigurationManager::Instance();
    _menuRoot.Name = Format("Vellmora {0} (build {1}) KEP version: {2}", build.VersionNumber(), build.BuildId(), 0);
    SetCurrentNode(&_menuRoot);
}

void DebugMenu::Close() {
    Console::Log("Closing debug menu - ENABLING INPUT");
    SetCurrentNode(nullptr);
}

void DebugMenu::SetCurrentNode(const MenuNode* node) {
    _currentNode = node;
    _menuScrollPosition = 0;
    _debugMenuRenderer->SetEnabled(node != nullptr);
}

void DebugMenu::DrawMenu() {
    if (!_currentNode) return;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGui::Begin("Debug menu", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::SetWindowFontScale(std::max(1.f, std::floor(CellSize() / 50)));
    const bool leaves = GridButton(_currentNode->Parent ? "<<" : "X", 0, 0);
    DrawTitle(_currentNode->GetPath());
    const MenuNode* pressed = DrawChildren();
    DrawScrollButtons();
    ImGui::End();

    if (pressed) return Press(*pressed);
    if (leaves) _currentNode->Parent ? SetCurrentNode(_currentNode->Parent) : Close();
}

const MenuNode* DebugMenu::DrawChildren() const {
    const MenuNode* pressed = nullptr;
    int row = -_menuScrollPosition;
    for (const MenuNode& child : _currentNode->Children) {
        if (++row > 0 && GridButton(child.Name, 0, row, 8)) pressed = &child;
    }
    return pressed;
}

void DebugMenu::DrawScrollButtons() {
    const int overflow = int(_currentNode->Children.size()) - GetMaxItems();
    if (overflow <= 0) return;
    if (GridButton("^", 8, 1)) _menuScrollPosition -= c_scrollStep;
    if (GridButton("v", 8, GetMaxItems() - 1)) _menuScrollPosition += c_scrollStep;
    _menuScrollPosition = std::clamp(_menuScrollPosition, 0, overflow);
}

void DebugMenu::Press(const MenuNode& node) {
    if (node.MenuAction) node.MenuAction();
    node.Children.empty() ? Close() : SetCurrentNode(&node);
}

void DebugMenu::ToggleFPS() {
    const Handle<HUDFPS> overlay = HUDFPS::Instance();
    if (!overlay) return;
    overlay->SetEnabled(!overlay->IsEnabled());
    Host::SetTargetFrameRate(overlay->IsEnabled() ? c_measuredFrameRate : _initialFrameRate);
}

void DebugMenu::ToggleLogConsole() {
    _logConsole->SetActive(!_logConsole->IsActiveSelf());
}

}  // namespace Velmora
