/*
 * Lets the player choose between two saved games, each shown on a card, and reports the choice
 * through a callback. Initialize fills both cards and starts with nothing chosen. Each click
 * passes through Choose, which keeps the cards and the confirm button in step with the chosen
 * card, and confirming closes the popup and hands over the answer.
 */
#include "game/shell/signin/SaveFoundPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/GuildController.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/social/Discovery.h"

namespace Velmora {

namespace {

// The emptiness test has to come before the move, which may leave the text empty.
void ShowOrHide(Engine::Label& label, std::string text) {
    label.Owner().SetActive(!text.empty());
    label.SetText(std::move(text));
}

}  // namespace

DESCRIBE(SavedGameCard) {
    type.Base<Component>().REQUIRED_FIELDS(_button, _selected, _unselected, _playerName, _playerLevel, _guildName,
                                           _lastPlayed);
}

void SavedGameCard::Show(const Shared<Model::Discovery::PlayerDataInfoDiscovery>& player, bool withLastPlayed) {
    // Every label starts hidden, so a missing player, an unknown name or a guild not yet answered
    // shows no line, and nothing remains from an earlier call.
    for (const auto& label : {_playerName, _playerLevel, _guildName, _lastPlayed}) ShowOrHide(*label, "");
    if (!player) return;

    if (!player->PlayerName.empty())
        ShowOrHide(*_playerName, Texts().GetText("LOC_UI_SAVE_PLAYERNAME", player->PlayerName));
    ShowOrHide(*_playerLevel, Texts().GetText("LOC_UI_SAVE_PLAYERLEVEL", player->PlayerLevel));
    // A time of 0 counts as unknown and shows no line. Times are in milliseconds: a current time
    // of 7,200,000 and a last visit at 3,600,000 give 3,600,000, one hour ago.
    if (withLastPlayed && player->LastOnlineTime > 0) {
        const std::string ago =
            UXHelpers::DateTimeAgo(std::chrono::milliseconds(Game().Pipeline->Time() - player->LastOnlineTime), 0);
        ShowOrHide(*_lastPlayed, Texts().GetText("LOC_LAST_PLAYED", ago));
    }
    ShowGuild(player->GuildId);
}

// The guild's name comes through a callback, so its label stays hidden until a guild is found.
// Nothing is asked for a player without a guild.
void SavedGameCard::ShowGuild(Guid guildId) {
    if (!Game().GuildController || guildId.IsEmpty()) return;
    Game().GuildController->GetGuildInfoById(guildId, Bind(this, [this](const auto& guild, bool found) {
                                                 if (found)
                                                     ShowOrHide(*_guildName,
                                                                Texts().GetText("LOC_UI_SAVE_GUILDNAME", guild->Name));
                                             }));
}

// Exactly one of the three objects is active for any choice.
void SavedGameCard::SetChoice(Choice choice) {
    _button->SetActive(choice == Choice::Open);
    _selected->SetActive(choice == Choice::Chosen);
    _unselected->SetActive(choice == Choice::PassedOver);
}

DESCRIBE(SaveFoundPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_previousGame, _currentGame, _confirm)
        .HANDLERS(OnClickBack, OnClickPrevious, OnClickCurrent, OnClickConfirm);
}

void SaveFoundPopup::Initialize(const PlayerInfo& previousInfo, const PlayerInfo& currentInfo, Action<bool> onRestore) {
    _previousGame->Show(previousInfo, true);
    _currentGame->Show(currentInfo, false);
    _onRestore = std::move(onRestore);
    Choose(nullptr);
}

// A null card means no choice: both cards are open and the confirm button is hidden. With the
// previous game chosen, its card is Chosen, the current one is PassedOver, and the button appears.
void SaveFoundPopup::Choose(Handle<SavedGameCard> chosen) {
    using enum SavedGameCard::Choice;
    _chosen = chosen;
    for (const auto& card : {_previousGame, _currentGame})
        card->SetChoice(!chosen ? Open : card == chosen ? Chosen : PassedOver);
    _confirm->SetActive(bool(chosen));
}

void SaveFoundPopup::OnClickConfirm() {
    Close();
    // The confirm button is active only with a chosen card, so false here means the current game
    // and not a missing choice.
    _onRestore(_chosen == _previousGame);
}

}  // namespace Velmora
