// The shorthand elements of the scene format. Each attribute goes to the first listed component that knows it; the
// optional components appear only when one of theirs is given. assets/ui/Base.theme holds the elements' defaults.
#include "engine/assets/markup/Vocabulary.h"

namespace Engine {
namespace {

const std::vector<std::string> c_backdrop{"Image", "Mask", "WidgetGroup", "AspectFitter"};

const SceneElement c_elements[] = {
    {"Canvas", {"Widget", "Canvas", "CanvasScaler", "Raycaster"}, {"WidgetGroup"}},
    {"Panel", {"Widget"}, c_backdrop},
    {"Space", {"Widget"}},
    {"Row", {"Widget", "Row"}, c_backdrop},
    {"Column", {"Widget", "Column"}, c_backdrop},
    {"Grid", {"Widget", "Grid"}, c_backdrop},
    {"Scroll", {"Widget", "ScrollView"}, c_backdrop},
    {"Image", {"Widget", "Image"}, {"Mask", "WidgetGroup", "AspectFitter"}},
    {"Icon", {"Widget", "Image"}, {"WidgetGroup"}},
    {"RawImage", {"Widget", "RawImage"}, {"WidgetGroup", "AspectFitter"}},
    {"Label", {"Widget", "Label"}, {"WidgetGroup"}},
    {"Button", {"Widget", "Image", "Button"}, {"Label", "Mask", "WidgetGroup"}},
};

}  // namespace
}  // namespace Engine
