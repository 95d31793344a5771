/*
 * Connects the guild code to the rest of the game: the shell interface is answered by forwarding
 * to the build configuration, the game's routine runner, the SDK manager and the popups. The class
 * stays private to its source, and callers get it only as the interface.
 */
#include "client/ui/localization/Localization.h"
#include "game/guilds/IShell.h"
#include "game/shell/GameManager.h"
#include "game/shell/services/SDKManager.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/NotificationPopup.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora::Guilds {
namespace {

class GameShell final : public IShell {
public:
    bool IsOffline() const override { return Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode; }
    void StartRoutine(Engine::Routine routine) override { Game().StartRoutine(std::move(routine)); }
    void JoinedGuild(Guid guildId) override { SDKManager::Instance()->JoinedGuild(guildId); }
    void LeftGuild(Guid guildId) override { SDKManager::Instance()->LeftGuild(guildId); }

    void ShowGuildFull() override {
        // The texts are looked up when the popup is initialised, not when the shell is made.
        OpenOnTop<NotificationPopup>([](NotificationPopup& popup) {
            const auto texts = Kestrix::Sdk::UX::Globalization::Localization::Instance();
            popup.Init(texts->GetText("LOC_UI_GUILD_ERROR_FULL_TITLE"),
                       texts->GetText("LOC_UI_GUILD_ERROR_FULL_MESSAGE"), texts->GetText("LOC_CLOSE"));
        });
    }
};

}  // namespace

// Gives a new shell on each call; as it holds no fields, one serves as well as another.
Shared<IShell> ApplicationShell() {
    return New<GameShell>();
}

}  // namespace Velmora::Guilds
