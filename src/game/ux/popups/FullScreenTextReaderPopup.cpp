/*
 * Chooses a title and a text by the stored type and puts the text into one of two labels that
 * share a scroll view. The type is read only in OnOpen, so Init has to come before it.
 */
#include "game/ux/popups/FullScreenTextReaderPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Label.h"
#include "game/ux/Localization.h"

namespace Velmora {

DESCRIBE(FullScreenTextReaderPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_title, _description, _descriptionCredits, _scrollRect);
}

void FullScreenTextReaderPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    switch (_type) {
        using enum FullScreenTextReaderPopupType;
        case TermsOfService: return Show("LOC_TERMS_SERVICE_TITLE", "LOC_TERMS_SERVICE_TEXT", _description);
        case PrivacyPolicy: return Show("LOC_PRIVACY_POLICY_TITLE", "LOC_PRIVACY_POLICY_TEXT", _description);
        // Credits, and any value outside the enum, end here.
        default: return Show("LOC_CREDITS_TITLE", "LOC_CREDITS_TEXT", _descriptionCredits);
    }
}

void FullScreenTextReaderPopup::Show(std::string_view titleKey, std::string_view textKey,
                                     const Handle<Engine::Label>& label) {
    _title->SetText(Texts().GetText(titleKey));
    label->SetText(Texts().GetText(textKey));
    // Hides the label that was not filled, which may still hold an earlier text.
    _description->Owner().SetActive(label == _description);
    _descriptionCredits->Owner().SetActive(label == _descriptionCredits);
    _scrollRect->SetVerticalPosition(1);
}

}  // namespace Velmora
