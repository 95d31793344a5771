/*
 * Shows a player's profile with guild, online state, statistics and characters. Init fills in at
 * once what the record holds, while guild and characters arrive through callbacks that first check
 * whether the same profile is still shown. The statistics come first, and the way to the roster
 * opens only when the characters have arrived. After that OnUpdate keeps the online state current,
 * and the switch button swaps the two views.
 */
#include "game/social/profile/PlayerInfoPopup.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Widget.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/LayoutGroups.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/social/guild/GuildInfoPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {

DESCRIBE(PlayerInfoPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_playerNameLabel, _levelLabel, _guildLabel, _guildTitleLabel, _onlineIndicator,
                         _onlineStatusText, _modelNumber, _rosterParent, _rosterHolder, _characterIconTemplate,
                         _characterRosterGrid)
        .REQUIRED_FIELDS(_rosterHighlights, _statsParent, _guildInfoButton, _rosterButton, _statsButton)
        .HANDLERS(OnButtonSwitchBetweenStatsAndRosterClick, OnButtonGuildInfoClick);
}

void PlayerInfoPopup::Init(Shared<Player> playerProfile) {
    _profile = std::move(playerProfile);
    const Player& player = *_profile;
    // Both switch buttons start hidden: the one to the roster returns with the characters, the one
    // to the statistics after a switch to the roster. This also resets a popup that last showed
    // another player's roster.
    for (const auto& object : {_rosterButton, _statsButton, _rosterParent}) object->SetActive(false);
    _statsParent->SetActive(true);

    _playerNameLabel->SetText(player.PlayerName);
    _levelLabel->SetText(Texts().GetText("LOC_UI_LEVEL_X", player.PlayerLevel));
    _modelNumber->SetText(player.SModelNo + player.SGender + player.SPhysical + player.SMental +
                          player.SThreeRandomNumbers + player.SOrtandDate);
    ShowGuild();
    UpdateOnlineStatus(IsOnline());
    ShowStatistics();

    // Clears the cards and highlights of a previous player, which would otherwise stay until the
    // answer comes. It has to precede the request, or an immediate answer would be wiped again.
    ShowRoster({});
    Game().PlayerInfoController->GetCharacters(
        player, Bind(this, [this, profile = _profile](const Characters& characters) {
            // The captured profile is the one asked about, the field the one shown now. They
            // differ once Init has run for somebody else, and a late answer must not put its
            // characters under the new name.
            if (profile != _profile) return;
            // If Init ran twice with the same profile, a second answer can come after the switch
            // to the roster; the button to the roster must then stay hidden.
            _rosterButton->SetActive(_statsParent->IsActiveSelf());
            _characterRosterGrid->SetCellSize(_characterIconTemplate->GetComponent<Engine::Widget>()->Size());
            ShowRoster(characters);
        }));
}

// Without a guild the label says so. With a guild but no controller it stays blank and the button
// is disabled. Otherwise it is blank until the answer arrives, and remains so if the guild is not
// found.
void PlayerInfoPopup::ShowGuild() {
    const bool hasGuild = !_profile->GuildId.IsEmpty();
    // With guilds switched off there is no controller to ask, nor a guild screen to open.
    const bool mayAsk = hasGuild && Game().GuildController;
    _guildInfoButton->GetComponent<Engine::Button>()->SetInteractable(mayAsk);
    _guildTitleLabel->Owner().SetActive(hasGuild);
    _guildTitleLabel->SetText({});
    _guildLabel->SetText(hasGuild ? "" : Texts().GetText("LOC_UI_GUILD_UNAFFILIATED"));
    if (!mayAsk) return;

    const auto onGuild = [this, profile = _profile](const Shared<Guilds::GuildDiscovery>& guild, bool found) {
        if (!found || profile != _profile) return;
        _guildLabel->SetText(guild->Name);
        // A player missing from the guild's rank list still gets the guild's name, but the title
        // stays empty.
        if (const Model::GuildRank* rank = guild->MemberRanks.Find(profile->PlayerId)) {
            _guildTitleLabel->SetText(Texts().GetGuildMemberRank(*rank) + ' ' + Texts().GetText("LOC_UI_OF"));
        }
    };
    Social::Controller().GetGuildInfoById(_profile->GuildId, Bind(this, onGuild));
}

