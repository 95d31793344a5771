/*
 * Presents the terms in one of three forms, as GdprManager judges: a first acceptance, a warning
 * ahead of a change, or a change to be accepted now. Init sets the texts and buttons to match, and
 * both buttons end in Answer, which records the choice, tells the caller and closes.
 */
#include "game/shell/terms/AcceptTermsPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/shell/terms/DeletionPopups.h"
#include "game/shell/terms/GdprManager.h"
#include "game/ux/Localization.h"
#include "game/ux/widgets/TextLinks.h"
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

namespace {

std::string TitleFor(const GdprManager& terms) {
    if (terms.IsFirstTime()) return Texts().GetText("AcceptTerms.FirstTime.Title");
    // One is added so that a result of 0 reads as 1 day and not as none left.
    if (terms.Show30DaysWarning())
        return Texts().GetText("AcceptTerms.30DaysWarning.Title", terms.GetDaysUntilChange() + 1);
    return Texts().GetText("AcceptTerms.Updated.Title");
}

}  // namespace

DESCRIBE(AcceptTermsPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_title, _description, _dataDeletionInfo, _laterButton)
        .HANDLERS(OnAcceptClicked, OnLaterClicked);
}

void AcceptTermsPopup::Init(const GdprManager& terms, Action<> onAccepted) {
    _onAccepted = std::move(onAccepted);
    _title->SetText(TitleFor(terms));
    _description->SetText(
        Texts().GetText(terms.IsFirstTime() ? "AcceptTerms.FirstTime.Desc" : "AcceptTerms.Updated.Desc"));
    // Putting it off is offered only with the warning, and the note on data deletion only with the
    // third form. A first acceptance shows neither.
    _laterButton->SetActive(!terms.IsFirstTime() && terms.Show30DaysWarning());
    _dataDeletionInfo->Owner().SetActive(!terms.IsFirstTime() && !terms.Show30DaysWarning());

    // Inactive objects are included because the line above may just have hidden one that holds
    // links.
    for (const auto& links : GetComponentsInChildren<TextLinkHandler>(Engine::Inactive::Include)) {
        links->Init({{"tos", GdprManager::OpenTermsOfUse},
                     {"privacy", GdprManager::OpenPrivacyPolicy},
                     {"deleteData", OfferDataDeletion}});
    }
}

void AcceptTermsPopup::Answer(bool later) {
    Game().Execute<Model::AcceptTermsPrivacyCommand>(Game().VelmoraModel->Player, later);
    if (_onAccepted) _onAccepted();
    Close();
}

}  // namespace Velmora
