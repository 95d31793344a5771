#pragma once

#include "core/Guid.h"
#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Velmora::Model {
class ChatSharedMessage;
}  // namespace Velmora::Model

namespace Velmora {

class ChatTickerLine;
class NumberNotificationBadge;

/// When the ticker's lines scroll and fade.
struct TickerMotion {
    static void Describe(TypeBuilder<TickerMotion>& type);

    /// 1 until the wait after a scroll is over, then falling to 0.
    float AlphaAfter(float seconds) const;

    float Spacing = 36;
    float ScrollTime = 0.25f;
    Engine::Curve ScrollCurve;
    float FadeDelay = 6;
    float FadeTime = 1;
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
    void Show(Guid senderId, const Model::ChatSharedMessage& message);
    void UpdateBadge();

    /// Used in turn.
    List<Handle<ChatTickerLine>> _lines;
    TickerMotion _motion;
    Handle<Engine::Image> _bg;
    Handle<NumberNotificationBadge> _chatNotificationBadge;

    int _currentLine = 0;
    float _startAlpha = 1;
    Optional<float> _secondsSinceMessage;
};

}  // namespace Velmora