void PlayerInfoPopup::ShowStatistics() {
    const Player& player = *_profile;
    // The first entry of each pair is the name of a child object of the statistics parent, so it
    // must match the scene and is not a text to translate.
    const std::pair<const char*, std::string> statistics[] = {
        {"CaseFilesCompleted", ToText(player.SCaseFiles)},
        {"EnemiesKilled", ToText(player.SEnemiesKilled)},
        {"FightsWon", ToText(player.SFightsWon)},
        {"BountyCollected", ToText(player.SBountyCollected)},
        {"AreasInvestigated", ToText(player.SAreasInvestigated)},
        {"HighValueTargetsWon", ToText(player.SHighValueTargetsWon)},
        {"HighValueTargetsAided", ToText(player.SHighValueTargetsAided)},
        {"UnderFireMissionsWon", ToText(player.SUnderFireMissionsWon)},
        {"UnderFireMissionsAided", ToText(player.SUnderFireMissionsAided)},
        {"MemoriesCollected", ToText(player.SMemoriesCollect)},
        {"SuspectsConvicted", ToText(player.SSuspectVerdicts)},
        {"SuspectsSaved", ToText(player.SSuspectSaves)},
        {"TimeSpentInGame", UXHelpers::FormatTime(player.STimeSpentGame)},
        {"TimeSpentInBattle", UXHelpers::FormatTime(player.STimeSpentBattle)},
        {"TimeSpentInChat", UXHelpers::FormatTime(player.STimeSpentChat)},
    };
    for (const auto& [name, value] : statistics) {
        const Handle<Engine::SceneObject> row = _statsParent->FindChild(name);
        const Handle<Engine::SceneObject> shown = row ? row->FindChild("Value") : nullptr;
        // A missing row, "Value" child or label is skipped silently, so a renamed object shows up
        // only as a figure that is never filled in.
        if (const auto label = shown ? shown->GetComponent<Engine::Label>() : nullptr) label->SetText(value);
    }
}

// All characters go into the grid, and the first ones also into the highlights, in the order
// given. With two characters and three highlights, the first two slots are filled and the third is
// hidden and not filled, as there is no character at its index.
void PlayerInfoPopup::ShowRoster(const Characters& characters) {
    const auto fill = [&](CharacterRosterItem& card, int i) {
        card.InitAsFriend(characters[i]->CharacterId, {}, 0, characters[i]->Level, characters[i]->Rarity, {});
    };
    _rosterHolder->DestroyChildren();
    for (int i = 0; i < characters.Count(); ++i) fill(*Instantiate(_characterIconTemplate, _rosterHolder.Get()), i);
    for (int i = 0; i < _rosterHighlights.Count(); ++i) {
        if (UXHelpers::SceneObjectSetActive(_rosterHighlights[i], characters.HasIndex(i)))
            fill(*_rosterHighlights[i], i);
    }
}

bool PlayerInfoPopup::IsOnline() const {
    // The window is the game's update interval, not the fixed limit that guild member rows use, so
    // the two screens may disagree briefly. With the clock at 1,000,000 and an interval of 60,000,
    // a last visit at 940,000 is still online and one at 939,999 is not.
    return _profile->LastOnlineTime >= Game().Pipeline->Time() - Game().OnlineUpdateInterval;
}

void PlayerInfoPopup::UpdateOnlineStatus(bool online) {
    // Remembered for OnUpdate, which compares against it to notice the next change.
    _currentOnlineStatus = online;
    _onlineIndicator->SetActive(online);
    // A player whose last visit was never recorded, as one that discovery did not find, has no absence to tell of
    // rather than one since 1970.
    if (!online && _profile->LastOnlineTime <= 0) return _onlineStatusText->SetText({});
    std::string text = Texts().GetText("LOC_UI_ONLINE");
    if (!online) {
        // Computed only when the state is written, so the age stays fixed while the player remains
        // offline.
        const std::chrono::milliseconds age(Game().Pipeline->Time() - _profile->LastOnlineTime);
        text += ' ' + UXHelpers::DateTimeAgo(age, 0);
    }
    _onlineStatusText->SetText(std::move(text));
}

void PlayerInfoPopup::OnUpdate() {
    // The profile is empty until Init has run. The labels are rewritten only when the state flips,
    // and the new state is then simply the opposite of the stored one.
    if (_profile && IsOnline() != _currentOnlineStatus) UpdateOnlineStatus(!_currentOnlineStatus);
}

void PlayerInfoPopup::OnButtonSwitchBetweenStatsAndRosterClick() {
    // The visibility of the statistics is the only record of the current view. It is read before
    // the loops because the second one changes it.
    const bool toRoster = _statsParent->IsActiveSelf();
    for (const auto& object : {_rosterParent, _statsButton}) object->SetActive(toRoster);
    for (const auto& object : {_statsParent, _rosterButton}) object->SetActive(!toRoster);
}

void PlayerInfoPopup::OnButtonGuildInfoClick() {
    // ShowGuild enables this button only for a player with a guild and while a guild controller
    // exists, so neither is checked again here.
    GuildInfoPopup::Open(_profile->GuildId);
    Close();
}

}  // namespace Velmora
