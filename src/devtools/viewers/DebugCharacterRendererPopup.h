#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
class Picture;
}  // namespace Engine

namespace Velmora {

/// Photographs every character from four sides, and saves contact sheets of eight among the screenshots.
class DebugCharacterRendererPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<DebugCharacterRendererPopup>& type);

    void OnOpen() override;

private:
    void SaveAll();
    Engine::Routine CoSaveAll();
    Engine::Routine LoadCharacter(std::string characterId);
    /// Fills the band of the sheet whose lower edge is at `y`.
    Engine::Routine TakeShots(std::string id, Shared<Engine::Picture> sheet, int y);

    Handle<Engine::Label> _nameIdText;
    Handle<Engine::SceneObject> _characterVisualRoot;
    /// What is laid out to fill the photographed square of a screen 1080 pixels high.
    List<Handle<Engine::SceneObject>> _framed;
    Handle<Engine::SceneObject> _controls;
    /// Others keep their size.
    OrderedMap<std::string, float> _bodyTypeScales;
};

}  // namespace Velmora
