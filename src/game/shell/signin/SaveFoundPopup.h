#pragma once

#include "game/ux/AnimatedPopup.h"
#include "model/Forward.h"

namespace Engine {
class Label;
}

namespace Velmora {

/// One of the two games that the player chooses between.
class SavedGameCard final : public Engine::Component {
public:
    enum class Choice { Open, Chosen, PassedOver };

    static void Describe(TypeBuilder<SavedGameCard>& type);

    void Show(const Shared<Model::Discovery::PlayerDataInfoDiscovery>& player, bool withLastPlayed);
    void SetChoice(Choice choice);

private:
    void ShowGuild(Guid guildId);

    Handle<Engine::SceneObject> _button;
    Handle<Engine::SceneObject> _selected;
    Handle<Engine::SceneObject> _unselected;
    Handle<Engine::Label> _playerName;
    Handle<Engine::Label> _playerLevel;
    Handle<Engine::Label> _guildName;
    Handle<Engine::Label> _lastPlayed;
};

/// The platform's account belongs to another player: that game, or this one? There is no way out but to choose.
class SaveFoundPopup final : public AnimatedPopup {
public:
    using PlayerInfo = Shared<Model::Discovery::PlayerDataInfoDiscovery>;

    static void Describe(TypeBuilder<SaveFoundPopup>& type);

    /// `onRestore` receives true for the previous game.
    void Initialize(const PlayerInfo& previousInfo, const PlayerInfo& currentInfo, Action<bool> onRestore);

private:
    void OnClickBack() { Choose(nullptr); }
    void OnClickPrevious() { Choose(_previousGame); }
    void OnClickCurrent() { Choose(_currentGame); }
    void OnClickConfirm();
    void Choose(Handle<SavedGameCard> chosen);

    Handle<SavedGameCard> _previousGame;
    Handle<SavedGameCard> _currentGame;
    Handle<Engine::SceneObject> _confirm;
    Handle<SavedGameCard> _chosen;
    Action<bool> _onRestore;
};

}  // namespace Velmora
