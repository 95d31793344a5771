#pragma once

#include "devtools/menu/MenuNode.h"
#include "engine/ui/DeveloperOverlay.h"

namespace Velmora {

/// Draws the menu on its parent object, and is enabled only while that is open.
class DebugMenuRenderer final : public Engine::DeveloperOverlay {
public:
    static void Describe(TypeBuilder<DebugMenuRenderer>& type);

    void OnGui() override;
};

/// The menu and the hot keys of a development build. While it is open it covers the game, which gets no presses.
class DebugMenu final : public Engine::Component {
public:
    static void Describe(TypeBuilder<DebugMenu>& type);

    /// Empty unless the build configuration has `ShowDebugMenu`.
    static Handle<DebugMenu> Instance();

    /// A block of the menu's grid, which is twelve cells wide. In pixels from the top left.
    static Engine::Rect GetItemRect(int cellX, int cellY, int cellWidth, int cellHeight);
    /// The rows that fit under the title.
    static int GetMaxItems();

    MenuNode& Root() { return _menuRoot; }
    /// The node whose children are shown; null while the menu is closed.
    const MenuNode* CurrentNode() const { return _currentNode; }

    void Open();
    void Close();
    void DrawMenu();

    void ToggleFPS();
    void ToggleLogConsole();

private:
    void OnCreate() override;
    void OnUpdate() override;

    void HandleAltKeys();
    void CreateMenuItems();
    void SetCurrentNode(const MenuNode* node);
    /// Returns the one that was pressed, if any.
    const MenuNode* DrawChildren() const;
    void DrawScrollButtons();
    void Press(const MenuNode& node);

    Handle<DebugMenuRenderer> _debugMenuRenderer;
    Handle<Engine::SceneObject> _logConsole;

    MenuNode _menuRoot;
    const MenuNode* _currentNode = nullptr;
    int _menuScrollPosition = 0;
    int _initialFrameRate = -1;
};

}  // namespace Velmora
