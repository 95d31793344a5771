#pragma once

#include "runtime/SingletonBehaviour.h"

namespace Velmora {

/// Reports the milestones of a player to the attribution service, and each to the marketing service as well.
class ExternalAnalytics final : public Kestrix::Sdk::Core::SingletonBehaviour<ExternalAnalytics> {
public:
    static void Describe(TypeBuilder<ExternalAnalytics>& type);

    void StartTracking();
    /// The player's hashed id, which goes with everything sent from now on.
    void SetAttributionToken(const std::string& userId);

    void TutorialCompleted();
    void GameSaved();
    void LevelUp(int32_t level);
    void JoinedGuild();

private:
    /// The name is for the log; the service knows the event by its token.
    void SendEvent(const std::string& name, const std::string& token) const;

    std::string _hashedId;
};

}  // namespace Velmora
