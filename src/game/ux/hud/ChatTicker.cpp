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

float TickerMotion::AlphaAfter(float seconds) const {
    const float fadeStart = ScrollTime + FadeDelay;
    return FadeCurve.Evaluate(1 - Engine::InverseLerp(fadeStart, fadeStart + FadeTime, seconds));
}

DESCRIBE(ChatTicker) {
    type.Base<Component>().REQUIRED_FIELDS(_lines, _bg, _chatNotificationBadge).FIELDS(_motion).HANDLERS(OnClickChat);
}

void ChatTicker::Init() {
    _startAlpha = _bg->Alpha();
    _bg->SetAlpha(0);
    for (const Handle<ChatTickerLine>& line : _lines) line->Owner().SetActive(false);

    const auto recount = [this](const auto&...) { UpdateBadge(); };
    if (const Handle<Guilds::GuildController> guilds = Game().GuildController) {
        guilds->Message.Add(this, [this, guilds](const Guilds::GuildController::ChatMessage& line) {
            const bool isHistory = line.SequenceId < guilds->LoadedChatSequence();
            if (!isHistory && !line.Message->IsSystemMessage) Show(line.SenderId, *line.Message);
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

void ChatTicker::Show(Guid senderId, const Model::ChatSharedMessage& message) {
    _lines[_currentLine]->Init(senderId, message.Message, _motion);
    _currentLine = (_currentLine + 1) % _lines.Count();
    for (const Handle<ChatTickerLine>& line : _lines) line->Move();
    _secondsSinceMessage = 0;
    UpdateBadge();
}

void ChatTicker::OnUpdate() {
    if (!_secondsSinceMessage) return;
    *_secondsSinceMessage += Engine::Time::Delta();
    _bg->SetAlpha(_startAlpha * _motion.AlphaAfter(*_secondsSinceMessage));
}

void ChatTicker::UpdateBadge() {
    if (!Game().VelmoraModel) return;
    const auto guilds = Game().GuildController;
    const int unread = guilds && guilds->GuildState() == Guilds::GuildState::Normal ? guilds->NewChatMessageCount() : 0;
    _chatNotificationBadge->Init(unread + Game().VelmoraModel->Cashier->GetUnconsumedRewardEntries().Count());
}

void ChatTicker::OnClickChat() {
    ChatPopup::Open();
}

}  // namespace Velmora
