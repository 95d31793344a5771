#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"
#include "engine/scene/Maths.h"
#include "game/guilds/GuildController.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Velmora {

class ChatTickerLine;
class NumberNotificationBadge;

/// When the ticker's lines scroll and fade.
struct TickerMotion {
    static void Describe(TypeBuilder<TickerMotion>& type);

    float Spacing = 36;
    float ScrollTime = 0.25f;
    Engine::Curve ScrollCurve;
    float FadeDelay = 6;
    float FadeTime = 1;
    /// Of the part of the fade that is left, from 1 to 0.
    Engine::Curve FadeCurve;
};

/// The chat button, with the latest lines of the guild's chat beside it. The application controller keeps the only one.
class ChatTicker final : public Engine::Component {
public:
    static void Describe(TypeBuilder<ChatTicker>& type);

    /// Once in each session.
    void Init();

private:
    void OnUpdate() override;
    void OnClickChat();
    void Show(const Guilds::GuildController::ChatMessage& message);
    void UpdateBadge();

    /// Used in turn.
    List<Handle<ChatTickerLine>> _lines;
    TickerMotion _motion;
    /// The background's alpha over the part of its fade that is left, from 1 to 0.
    Engine::Curve _bgFadeCurve;
    Handle<Engine::Image> _bg;
    Handle<NumberNotificationBadge> _chatNotificationBadge;

    int _currentLine = 0;
    Engine::Color _bgColor;
    float _startAlpha = 1;
    /// Seconds left of the wait or of the fade.
    float _timer = 0;
    bool _isWaitingFade = false;
    bool _isFading = false;
};

}  // namespace Velmora
