#pragma once

#include "devtools/menu/MenuNode.h"
#include "engine/ui/DeveloperOverlay.h"
#include "model/content/CharacterTables.h"

namespace Velmora {

class DebugMenu;

/// Draws the menu on its parent object, and is enabled only while that is open or shows its output panel.
class DebugMenuRenderer final : public Engine::DeveloperOverlay {
public:
    static void Describe(TypeBuilder<DebugMenuRenderer>& type);

    void OnGui() override;
};

/// The menu and the hot keys of a development build. While it is open it covers the game, which gets no presses.
class DebugMenu final : public Engine::Component {
public:
    /// What the output panel shows, over the game, after the menu has closed.
    enum class OutputType : int32_t { None, Textures };

    static void Describe(TypeBuilder<DebugMenu>& type);

    /// Empty unless the build configuration has `ShowDebugMenu`.
    static Handle<DebugMenu> Instance();

    /// A block of the menu's grid, which is twelve cells wide. In pixels from the top left.
    static Engine::Rect GetItemRect(int cellX, int cellY, int cellWidth, int cellHeight);
    /// The rows that fit under the title.
    static int GetMaxItems();
    // For the content of display nodes, on the grid of the menu.
    static bool DrawButton(const std::string& text, int cellX, int cellY, int cellWidth = 1);
    static void DrawLabel(const std::string& text, int cellX, int cellY);

    /// The display name of this device's model, or the model's own text when the table does not know it.
    static std::string GetDeviceModel();
    /// The customer-support service's token for this player; none before the service has issued one.
    static Optional<std::string> GetSupportDeskToken();
    /// The player's page on the support dashboard.
    static std::string GetPlayerDashboardUrl();

    MenuNode& Root() { return _menuRoot; }
    /// The node whose children are shown; null while the menu is closed.
    const MenuNode* CurrentNode() const { return _currentNode; }
    OutputType Output() const { return _outputType; }

    void Open();
    void Close();
    void DrawMenu();

    void ToggleFPS();
    void ToggleLogConsole();
    void ToggleResourceLogOutput();
    void ResetResourceLogOutput() { _outputType = OutputType::None; }

    /// Logs in as the device with that token: the game starts again.
    void SelectDevice(const std::string& token);
    /// Forgets the devices listed under "Devices".
    void ClearDeviceTokens();

    // The numbers typed into the input nodes, as typed: what a cheat accepts is for its command to say. A field that
    // holds no number gives the default.

    /// 1 by default.
    void GetLevelAndRarity(int32_t& rarity, int32_t& level) const;
    /// None by default.
    Optional<int32_t> GetEnergyAmount() const;
    /// None by default.
    Optional<int32_t> GetLevelAmount() const;
    /// 1 by default.
    int32_t GetGachaCharacterRarity() const;

private:
    void OnCreate() override;
    void OnUpdate() override;

    void HandleAltKeys();
    void SaveScreenshot() const;

    void CreateMenuItems();
    void CreateContentItems();
    void RefillDeviceTokenList();

    void SetCurrentNode(const MenuNode* node);
    /// Returns the one that was pressed, if any.
    const MenuNode* DrawChildren();
    void DrawInput(const MenuNode& node, const Engine::Rect& block);
    void DrawScrollButtons();
    void DrawOutputPanel();
    void Press(const MenuNode& node);
    Optional<int32_t> ReadNumber(const std::string& label) const;

    Handle<DebugMenuRenderer> _debugMenuRenderer;
    Handle<Engine::SceneObject> _logConsole;

    MenuNode _menuRoot;
    MenuNode* _deviceTokenList = nullptr;
    MenuNode* _characterList = nullptr;
    MenuNode* _gachaList = nullptr;
    std::string _outputLogText;
    const MenuNode* _currentNode = nullptr;
    int _menuScrollPosition = 0;
    float _outputUpdateTime = 0;
    OrderedMap<std::string, std::string> _inputFields;
    int _initialFrameRate = -1;
    Shared<Model::CharactersList> _allActiveCharacters;
    OutputType _outputType = OutputType::None;
};

ENUM_NAMES(DebugMenu::OutputType, None, Textures);

}  // namespace Velmora
