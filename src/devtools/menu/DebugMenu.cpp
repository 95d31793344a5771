/*
 * Draws the developer menu as a grid over the whole screen with Dear ImGui, and answers its hot
 * keys. The state turns on _currentNode, which is null while the menu is closed. SetCurrentNode
 * changes it, resets the scrolling and decides whether the renderer stays enabled. The enabled
 * renderer calls DrawMenu, which draws the title, the rows and the output panel, and acts on a
 * press only after the window has ended. Press then runs the node's action and either goes into
 * the node or closes the menu.
 */
#include "devtools/menu/DebugMenu.h"

#include <imgui.h>

#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "devtools/diagnostics/HUDFPS.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/scene/Host.h"
#include "engine/scene/Maths.h"
#include "runtime/BuildConfigurationManager.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr float c_margin = 20;
constexpr int c_scrollStep = 4;
constexpr float c_slowMotion = 0.25f;
constexpr int c_measuredFrameRate = 30;
constexpr float c_outputInterval = 1;
constexpr int c_longestInput = 256;

float CellSize() {
    // A screen 1240 pixels wide gives cells of (1240 - 40) / 12 = 100 pixels.
    return (float(Screen::Width()) - 2 * c_margin) / 12;
}

/// The menu's text grows with its cells.
float FontScale() {
    // Whole steps only, and never below 1: cells of 100 pixels give 2, cells of 60 give 1.
    return std::max(1.f, std::floor(CellSize() / 50));
}

bool ThreeFingersRest() {
    const auto rests = [](const Touch& touch) { return touch.Phase == TouchPhase::Stationary; };
    // Exactly three touches count, and one that moves, begins or ends spoils the gesture.
    return Input::Touches().size() == 3 && std::ranges::all_of(Input::Touches(), rests);
}

/// The loaded textures, the largest first.
std::string DescribeTextures() {
    auto textures = Resources::Loaded<Texture>();
    // Widened before the multiplication, so that large textures cannot overflow an int.
    const auto pixels = [](const Shared<Texture>& texture) { return int64_t{texture->Width()} * texture->Height(); };
    std::ranges::sort(textures, [&](const Shared<Texture>& a, const Shared<Texture>& b) {
        // The name breaks ties, so textures of equal size do not change places between refreshes.
        return pixels(a) != pixels(b) ? pixels(a) > pixels(b) : a->Name() < b->Name();
    });
    int64_t total = 0;
    std::string lines;
    for (const Shared<Texture>& texture : textures) {
        total += pixels(texture);
        lines += Format("\n{0} {1}x{2}", texture->Name(), texture->Width(), texture->Height());
    }
    return Format("Textures: {0}, {1:0.00} megapixels", textures.size(), double(total) / 1e6) + lines;
}

}  // namespace

DESCRIBE(DebugMenuRenderer) {
    type.Base<DeveloperOverlay>();
}

void DebugMenuRenderer::OnGui() {
    // The renderer has no state of its own and must sit below the object that holds the menu.
    GetComponentInParent<DebugMenu>()->DrawMenu();
}

DESCRIBE(DebugMenu) {
    type.Base<Component>().REQUIRED_FIELDS(_debugMenuRenderer, _logConsole);
}

Handle<DebugMenu> DebugMenu::Instance() {
    return PerHost<Handle<DebugMenu>>();
}

Rect DebugMenu::GetItemRect(int cellX, int cellY, int cellWidth, int cellHeight) {
    // A tenth of a cell is left free on each side. With cells of 100 pixels, the block at (0, 1)
    // that is 8 wide and 1 high starts at (30, 130) and measures 780x80.
    const float cell = CellSize(), padding = cell * 0.1f;
    return {c_margin + cellX * cell + padding, c_margin + cellY * cell + padding, cellWidth * cell - 2 * padding,
            cellHeight * cell - 2 * padding};
}

int DebugMenu::GetMaxItems() {
    // One row goes to the title: a height of 720 with cells of 100 pixels gives 7 - 1 = 6.
    return FloorToInt(float(Screen::Height()) / CellSize()) - 1;
}

bool DebugMenu::DrawButton(const std::string& text, int cellX, int cellY, int cellWidth) {
    const Rect block = GetItemRect(cellX, cellY, cellWidth, 1);
    ImGui::SetCursorScreenPos({block.X, block.Y});
    return ImGui::Button(text.c_str(), {block.Width, block.Height});
}

