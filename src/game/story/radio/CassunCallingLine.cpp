/*
 * Fills one line of the call on the side of whichever speaker talks, and types it out there.
 * UpdateVisuals has to come first, because SetAsOldLine and SkipAnimation act on the side that it
 * chose.
 */
#include "game/story/radio/CassunCallingLine.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/story/Portraits.h"
#include "game/ux/effects/TextTypeWriterEffect.h"

namespace Velmora {

DESCRIBE(CassunCallingLine::Speaker) {
    type.REQUIRED_FIELDS(Container, Label, WriterEffect).FIELDS(NewTextColor, OldTextColor);
}

DESCRIBE(CassunCallingLine) {
    type.Base<Component>().FIELDS(_cassun, _temlow).REQUIRED_FIELDS(_temlowPortrait);
}

void CassunCallingLine::UpdateVisuals(std::string text, bool isTemlowTalking, Action<> onShowEffectCompleted) {
    _isTemlowTalking = isTemlowTalking;
    _cassun.Container->SetActive(!isTemlowTalking);
    _temlow.Container->SetActive(isTemlowTalking);
    if (isTemlowTalking) ShowSpeakerPortrait(_temlowPortrait, c_playerCharacterId);

    // Taken after the flag has been set, since Talking() chooses by it. Taken earlier, a reused
    // line would write into the container that was just hidden.
    const Speaker& speaker = Talking();
    speaker.Label->SetText(std::move(text));
    speaker.Label->SetColor(speaker.NewTextColor);
    speaker.WriterEffect->StartEffect(true, std::move(onShowEffectCompleted));
}

void CassunCallingLine::SetAsOldLine() const {
    Talking().Label->SetColor(Talking().OldTextColor);
}

void CassunCallingLine::SkipAnimation() const {
    Talking().WriterEffect->SkipEffect();
}

}  // namespace Velmora
