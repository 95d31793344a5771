#include "game/ux/hud/ChatTickerLine.h"

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "engine/text/RichText.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(ChatTickerLine) {
    type.Base<Component>();
}

void ChatTickerLine::Init(Guid senderId, const std::string& message, const TickerMotion& motion) {
    _motion = motion;
    _row = 0;
    Owner().SetActive(true);
    GetComponent<Label>()->SetText({});

    const auto show = [=, this, generation = ++_generation](const Shared<PlayerDataInfoDiscovery>& sender) {
        if (!sender || generation != _generation) return;
        GetComponent<Label>()->SetText(
            Format(R"(<indent=4%><b><color="white"><link="Player_{0}">{1}</link></b></color></indent> {2})", senderId,
                   EscapeRichText(sender->PlayerName), EscapeRichText(message)));
    };
    Game().PlayerInfoController->GetPlayerInfo(senderId.ToString(), Bind(this, show));
}

/// A line still scrolling goes on from the row it was heading for, not from where it had got to, so that lines stay a
/// row apart however fast messages come.
void ChatTickerLine::Move() {
    ++_row;
    _secondsSinceMove = 0;
}

void ChatTickerLine::OnUpdate() {
    if (_generation == 0) return;
    _secondsSinceMove += Time::Delta();
    const float scrolled = _motion.ScrollCurve.Evaluate(InverseLerp(0, _motion.ScrollTime, _secondsSinceMove));
    const Handle<Label> label = GetComponent<Label>();
    label->GetWidget().SetOffset({0, (float(_row - 2) + scrolled) * _motion.Spacing});
    // A line that has faded stays, unseen, so that the next message brings it back as it moves up.
    label->SetAlpha(_motion.AlphaAfter(_secondsSinceMove));
}

}  // namespace Velmora
