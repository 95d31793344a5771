#include "core/Arithmetic.h"
#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"

namespace Velmora {

/// Makes a press become a drag after the same distance on the glass, however fine the screen's pixels are.
class DragThreshold final : public Engine::Component {
public:
    static void Describe(TypeBuilder<DragThreshold>& type);

private:
    void OnStart() override {
        const int pixels = RoundToInt(Engine::Screen::Dpi() / _referenceDPI * float(_referencePixelDragThreshold));
        Engine::Input::SetDragThreshold(float(pixels));
    }

    float _referenceDPI = 96;
    int _referencePixelDragThreshold = 10;
};

DESCRIBE(DragThreshold) {
    type.Base<Component>().FIELDS(_referenceDPI, _referencePixelDragThreshold);
}

}  // namespace Velmora
