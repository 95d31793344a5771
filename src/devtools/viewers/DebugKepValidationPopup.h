#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Velmora {

/// Lists the rows of any table that the running game has loaded.
class DebugKepValidationPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<DebugKepValidationPopup>& type);

    void OnOpen() override;

private:
    void ShowSheet(const std::string& path);

    Handle<Engine::Button> _kepButtonTemplate;
    Handle<Engine::SceneObject> _buttonHolder;
    Handle<Engine::Label> _title;
    Handle<Engine::Label> _body;
};

}  // namespace Velmora
