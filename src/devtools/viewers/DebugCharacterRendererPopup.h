#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
class Picture;
}  // namespace Engine

namespace Velmora {

class CharacterRotator;

/// Photographs every character from four sides, and saves contact sheets of eight among the screenshots.
class DebugCharacterRendererPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<DebugCharacterRendererPopup>& type);

    void OnOpen() override;

private:
    void SaveAll();
    Engine::Routine CoSaveAll();
    Engine::Routine LoadCharacter(std::string characterId);
    /// Fills the next band of the sheet, and writes the sheet when it is full or `last` is set.
    Engine::Routine TakeShots(std::string id, bool last);
    void WriteSheet();

    Handle<Engine::Label> _nameIdText;
    Handle<Engine::SceneObject> _characterVisualRoot;
    Handle<CharacterRotator> _characterRotator;
    /// A figure of a body type that is not named keeps its size.
    List<std::string> _bodyTypeNames;
    List<float> _bodyTypeScales;
    /// What is laid out to fill the photographed square of a screen 1080 pixels high.
    List<Handle<Engine::SceneObject>> _framed;
    Handle<Engine::SceneObject> _controls;

    /// The band that the next character fills, from the top.
    int32_t _currentRow = 0;
    int32_t _currentFile = 0;
    /// Made at the first shot, and kept: each full sheet overwrites every band of it.
    Shared<Engine::Picture> _collectTexture;
};

}  // namespace Velmora
