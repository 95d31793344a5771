/*
 * Ties a part to the widget on its object while it is enabled and passes its invalidations on to
 * that widget; while the part is disabled they do nothing.
 */
#include "engine/ui/WidgetPart.h"

#include "core/types/Describe.h"

namespace Engine {

DESCRIBE(WidgetPart) {
    type.Base<Component>().Abstract();
}

Widget& WidgetPart::GetWidget() const {
    return _widget ? *_widget : *Owner().GetOrAddComponent<Widget>();
}

void WidgetPart::OnEnable() {
    _widget = Owner().GetOrAddComponent<Widget>();
    _widget->CollectParts();
}

void WidgetPart::OnDisable() {
    // The handle is cleared only after this call, which still needs it.
    if (_widget) _widget->CollectParts(this);
    _widget = {};
}

void WidgetPart::InvalidateLayout() {
    if (_widget) _widget->InvalidateLayout();
}

void WidgetPart::InvalidatePicture() {
    if (_widget) _widget->InvalidatePicture();
}

}  // namespace Engine
