#pragma once

#include "game/guilds/GuildController.h"
#include "game/ux/hud/ChatTicker.h"

namespace Velmora {

/// One line of the ticker, on its label: it enters from below, moves up with each newer one, and fades.
class ChatTickerLine final : public Engine::Component {
public:
    static void Describe(TypeBuilder<ChatTickerLine>& type);

    /// The text shows once the sender's record has arrived.
    void Init(const Guilds::GuildController::ChatMessage& message, const TickerMotion& motion);
    /// Nothing before the first `Init`.
    void Move();

private:
    enum class Phase { Idle, Scroll, Wait, Fade };

    void OnUpdate() override;

    TickerMotion _motion;
    /// Tells an answer about an earlier message from one about this.
    int _generation = 0;
    int _row = 0;
    Phase _phase = Phase::Idle;
    /// Seconds left in the phase.
    float _timer = 0;
};

}  // namespace Velmora
