#pragma once

#include "devtools/menu/DebugMenu.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/shell/ShellPreferences.h"
#include "runtime/BuildConfigurationManager.h"
#include "support/core/ScopedVariable.h"
#include "support/game/BattleScreenTest.h"

namespace Testing {

/// The game in its first street, started with the shipped development configuration.
class ToolTest : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        Kestrix::Sdk::BuildConfigurationManager::Instance().Load();
        Engine::Preferences::SetString(Velmora::ShellPreferences::FTUEChoice, "Skip");
        StartPastTutorial();
    }

    static Velmora::DebugMenu& Menu() { return *Velmora::DebugMenu::Instance(); }

    /// At a point of a developer overlay, in pixels from the top left.
    void Click(float x, float y) {
        const Engine::Vec2 point{x, float(Engine::Screen::Height()) - y};
        Ui.MoveTo(point, 2);
        Ui.TapAt(point);
        Headless.RunFrames(2);
    }

    void ClickCell(int x, int y) {
        const Engine::Rect cell = Velmora::DebugMenu::GetItemRect(x, y, 1, 1);
        Click(cell.X + cell.Width / 2, cell.Y + cell.Height / 2);
    }

    /// Opens the menu and presses its way along the path.
    void ChooseInMenu(const List<std::string>& path) {
        Ui.PressKey(Engine::Key::F12);
        for (const std::string& name : path) Press(name);
    }

    /// An entry of the menu's current node.
    static int RowOf(const std::string& name) {
        const auto& items = Menu().CurrentNode()->Children;
        const auto item = std::ranges::find(items, name, &Velmora::MenuNode::Name);
        if (item == items.end()) throw Exception("The menu shows no " + name);
        return 1 + int(std::distance(items.begin(), item));
    }

    void Press(const std::string& name) { ClickCell(0, RowOf(name)); }

    /// Into a field of the menu's current node, in place of what it holds.
    void TypeInto(const std::string& label, const std::string& text) {
        Press(label);
        Ui.PressKey(Engine::Key::A, {.Control = true});
        Engine::Input::Feed(Engine::KeyEvent{.Code = Engine::Key::Control});
        Engine::Input::Feed(Engine::TextEvent{text});
        Headless.RunFrames(2);
    }

    void PressWithAlt(Engine::Key key) {
        Engine::Input::Feed(Engine::KeyEvent{.Code = Engine::Key::Alt, .Pressed = true});
        Ui.PressKey(key, {.Alt = true});
        Engine::Input::Feed(Engine::KeyEvent{.Code = Engine::Key::Alt});
        Headless.RunFrame();
    }

    /// With the frame-rate overlay, which a build has only when its configuration shows it.
    static void ShowFrameRate(Kestrix::Sdk::BuildConfiguration& build) { build.ShowDebugFPS = true; }

private:
    ScopedVariable _configuration{"VELMORA_BUILD_CONFIGURATION", DEVELOPMENT_CONFIGURATION};
};

}  // namespace Testing
