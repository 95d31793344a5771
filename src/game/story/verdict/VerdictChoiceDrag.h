#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Velmora {

class VerdictResultEvaluation;

/// On the widget over which the verdict is dragged, which does not move.
class VerdictChoiceDrag final : public Engine::Component, public Engine::IDragHandler {
public:
    static void Describe(TypeBuilder<VerdictChoiceDrag>& type);

    void Init(Handle<VerdictResultEvaluation> verdictEval) { _verdictEval = verdictEval; }

    /// In pixels; positive to the left.
    float GetHorizontalDistance() const { return _startX - _currentX; }

    void OnBeginDrag(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnEndDrag(const Engine::PointerEvent& event) override;

private:
    Handle<VerdictResultEvaluation> _verdictEval;
    float _startX = 0;
    float _currentX = 0;
};

}  // namespace Velmora
