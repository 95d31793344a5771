/*
 * Finds the label beside it when created and fills it with the text for its key, then does so
 * again on each change of language. Without a label there is nothing to fill, so the component
 * destroys itself before it subscribes.
 */
#include "game/ux/texts/LocalizeString.h"

#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/ui/graphics/Label.h"
#include "game/ux/Localization.h"

namespace Velmora {

DESCRIBE(LocalizeString) {
    type.Base<Component>().FIELDS(LocalizationKey).AnnotateMember(Engine::CheckedAs{"textKey"});
}

void LocalizeString::OnCreate() {
    if (!GetComponent<Engine::Label>()) return Destroy();
    Texts().OnLocalizationLanguageChanged.Add(this, [this](const std::string&) { UpdateText(); });
    UpdateText();
}

void LocalizeString::UpdateText() const {
    const Handle<Engine::Label> label = GetComponent<Engine::Label>();
    // Until the texts are loaded the label keeps what it shows, so an early call does no harm but
    // has to be followed by another.
    if (label && Texts().LocalizationsLoaded()) label->SetText(Texts().GetText(LocalizationKey));
}

}  // namespace Velmora
