#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Velmora {

class NumberNotificationBadge;

/// The chat button, with the latest lines of the guild's chat beside it. The application controller keeps the only one.
class ChatTicker final : public Engine::Component {
public:
    static void Describe(TypeBuilder<ChatTicker>& type);

    /// Once in each session.
    void Init();

private:
    void OnClickChat();
    void UpdateBadge();

    Handle<NumberNotificationBadge> _chatNotificationBadge;
};

}  // namespace Velmora
