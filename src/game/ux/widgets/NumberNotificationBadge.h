#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Label;
}  // namespace Engine

namespace Velmora {

/// The count on a button, hidden at 0. `widgets/Badge` is one.
class NumberNotificationBadge final : public Engine::Component {
public:
    static void Describe(TypeBuilder<NumberNotificationBadge>& type);

    void Init(int32_t number);

private:
    Handle<Engine::SceneObject> _container;
    Handle<Engine::Label> _numberText;
};

}  // namespace Velmora
