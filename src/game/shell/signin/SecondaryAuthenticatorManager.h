#pragma once

#include "core/Core.h"
#include "model/Forward.h"
#include "pipeline/Protocol.h"

namespace Lumo::Sdk {
class CommandPipeline;
}

namespace Velmora {

/// Signs the device's user in with the platform, links that account to the player, and remembers across runs whether
/// the user wants this.
class SecondaryAuthenticatorManager final : public Object {
public:
    struct Link {
        /// Empty unless the account belongs to another player, whose record is then given.
        Guid RestoreToken;
        Shared<Model::Discovery::PlayerDataInfoDiscovery> PreviousPlayer;
    };

    static constexpr Lumo::Sdk::AccountType PlatformType = Lumo::Sdk::AccountType::GooglePlay;

    explicit SecondaryAuthenticatorManager(Shared<Lumo::Sdk::CommandPipeline> pipeline)
        : _pipeline(std::move(pipeline)) {}

    bool Authenticating = false;

    bool IsAuthenticated() const { return _authenticated; }
    bool CanAutoLogin() const;
    bool CanAskLogin() const;

    /// Calls back with nothing when the platform refuses, and never when the game service does.
    void Login(Action<const Optional<Link>&> onLogin);
    /// The platform itself stays signed in.
    void Logout();

    void ReportProgressOnAchievement(const std::string& achievementId);

private:
    void LinkAccount(const std::string& userId, Action<const Optional<Link>&> onLogin);

    Shared<Lumo::Sdk::CommandPipeline> _pipeline;
    bool _authenticated = false;
    /// Failed reports in a row.
    int _errorCount = 0;
};

}  // namespace Velmora