/// Centred on the row.
void DebugMenu::DrawLabel(const std::string& text, int cellX, int cellY) {
    const Rect block = GetItemRect(cellX, cellY, 1, 1);
    ImGui::SetCursorScreenPos({block.X, block.Y + (block.Height - ImGui::GetFontSize()) / 2});
    ImGui::TextUnformatted(text.c_str());
}

void DebugMenu::OnCreate() {
    // A second menu destroys its own object and returns before it can replace the registered one
    // or build any items.
    if (Instance()) return Owner().Destroy();
    PerHost<Handle<DebugMenu>>() = Handle<DebugMenu>(this);
    // Read before anything here changes the rate, since ToggleFPS goes back to this value.
    _initialFrameRate = Host::TargetFrameRate();
    CreateMenuItems();
}

void DebugMenu::OnUpdate() {
    // Ignored while the menu is open, where Open would throw the user back to the root.
    if (!_currentNode && (ThreeFingersRest() || Input::KeyPressed(Key::F12))) Open();
    if (Input::KeyHeld(Key::Alt)) HandleAltKeys();
}

void DebugMenu::HandleAltKeys() {
    if (Input::KeyPressed(Key::D)) _currentNode ? Close() : Open();
    // Resuming sets normal speed, even if the game was in slow motion before the pause.
    if (Input::KeyPressed(Key::P)) Time::SetScale(Time::Scale() > 0 ? 0 : 1);
    if (Input::KeyPressed(Key::S)) Time::SetScale(Approximately(Time::Scale(), c_slowMotion) ? 1 : c_slowMotion);
    if (Input::KeyPressed(Key::U)) ToggleFPS();
    if (Input::KeyPressed(Key::Z)) SaveScreenshot();
}

void DebugMenu::SaveScreenshot() const {
    Graphics::Capture().SavePng(Folders::PersistentData() /
                                Format("Screenshots/Screenshot_{0}.png", WallClock::FileTime()));
}

void DebugMenu::Open() {
    Console::Log("Opening debug menu - DISABLING INPUT");
    const auto& build = Kestrix::Sdk::BuildConfigurationManager::Instance();
    _menuRoot.Name = Format("Velmora {0} (build {1}) KEP version: {2}", build.VersionNumber(), build.BuildId(), 0);
    // Skipped once the character list is loaded, so that reopening does not add the content items
    // twice.
    if (!_allActiveCharacters) CreateContentItems();
    // Must come before SetCurrentNode, which reads the output type.
    ResetResourceLogOutput();
    SetCurrentNode(&_menuRoot);
    RefillDeviceTokenList();
}

void DebugMenu::Close() {
    Console::Log("Closing debug menu - ENABLING INPUT");
    SetCurrentNode(nullptr);
}

void DebugMenu::SetCurrentNode(const MenuNode* node) {
    _currentNode = node;
    _menuScrollPosition = 0;
    // An output panel keeps the renderer enabled after the menu has closed; with neither, nothing
    // is drawn.
    _debugMenuRenderer->SetEnabled(node || _outputType != OutputType::None);
}

void DebugMenu::DrawMenu() {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // Once the menu has closed, an output panel that stays on screen lets the game have its input.
    const ImGuiWindowFlags closed = _currentNode ? 0 : ImGuiWindowFlags_NoInputs;
    ImGui::Begin("Debug menu", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse | closed);
    ImGui::SetWindowFontScale(FontScale());
    bool leaves = false;
    const MenuNode* pressed = nullptr;
    if (_currentNode) {
        leaves = DrawButton(_currentNode->Parent ? "<<" : "X", 0, 0);
        DrawLabel(_currentNode->GetPath(), 1, 0);
        pressed = DrawChildren();
        DrawScrollButtons();
    }
    if (_outputType != OutputType::None) DrawOutputPanel();
    // A display node's action runs at every drawing, inside the window, because it draws the
    // node's content.
    if (_currentNode && _currentNode->IsDisplayNode) _currentNode->InvokeAction();
    ImGui::End();

    // Done after End because both paths can change _currentNode, which the drawing above still
    // reads. A pressed row takes precedence over the back button.
    if (pressed) return Press(*pressed);
    if (leaves) _currentNode->Parent ? SetCurrentNode(_currentNode->Parent) : Close();
}

