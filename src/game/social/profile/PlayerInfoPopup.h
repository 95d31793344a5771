/*
 * Declares a popup that is handed one player's record and presents it on two pages, with a button
 * to switch between them and another for the player's guild. The record is held as a shared
 * pointer next to the handles of the scene objects that display it.
 */
#pragma once

#include "game/ux/AnimatedPopup.h"
#include "model/social/Discovery.h"

namespace Engine {
// Forward declarations are enough while the header only holds handles to these types; a source
// file that calls their methods needs the full headers.
class Grid;
class Label;
}  // namespace Engine

namespace Velmora {

class CharacterRosterItem;

/// A player's whole public record: statistics on one page, characters on the other.
class PlayerInfoPopup final : public AnimatedPopup {
public:
    using Player = Model::Discovery::PlayerDataInfoDiscovery;

    static void Describe(TypeBuilder<PlayerInfoPopup>& type);

    // The mini card passes its own shared record here, so both popups can refer to one object
    // instead of copies.
    void Init(Shared<Player> playerProfile);

private:
    using Characters = List<Shared<Model::Discovery::PlayerCharacterDiscovery>>;

    void ShowGuild();
    void ShowStatistics();
    void ShowRoster(const Characters& characters);
    bool IsOnline() const;
    void UpdateOnlineStatus(bool online);
    void OnUpdate() override;
    void OnButtonSwitchBetweenStatsAndRosterClick();
    void OnButtonGuildInfoClick();

    Handle<Engine::Label> _playerNameLabel;
    Handle<Engine::Label> _levelLabel;
    Handle<Engine::Label> _guildLabel;
    Handle<Engine::Label> _guildTitleLabel;
    Handle<Engine::SceneObject> _onlineIndicator;
    Handle<Engine::Label> _onlineStatusText;
    Handle<Engine::Label> _modelNumber;
    Handle<Engine::SceneObject> _rosterParent;
    Handle<Engine::SceneObject> _rosterHolder;
    Handle<CharacterRosterItem> _characterIconTemplate;
    /// Its cell is the card's size.
    Handle<Engine::Grid> _characterRosterGrid;
    List<Handle<CharacterRosterItem>> _rosterHighlights;
    /// Holds a `kit/Stat` named after each statistic.
    Handle<Engine::SceneObject> _statsParent;
    Handle<Engine::SceneObject> _guildInfoButton;
    Handle<Engine::SceneObject> _rosterButton;
    Handle<Engine::SceneObject> _statsButton;

    Shared<Player> _profile;
    // Starts as false, before Init has been given a record.
    bool _currentOnlineStatus = false;
};

}  // namespace Velmora
