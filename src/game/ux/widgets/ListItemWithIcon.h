#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
class Sprite;
}  // namespace Engine

namespace Velmora {

/// A line of text after an icon, if it has one. `widgets/ListItem` is one.
class ListItemWithIcon final : public Engine::Component {
public:
    static void Describe(TypeBuilder<ListItemWithIcon>& type);

    void Init(std::string text, Shared<Engine::Sprite> sprite);

private:
    Handle<Engine::Label> _descriptionText;
    Handle<Engine::Image> _image;
};

}  // namespace Velmora
