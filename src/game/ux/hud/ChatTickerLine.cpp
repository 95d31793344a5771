#include "game/ux/hud/ChatTickerLine.h"

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "engine/text/RichText.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "model/social/Chat.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(ChatTickerLine) {
    type.Base<Component>();
}

void ChatTickerLine::Init(const Guilds::GuildController::ChatMessage& message, const TickerMotion& motion) {
    _motion = motion;
    _row = 0;
    _phase = Phase::Idle;
    Owner().SetActive(true);
    // Where its first scroll starts, a row below the newest line; the message may come after this frame's update.
    GetComponent<Label>()->GetWidget().SetOffset({0, -_motion.Spacing});
    GetComponent<Label>()->SetText({});

    // The line is reused for a later message while the record for this one may still be on its way. A fresh record
    // that comes back blank (offline, or a sender whom discovery does not know) keeps the name that the cache gave.
    const auto show = [this, text = message.Message->Message,
                       generation = ++_generation](const Shared<PlayerDataInfoDiscovery>& sender) {
        if (generation != _generation) return;
        if (sender->PlayerName.empty() && !GetComponent<Label>()->Text().empty()) return;
        GetComponent<Label>()->SetText(
            Format(R"(<indent=4%><b><color="white"><link="Player_{0}">{1}</link></b></color></indent> {2})",
                   sender->PlayerId, EscapeRichText(sender->PlayerName), EscapeRichText(text)));
    };
    Game().PlayerInfoController->GetPlayerInfo(message.SenderId.ToString(), Bind(this, show));
}

/// A line still scrolling goes on from the row it was heading for, not from where it had got to, so that lines stay a
/// row apart however fast messages come.
void ChatTickerLine::Move() {
    if (_generation == 0) return;
    ++_row;
    GetComponent<Label>()->SetAlpha(1);
    _timer = _motion.ScrollTime;
    _phase = Phase::Scroll;
}

void ChatTickerLine::OnUpdate() {
    if (_phase == Phase::Idle) return;
    const Handle<Label> label = GetComponent<Label>();
    // What a frame shows is set before its time is taken off.
    if (_phase == Phase::Scroll) {
        const float scrolled = _motion.ScrollCurve.Evaluate(1 - _timer / _motion.ScrollTime);
        label->GetWidget().SetOffset({0, (float(_row - 2) + scrolled) * _motion.Spacing});
    } else if (_phase == Phase::Fade) {
        label->SetAlpha(_motion.FadeCurve.Evaluate(_timer / _motion.FadeTime));
    }
    _timer -= Time::Delta();
    if (_timer >= 0) return;
    switch (_phase) {
        case Phase::Scroll: std::tie(_phase, _timer) = std::pair(Phase::Wait, _motion.FadeDelay); return;
        case Phase::Wait: std::tie(_phase, _timer) = std::pair(Phase::Fade, _motion.FadeTime); return;
        default:
            // A line that has faded stays, unseen, so that the next message brings it back as it moves up.
            _phase = Phase::Idle;
            label->SetAlpha(0);
    }
}

}  // namespace Velmora
