/*
 * Builds text keys from a stem, fetches the texts and opens a notification or confirmation popup
 * on top with them. Texts are resolved at the time of the call, except the OK label, which is
 * fetched when the popup is set up.
 */
#include "game/ux/Prompts.h"

#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/ConfirmationPopup.h"
#include "game/ux/popups/NotificationPopup.h"

namespace Velmora::Prompts {

void Notify(std::string title, std::string text) {
    // Captures copies, since the popup may be set up after this function has returned.
    OpenOnTop<NotificationPopup>([=](NotificationPopup& popup) { popup.Init(title, text, Texts().GetText("LOC_OK")); });
}

void Refuse(const Lumo::Sdk::Refusal& refusal) {
    // The refusal carries its arguments as a list, hence Fill; they go into the text, not the
    // title.
    Notify(Texts().GetText(refusal.TextKey + "_TITLE"), Texts().Fill(refusal.TextKey + "_TEXT", refusal.Arguments));
}

namespace {

void AskYesOrNo(std::string title, std::string text, std::string yes, std::string no, Action<> onYes) {
    OpenOnTop<ConfirmationPopup>([=](ConfirmationPopup& popup) {
        popup.Show(title, text, yes, no, [onYes](bool positive) {
            // A negative answer calls nothing, so the caller cannot tell it apart from no answer
            // yet.
            if (positive) onYes();
        });
    });
}

}  // namespace

void Ask(const std::string& keyStem, std::string text, Action<> onYes) {
    AskYesOrNo(Texts().GetText(keyStem + "_TITLE"), std::move(text), Texts().GetText(keyStem + "_YES"),
               Texts().GetText(keyStem + "_NO"), std::move(onYes));
}

void Confirm(const std::string& keyStem, Action<> onYes) {
    AskYesOrNo(Texts().GetText(keyStem + "_TITLE"), Texts().GetText(keyStem + "_MESSAGE"), Texts().GetText("LOC_YES"),
               Texts().GetText("LOC_NO"), std::move(onYes));
}

}  // namespace Velmora::Prompts
