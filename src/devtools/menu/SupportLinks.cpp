// Where an agent of the customer-support service finds this player.

#include "core/text/Strings.h"
#include "devtools/menu/DebugMenu.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellSettings.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

// Empty when the game holds no token under the support service's key.
Optional<std::string> DebugMenu::GetSupportDeskToken() {
    const std::string* token = Game().ServiceTokens.Find(ShellSettings::Instance()->SupportServiceKey);
    return token ? Optional<std::string>(*token) : Optional<std::string>();
}

std::string DebugMenu::GetPlayerDashboardUrl() {
    // Trailing slashes are dropped so that the format's own slash stays single: "base//" becomes
    // "base", then "base/players/...".
    std::string dashboard = Kestrix::Sdk::BuildConfiguration::Active()->DashboardUrl();
    while (dashboard.ends_with('/')) dashboard.pop_back();
    // Without a token the address ends in a slash, so check for one before opening it.
    return Format("{0}/players/{1}/{2}", dashboard, ShellSettings::Instance()->SupportServiceKey,
                  GetSupportDeskToken().value_or(""));
}

}  // namespace Velmora
