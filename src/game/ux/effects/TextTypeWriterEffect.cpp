/*
 * Reveals a label's text in batches with a pause after each, playing a sound meanwhile, and then
 * calls back. StartEffect measures the text and starts CoType in place of a run still under way.
 * Progress lives in the label's own visible count, so SkipEffect merely raises that count, and
 * CoType finishes when it next checks it.
 */
#include "game/ux/effects/TextTypeWriterEffect.h"

#include "client/media/audio/AudioEventManager.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/ui/graphics/Label.h"

namespace Velmora {
namespace {

using namespace Engine;

constexpr const char* c_audioEffectId = "SFX_GeneralFX_CaseFileFlow_DataScrollLoop";

}  // namespace

DESCRIBE(TextTypeWriterEffect) {
    type.Base<Component>().FIELDS(_pauseBetweenCharacters, _numberCharactersPerBatch);
}

void TextTypeWriterEffect::StartEffect(bool resetNumberVisibleCharacters, Action<> onEffectOverCallback) {
    const Handle<Label> label = GetComponent<Label>();
    if (!label) return;
    if (resetNumberVisibleCharacters) label->SetVisibleCharacters(0);
    // Measured once, in UTF-16 units; text set later needs another StartEffect to be counted.
    _numberCharacters = int(Strings::ToUtf16(label->Text()).size());
    // Stopped before the new run starts, or both would advance the same label.
    _typing.Stop();
    // A routine that is over at once may have started the next one from its callback.
    if (const RoutineHandle typing = StartRoutine(CoType(std::move(onEffectOverCallback))); typing.IsRunning()) {
        _typing = typing;
    }
}

void TextTypeWriterEffect::SkipEffect() {
    SetSounding(false);
    if (const Handle<Label> label = GetComponent<Label>()) label->SetVisibleCharacters(_numberCharacters);
}

Routine TextTypeWriterEffect::CoType(Action<> onOver) {
    const Handle<Label> label = GetComponent<Label>();
    SetSounding(true);
    while (label && label->VisibleCharacters() < _numberCharacters) {
        // May pass the total: 5 characters in batches of 2 go 2, 4, 6, and the loop ends there.
        label->SetVisibleCharacters(label->VisibleCharacters() + _numberCharactersPerBatch);
        co_await Seconds(_pauseBetweenCharacters);
    }
    // Reached too when the label is gone after a pause, so the sound still stops.
    SetSounding(false);
    if (onOver) onOver();
}

void TextTypeWriterEffect::SetSounding(bool sounding) {
    const auto sounds = Kestrix::Sdk::Audio::AudioEventManager::Instance();
    if (!sounds) return;
    if (sounding) {
        sounds->PlayEvent(c_audioEffectId);
    } else {
        sounds->StopEvent(c_audioEffectId, false);
    }
}

}  // namespace Velmora
