/*
 * Shows new guild chat messages on a few reused lines, fades the background behind them when
 * messages pause, and keeps a count on a badge. Init subscribes to the guild and cashier events; a
 * message that qualifies goes to Show, which fills the next line, moves the lines up and restarts
 * the background's timer. OnUpdate takes the background from waiting to fading to idle, while the
 * lines time themselves.
 */
#include "game/ux/hud/ChatTicker.h"

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "game/guilds/GuildController.h"
#include "game/shell/GameManager.h"
#include "game/social/chat/ChatPopup.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/ChatTickerLine.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/economy/CashierModel.h"
#include "model/social/Chat.h"

namespace Velmora {

DESCRIBE(TickerMotion) {
    type.FIELDS(Spacing, ScrollTime, ScrollCurve, FadeDelay, FadeTime, FadeCurve);
}

DESCRIBE(ChatTicker) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_lines, _bg, _chatNotificationBadge)
        .FIELDS(_motion, _bgFadeCurve)
        .HANDLERS(OnClickChat);
}

void ChatTicker::Init() {
    // Colour and alpha are read before the background is cleared, because Show brings them back.
    _bgColor = _bg->GetColor();
    _startAlpha = _bg->Alpha();
    _bg->SetColor({0, 0, 0, 0});
    for (const Handle<ChatTickerLine>& line : _lines) line->Owner().SetActive(false);

    const auto recount = [this](const auto&...) { UpdateBadge(); };
    if (const Handle<Guilds::GuildController> guilds = Game().GuildController) {
        guilds->Message.Add(this, [this, guilds](const Guilds::GuildController::ChatMessage& line) {
            // With a loaded sequence of 50, message 49 is history and stays off the ticker, while
            // 50 is shown.
            const bool isHistory = line.SequenceId < guilds->LoadedChatSequence();
            if (!isHistory && !line.Message->IsSystemMessage) Show(line);
        });
        guilds->MessagesRead.Add(this, recount);
        guilds->GuildStateChanged.Add(this, recount);
    }
    if (const auto& root = Game().VelmoraModel; root && root->Cashier) {
        root->Cashier->OnRewardGiven.Add(this, recount);
        root->Cashier->OnRewardConsumed.Add(this, recount);
    }
    UpdateBadge();
}

void ChatTicker::Show(const Guilds::GuildController::ChatMessage& message) {
    // Init comes before Move: it puts this line at row 0, and Move then takes it to row 1 as the
    // older lines go up one. Lines not yet used ignore Move.
    _lines[_currentLine]->Init(message, _motion);
    for (const Handle<ChatTickerLine>& line : _lines) line->Move();
    // With three lines the order is 0, 1, 2, 0, so the oldest gives way even if it is still
    // visible.
    _currentLine = (_currentLine + 1) % _lines.Count();
    UpdateBadge();

    _isFading = false;
    _isWaitingFade = true;
    // A line scrolls and then waits before it fades, so the background allows for both: 6.25
    // seconds by default. A message during the fade cancels it and starts the wait anew.
    _timer = _motion.FadeDelay + _motion.ScrollTime;
    _bgColor = _bgColor.WithAlpha(_startAlpha);
    _bg->SetColor(_bgColor);
}

void ChatTicker::OnUpdate() {
    if (!_isWaitingFade && !_isFading) return;
    if (_isFading) _bgColor = _bgColor.WithAlpha(_bgFadeCurve.Evaluate(_timer / _motion.FadeTime));
    _bg->SetColor(_bgColor);
    _timer -= Engine::Time::Delta();
    if (_timer >= 0) return;
    if (_isWaitingFade) {
        std::tie(_isWaitingFade, _isFading, _timer) = std::tuple(false, true, _motion.FadeTime);
    } else {
        _isFading = false;
        // Ends fully transparent, whatever value the curve gave last.
        _bgColor = _bgColor.WithAlpha(0);
        _bg->SetColor(_bgColor);
    }
}

void ChatTicker::UpdateBadge() {
    if (!Game().VelmoraModel) return;
    const auto guilds = Game().GuildController;
    // Unread messages count only in the Normal guild state; 3 of them and 2 unconsumed rewards
    // make 5 on the badge.
    const int unread = guilds && guilds->GuildState() == Guilds::GuildState::Normal ? guilds->NewChatMessageCount() : 0;
    _chatNotificationBadge->Init(unread + Game().VelmoraModel->Cashier->GetUnconsumedRewardEntries().Count());
}

void ChatTicker::OnClickChat() {
    ChatPopup::Open();
}

}  // namespace Velmora
