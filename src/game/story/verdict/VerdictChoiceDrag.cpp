/*
 * Follows a drag and tells the evaluation when it starts, and when it ends without a selection.
 * Init has to run before the first drag.
 */
#include "game/story/verdict/VerdictChoiceDrag.h"

#include "core/types/Describe.h"
#include "game/story/verdict/VerdictResultEvaluation.h"

namespace Velmora {

DESCRIBE(VerdictChoiceDrag) {
    type.Base<Component>();
}

void VerdictChoiceDrag::OnBeginDrag(const Engine::PointerEvent& event) {
    _verdictEval->SetInputStateChanged(true);
    // Setting both makes the distance start at 0.
    _startX = _currentX = event.Position.x;
}

void VerdictChoiceDrag::OnDrag(const Engine::PointerEvent& event) {
    _currentX = event.Position.x;
}

void VerdictChoiceDrag::OnEndDrag(const Engine::PointerEvent&) {
    if (!_verdictEval->CheckIfSelectionDone()) _verdictEval->SetInputStateChanged(false);
}

}  // namespace Velmora
