/*
 * Plays the opening for a new player, and holds the GameManager methods that pass over parts of it
 * or settle its results. The loading screen hides the first scene load, the story's popup hides
 * the next, and the character screen is handed the function that takes the cover away. A flag on
 * the blackboard, set once the text has been told, keeps a later start from telling it again. The
 * GameManager methods change the model through commands, and those that need a separately loading
 * part of it wait until it is there.
 */
#include "game/shell/flow/OpeningSequence.h"

#include "engine/animation/Director.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/shell/signin/SecondaryAuthenticatorController.h"
#include "game/shell/utilities/Signal.h"
#include "game/story/opening/BeginningStoryTextPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/opening/FTUECharacterSelectionScreen.h"
#include "game/tutorial/opening/FTUEOpeningEstablishingShot.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/LoadingScreen.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/Config.h"
#include "model/content/TutorialTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/player/BlackboardModel.h"
#include "model/player/CreatePlayerCommand.h"
#include "model/player/PlayerCommands.h"
#include "model/social/Discovery.h"
#include "model/tutorial/FTUEModel.h"
#include "model/tutorial/TutorialCommands.h"

namespace Velmora {

using namespace Engine;

namespace {

/// Leaves the story's popup covering the screen.
Routine TellOpeningStory(GameManager& game) {
    // The popup is fetched and the scene loaded while the loading screen still covers everything,
    // so closing that screen shows neither of them half made.
    const Signal made;
    Popups().Get<BeginningStoryTextPopup>(made);
    co_await made.Called();
    co_await Scenes::LoadAsync("Opening_EstablishingShot");
    Popups().Close<LoadingScreen>();

    const Signal told;
    // Additive, or it would hide the notice of a failure.
    Popups().Open<BeginningStoryTextPopup>(OpenFlags::Additive,
                                           [told](BeginningStoryTextPopup& story) { story.Init(told); });
    co_await told.Called();
    // Recorded after the text but before the shot: a start that follows a break in the shot finds
    // the flag set and goes straight to the choice of a character.
    game.Execute<Model::SetOpeningTextSeenCommand>(game.VelmoraModel->Blackboard);

    const Handle<Director> shot = FTUEOpeningEstablishingShot::Instance()->OpeningDirector;
    shot->Play();
    // The handle is tested first, since a director that goes away with its scene must end the wait
    // too.
    co_await While([shot] { return shot && shot->IsPlaying(); });
    // The popup itself says how many seconds its way out takes. It is not closed here, because
    // Uncover does that later.
    co_await Seconds(Popups().GetFromCache<BeginningStoryTextPopup>()->InitTransitionOut());
}

// Which cover is up depends on the path: the story's popup if the story was told in this run,
// otherwise the loading screen, which TellOpeningStory would have closed.
void Uncover() {
    if (!Popups().Close<BeginningStoryTextPopup>()) Popups().Close<LoadingScreen>();
}

}  // namespace

Routine LoadOpeningSequenceScene(GameManager& game) {
    co_await Until([&game] { return game.IsReadyToEnter(); });
    game.UpdateLoadingStep("ShowOpeningText");

    const auto& facts = game.VelmoraModel->Blackboard->BoolValues;
    if (!facts.ValueOr(Model::BlackboardModel::OpeningStoryTextShown)) co_await TellOpeningStory(game);

    co_await Scenes::LoadAsync("FTUECharacterSelectionScreen");
    // Uncover is passed, not called, so the cover stays until the sequence takes it away.
    FTUECharacterSelectionScreen::Instance()->BeginFTUESkycarSequence(Uncover);
}

void GameManager::MarkFTUEVerdictDone(Action<> completed) {
    SubscribeToModelLoading(
        VelmoraModel->FTUEModelDynamic, Bind(this, [this, completed](const Shared<Model::FTUEModel>& steps) {
            // With no verdict due nothing changes and `completed` is not called, so a caller must
            // not count on hearing back.
            if (!steps->ShouldShowVerdictScene()) return;
            if (SecondaryAuthenticatorController) SecondaryAuthenticatorController->ReportFTUEVerdictCompleted();

            FTUEManager& tutorial = *FTUEManager::Instance();
            Execute<Model::MarkFTUEStepCompleteCommand>(steps, VelmoraModel->Combat, tutorial.CurrentFTUEStep()->Id);
            tutorial.OnFTUEStepDone();
            // Asked for only after the command has marked the current step, so that the model can
            // look past it.
            tutorial.SetCurrentFTUEStep(steps->GetNextFTUEStep());
            tutorial.OnFTUEStepDone();
            if (completed) completed();
        }));
}

// Marks the story as told too, so that LoadOpeningSequenceScene leaves it out. The verdict's part
// may come later, once the tutorial's model has loaded.
void GameManager::SkipOpeningSequence() {
    if (!FTUEManager::Instance()->ShouldShowOpeningSequence()) return;
    MarkFTUEVerdictDone();
    Execute<Model::SetOpeningTextSeenCommand>(VelmoraModel->Blackboard);
}

void GameManager::AutopickPlayerCharacter() {
    SubscribeToModelLoading(VelmoraModel->CharacterInventoryDynamic, Bind(this, [this](const auto&) {
                                // The first configured character is taken, so the list must not be
                                // empty.
                                const std::string id = Model::GetConfig(Content()).GetPlayerCharacters().front();
                                // A player who has chosen already keeps the character, and the profile its leader:
                                // the choice would be refused, and a refused command ends the session.
                                if (Check<Model::SelectPlayerCharacterCommand>(VelmoraModel, id)) return;
                                Execute<Model::SelectPlayerCharacterCommand>(VelmoraModel, id);
                                const auto setLeader = [id](Model::Discovery::PlayerDataInfoDiscovery& info) {
                                    info.LeaderCharacterId = id;
                                };
                                PlayerInfoController->UpdatePlayerInfo(setLeader, true);
                            }));
}

void GameManager::ProgressCaseFileMission(int32_t caseMissionId) {
    SubscribeToModelLoading(VelmoraModel->CaseContainerDynamic, Bind(this, [this, caseMissionId](const auto& cases) {
                                // The check for available cases comes first, so the selection
                                // works on the cases as that check leaves them.
                                Execute<Model::CheckAvailableCasesCommand>(cases);
                                Execute<Model::SelectCaseCommand>(caseMissionId, cases, VelmoraModel->Cashier);
                            }));
}

}  // namespace Velmora
