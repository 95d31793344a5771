#include "game/guilds/IShell.h"
#include "game/shell/GameManager.h"
#include "game/shell/services/SDKManager.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora::Guilds {
namespace {

class GameShell final : public IShell {
public:
    bool IsOffline() const override { return Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode; }
    void StartRoutine(Engine::Routine routine) override { Game().StartRoutine(std::move(routine)); }
    void JoinedGuild(Guid guildId) override { SDKManager::Instance()->JoinedGuild(guildId); }
    void LeftGuild(Guid guildId) override { SDKManager::Instance()->LeftGuild(guildId); }

    void ShowGuildFull() override { LogManager::GetLogger<GameShell>().Warn("The guild is full"); }
};

}  // namespace

Shared<IShell> ApplicationShell() {
    return New<GameShell>();
}

}  // namespace Velmora::Guilds
