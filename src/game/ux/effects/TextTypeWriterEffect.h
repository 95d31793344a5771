#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

/// Reveals the label beside it a few characters at a time, to the sound of typing.
class TextTypeWriterEffect final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TextTypeWriterEffect>& type);

    void StartEffect(bool resetNumberVisibleCharacters, Action<> onEffectOverCallback = {});
    /// Shows everything. The callback follows at the next step.
    void SkipEffect();

private:
    void OnDisable() override { SetSounding(false); }
    Engine::Routine CoType(Action<> onOver);
    void SetSounding(bool sounding);

    float _pauseBetweenCharacters = 0.03f;
    int _numberCharactersPerBatch = 2;

    int _numberCharacters = 0;
    Engine::RoutineHandle _typing;
};

}  // namespace Velmora
