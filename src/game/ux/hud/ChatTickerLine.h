#pragma once

#include "game/ux/hud/ChatTicker.h"

namespace Velmora {

/// One line of the ticker, on its label: it enters from below, moves up with each newer one, and fades.
class ChatTickerLine final : public Engine::Component {
public:
    static void Describe(TypeBuilder<ChatTickerLine>& type);

    /// The text shows once the sender's name is known.
    void Init(Guid senderId, const std::string& message, const TickerMotion& motion);
    void Move();

private:
    void OnUpdate() override;

    TickerMotion _motion;
    /// Tells an answer about an earlier message from one about this.
    int _generation = 0;
    int _row = 0;
    float _secondsSinceMove = 0;
};

}  // namespace Velmora
