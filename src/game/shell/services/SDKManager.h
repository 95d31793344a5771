#pragma once

#include "runtime/SingletonBehaviour.h"

namespace Velmora {

/// The game's one door to the outside services: it starts them, hands them the push token, and tells each what it
/// should know about the player.
class SDKManager final : public Kestrix::Sdk::Core::SingletonBehaviour<SDKManager> {
public:
    static void Describe(TypeBuilder<SDKManager>& type);

    /// Also called at once when the token is known.
    void AddPushTokenListener(Action<const std::string&> listener);

    /// Passes on the id that the game service issued for the service with that key.
    void SetUserIdService(const std::string& id, const std::string& service);
    void SetUserName(const std::string& name);
    void SetLanguage(const std::string& code);

    void TutorialCompleted();
    void JoinedGuild(Guid guildId);
    void LeftGuild(Guid guildId);

private:
    void OnStart() override;
    Engine::Routine CoReadPushToken();
    void InitPushToken();

    std::string _pushToken;
    Event<const std::string&> _onPushTokenReceived;
};

}  // namespace Velmora
