#pragma once

#include "game/shell/startup/ContentLoader.h"

namespace Velmora {

class LoadingProgress;
class PresenceRefresher;
class SceneFlow;

/// Takes one session from logged in to ready to enter.
class LoadingSequence final : public Object {
public:
    LoadingSequence(GameManager& game, LoadingProgress& progress, SceneFlow& scenes, PresenceRefresher& presence)
        : _game(game), _progress(progress), _scenes(scenes), _presence(presence), _content(game) {}

    /// Whatever goes wrong in it reaches the player as an error notice.
    Engine::Routine LoadGame();

private:
    Engine::Routine RunSteps();
    void BeginLoadingLocalization();
    void OnLanguageChanged(const std::string& code);
    void SubscribeToPlatformInbox();
    void InitializeGameInbox();
    void InitializeGuild();
    Engine::Routine BeginSecondaryAuthentication();
    void LoadSocialMissions();
    void SetAudioSettings();

    GameManager& _game;
    LoadingProgress& _progress;
    SceneFlow& _scenes;
    PresenceRefresher& _presence;
    ContentLoader _content;
};

}  // namespace Velmora
