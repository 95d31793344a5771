/*
 * Writes the text of `TextId` into a label once the provider has a language. Start, later enabling
 * and changes of language all meet in `Localize`, which writes at once or starts a routine that
 * looks again every half second.
 */
#include "client/ui/localization/UITextLocalizer.h"

#include "client/ui/localization/Localization.h"
#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Guarded.h"
#include "engine/ui/graphics/Label.h"

namespace Kestrix::Sdk::UX::Globalization {

using namespace Engine;

DESCRIBE(UITextLocalizer) {
    type.Base<Component>().REQUIRED_FIELDS(TextId).AnnotateMember(CheckedAs{"textKey"});
}

void UITextLocalizer::OnStart() {
    _started = true;
    Localization::Instance()->OnLanguageChanged.Add(this, &UITextLocalizer::OnLanguageChanged);
    Localize();
}

void UITextLocalizer::OnEnable() {
    // Before `OnStart` there is nothing to do, since that localizes by itself. Later enabling
    // refreshes the text.
    if (_started) Localize();
}

void UITextLocalizer::OnLanguageChanged(const std::string&) {
    Localize();
}

void UITextLocalizer::Localize() {
    if (Localization::Instance()->Ready()) return LocalizeText();
    StartRoutine(WaitForData());
}

// Asks for the instance anew on each turn, so a provider set during the wait is the one waited
// for.
Routine UITextLocalizer::WaitForData() {
    while (!Localization::Instance()->Ready()) co_await Seconds(0.5f);
    LocalizeText();
}

void UITextLocalizer::LocalizeText() {
    // One faulty text must not keep the other listeners from hearing of a change of language.
    Guarded([this] {
        // An object without a label is left as it is.
        if (const auto label = GetComponent<Label>()) label->SetText(Localization::Instance()->GetText(TextId));
    });
}

}  // namespace Kestrix::Sdk::UX::Globalization