const MenuNode* DebugMenu::DrawChildren() {
    const MenuNode* pressed = nullptr;
    // Rows count from 1, below the title. Scrolled by 4, the first four children get rows -3 to 0
    // and are skipped, and the fifth lands on row 1.
    int row = -_menuScrollPosition;
    for (const MenuNode& child : _currentNode->Children) {
        if (++row <= 0) continue;
        // All input fields share the label "##input", so the row number is what keeps their ImGui
        // ids apart.
        ImGui::PushID(row);
        if (child.IsInputNode) {
            DrawInput(child, GetItemRect(0, row, 8, 1));
        } else if (DrawButton(child.Name, 0, row, 8)) {
            // The loop goes on after a press, so the remaining rows do not vanish for a frame.
            pressed = &child;
        }
        ImGui::PopID();
    }
    return pressed;
}

/// An empty field shows its own label as a hint, not as text: typed beside the label, a number would not read as one.
void DebugMenu::DrawInput(const MenuNode& node, const Rect& block) {
    // Typed text is stored under the node's name and outlives the menu's closing; two input nodes
    // of the same name would share it.
    std::string& text = _inputFields.GetOrAdd(node.Name, "");
    std::array<char, c_longestInput> buffer{};
    text.copy(buffer.data(), buffer.size() - 1);
    ImGui::SetCursorScreenPos({block.X, block.Y});
    ImGui::SetNextItemWidth(block.Width);
    // The padding makes the field as high as its block: a height of 80 with a font of 26 needs 27
    // above and below.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {8, std::max(0.f, (block.Height - ImGui::GetFontSize()) / 2)});
    if (ImGui::InputTextWithHint("##input", node.Name.c_str(), buffer.data(), buffer.size())) text = buffer.data();
    ImGui::PopStyleVar();
}

void DebugMenu::DrawScrollButtons() {
    // Ten children on six rows overflow by 4, which is also the furthest scroll position.
    const int overflow = int(_currentNode->Children.size()) - GetMaxItems();
    if (overflow <= 0) return;
    if (DrawButton("^", 8, 1)) _menuScrollPosition -= c_scrollStep;
    if (DrawButton("v", 8, GetMaxItems() - 1)) _menuScrollPosition += c_scrollStep;
    // A step may overshoot: with an overflow of 3, one step down gives 4 and is brought back to 3.
    _menuScrollPosition = std::clamp(_menuScrollPosition, 0, overflow);
}

void DebugMenu::DrawOutputPanel() {
    _outputUpdateTime -= Time::UnscaledDelta();
    // Listing and sorting the textures at every frame would be wasteful, so the text is kept for a
    // second. Unscaled time lets it refresh while the game is paused.
    if (_outputUpdateTime < 0) {
        _outputUpdateTime = c_outputInterval;
        _outputLogText = DescribeTextures();
    }
    // The text is half the size of the menu's, and no smaller than the normal size.
    const float scale = std::max(1.f, FontScale() / 2);
    ImVec4 colour = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    colour.w = 0.5f;
    ImGui::SetCursorScreenPos({80, 50});
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::BeginChild("Output", {600, float(Screen::Height()) - 100}, false,
                      ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoScrollbar);
    // A menu scale of 3 gives 1.5 here, so the factor is 0.5; at a menu scale of 1 it stays 1.
    ImGui::SetWindowFontScale(scale / FontScale());  // a child multiplies its parent's scale
    ImGui::TextUnformatted(_outputLogText.c_str());
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

void DebugMenu::Press(const MenuNode& node) {
    // The action comes first because it may switch the output panel, which SetCurrentNode then
    // takes into account. Display nodes are left out, since DrawMenu runs theirs.
    if (!node.IsDisplayNode) node.InvokeAction();
    // A plain node without children closes the menu once its action has run.
    node.IsDisplayNode || !node.Children.empty() ? SetCurrentNode(&node) : Close();
}

void DebugMenu::ToggleFPS() {
    const Handle<HUDFPS> overlay = HUDFPS::Instance();
    if (!overlay) return;
    overlay->SetEnabled(!overlay->IsEnabled());
    // The frame rate target is fixed while the reading is shown and returns to the initial one
    // when it is hidden.
    Host::SetTargetFrameRate(overlay->IsEnabled() ? c_measuredFrameRate : _initialFrameRate);
}

void DebugMenu::ToggleLogConsole() {
    _logConsole->SetActive(!_logConsole->IsActiveSelf());
}

void DebugMenu::ToggleResourceLogOutput() {
    _outputType = _outputType == OutputType::Textures ? OutputType::None : OutputType::Textures;
    // Used up by the next drawing, so the panel does not start with an old text.
    _outputUpdateTime = 0;
}

}  // namespace Velmora
