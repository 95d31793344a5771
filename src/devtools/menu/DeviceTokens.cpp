// The devices that the menu offers to log in as. The game writes no such list: whoever keeps several test accounts on
// one device stores them as "USERID_" and "USERNAME_" with an index from 0.

#include "core/text/Strings.h"
#include "devtools/menu/DebugMenu.h"
#include "engine/platform/Preferences.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellPreferences.h"

namespace Velmora {
namespace {

using namespace Engine;

std::string UserId(int index) {
    return "USERID_" + ToText(index);
}

std::string UserName(int index) {
    return "USERNAME_" + ToText(index);
}

/// The token's ends are enough to tell the accounts apart without showing the credential.
std::string LabelOf(int index, const std::string& token, const std::string& current) {
    const std::string label =
        Format("{0} {1} {2}...{3}", index, Preferences::GetString(UserName(index)), Strings::Left(token, 6),
               token.substr(token.size() - std::min<size_t>(token.size(), 4)));
    return token == current ? label + " ***" : label;
}

}  // namespace

void DebugMenu::RefillDeviceTokenList() {
    _deviceTokenList->Clear();
    const std::string current = Preferences::GetString(ShellPreferences::DeviceToken);
    for (int index = 0; Preferences::HasKey(UserId(index)); ++index) {
        _deviceTokenList->Add(LabelOf(index, Preferences::GetString(UserId(index)), current),
                              Bind(this, [this](const std::string& label) {
                                  const std::string index = label.substr(0, label.find(' '));
                                  SelectDevice(Preferences::GetString("USERID_" + index));
                              }));
    }
    _deviceTokenList->Add("Clear device tokens", Bind(this, [this](const std::string&) { ClearDeviceTokens(); }));
}

void DebugMenu::SelectDevice(const std::string& token) {
    Preferences::SetString(ShellPreferences::DeviceToken, token);
    Preferences::Save();
    Game().Reload();
}

void DebugMenu::ClearDeviceTokens() {
    for (int index = 0; Preferences::HasKey(UserId(index)); ++index) {
        Preferences::DeleteKey(UserName(index));
        Preferences::DeleteKey(UserId(index));
    }
    Preferences::Save();
}

}  // namespace Velmora
