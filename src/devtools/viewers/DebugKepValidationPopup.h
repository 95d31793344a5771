#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Velmora::Model {
class IKepItem;
}

namespace Velmora {

/// Lists the rows of any table that the running game has loaded, a button for each table.
class DebugKepValidationPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<DebugKepValidationPopup>& type);

    /// Builds the buttons at the first opening; later openings still show the last table.
    void OnOpen() override;

private:
    /// Shows the table at that position of the buttons.
    void KepButton(int32_t sheetIndex);
    void AddRow(const Model::IKepItem& row);
    void OnClickClose();

    Handle<Engine::Button> _kepButtonTemplate;
    Handle<Engine::SceneObject> _buttonHolder;
    Handle<Engine::Label> _title;
    Handle<Engine::Label> _body;
    bool _buttonsInitialized = false;
    /// The tables' paths, in the order of their loading groups.
    List<std::string> _kepsToLoad;
};

}  // namespace Velmora
