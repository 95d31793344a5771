/*
 * Takes the player from a link to a marked account, and back again. Where support is unavailable,
 * MyDataPopup asks for confirmation, and a yes marks the account and reloads the game. The new
 * start then meets the mark in GdprCheck, which waits at AccountMarkedForDeletionPopup until the
 * player cancels.
 */
#include "game/shell/terms/DeletionPopups.h"

#include "core/types/Describe.h"
#include "game/shell/GameManager.h"
#include "game/shell/services/SupportDesk.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/ConfirmationPopup.h"
#include "game/ux/popups/FullScreenTextReaderPopup.h"
#include "game/ux/widgets/TextLinks.h"
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

namespace {

void MarkForDeletion(bool marked) {
    Game().Execute<Model::MarkForDeletionCommand>(Game().VelmoraModel->Player, marked);
}

void OnDeleteMyDataConfirmation(bool deleteMyData) {
    if (!deleteMyData) return;
    MarkForDeletion(true);
    // Comes after the command, since the new start has to find the mark already set.
    Game().Reload();
}

void ReadPrivacyPolicy() {
    // Opens the built-in text directly, whereas GdprManager::OpenPrivacyPolicy prefers a web
    // address if it has one.
    OpenOnTop<FullScreenTextReaderPopup>(
        [](FullScreenTextReaderPopup& reader) { reader.Init(FullScreenTextReaderPopupType::PrivacyPolicy); });
}

}  // namespace

void OfferDataDeletion() {
    SupportDeskUtils::IsAvailable() ? SupportDeskUtils::OpenFaq("MyData.DataDeletion") : OpenOnTop<MyDataPopup>();
}

DESCRIBE(MyDataPopup) {
    type.Base<AnimatedPopup>().HANDLERS(OnDeleteMyDataClicked);
}

void MyDataPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    // The popup needs a link handler among its children, and the link in its text has to carry
    // this same name.
    GetComponentInChildren<TextLinkHandler>()->Init({{"privacy", ReadPrivacyPolicy}});
}

void MyDataPopup::OnDeleteMyDataClicked() {
    OpenOnTop<ConfirmationPopup>([](ConfirmationPopup& question) {
        question.Show(Texts().GetText("LOC_DELETE_MY_DATA_CONFIRMATION_TITLE"),
                      Texts().GetText("LOC_DELETE_MY_DATA_CONFIRMATION_MESSAGE"), Texts().GetText("LOC_YES"),
                      Texts().GetText("LOC_NO"), OnDeleteMyDataConfirmation);
    });
}

DESCRIBE(AccountMarkedForDeletionPopup) {
    type.Base<AnimatedPopup>().HANDLERS(OnCancelClicked);
}

void AccountMarkedForDeletionPopup::OnCancelClicked() {
    MarkForDeletion(false);
    // No reload is needed here: GdprCheck is waiting for this callback and continues the start
    // from there.
    if (_onCancelDeletion) _onCancelDeletion();
    Close();
}

}  // namespace Velmora
