#pragma once

#include <memory>

#include "engine/routines/Wait.h"

namespace Velmora {

/// A callback that a routine can wait for. Copies are one signal, so it may be called after the routine has gone.
///
///     const Signal consumed;
///     Game().ConsumeReward(id, consumed);
///     co_await consumed.Called();
class Signal {
public:
    void operator()(const auto&...) const { *_wasCalled = true; }

    bool WasCalled() const { return *_wasCalled; }

    Engine::Wait Called() const {
        return Engine::Until([wasCalled = _wasCalled] { return *wasCalled; });
    }

private:
    std::shared_ptr<bool> _wasCalled = std::make_shared<bool>(false);
};

}  // namespace Velmora
