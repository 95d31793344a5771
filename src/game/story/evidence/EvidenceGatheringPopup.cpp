/*
 * Runs a search of the scene for evidence and lets the caller wait for its end. `Search` opens the
 * popup, `Init` resets it, and `Introduce` plays the opening dialogue before the items are
 * spawned. Each item is given two callbacks, one for being collected and one for the end of its
 * dialogue; after the second, `OfferWhatIsLeft` decides whether to go on or to close. `Close` ends
 * the search and releases the caller.
 */
#include "game/story/evidence/EvidenceGatheringPopup.h"

#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "game/assets/TemplateHolders.h"
#include "game/location/camera/CameraController.h"
#include "game/location/camera/CameraEntryController.h"
#include "game/shell/GameManager.h"
#include "game/shell/utilities/Signal.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/story/evidence/SpecialEvidenceItem.h"
#include "game/ux/Popups.h"
#include "model/content/NarrativeTables.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr int32_t c_finalItem = 1;

}  // namespace

DESCRIBE(EvidenceGatheringPopup) {
    type.Base<PopupBase>().REQUIRED_FIELDS(_collectEvidenceText);
}

Routine EvidenceGatheringPopup::Search(int32_t narrativeId, std::string evidenceGatheringId,
                                       Handle<CameraController> cameraController,
                                       Handle<CameraEntryController> cameraEntryController) {
    const Signal searched;
    const auto isOpened = std::make_shared<bool>(false);
    co_await OpenInTurn<EvidenceGatheringPopup>(
        OpenFlags::Additive,
        [=](EvidenceGatheringPopup& search) {
            search.Init(narrativeId, evidenceGatheringId, cameraController, cameraEntryController, searched);
        },
        isOpened);
    // One that cannot be made at all does not hold up the battle.
    if (*isOpened) co_await searched.Called();
}

void EvidenceGatheringPopup::Init(int32_t narrativeId, const std::string& evidenceGatheringId,
                                  Handle<CameraController> cameraController,
                                  Handle<CameraEntryController> cameraEntryController, Action<> onClose) {
    if (cameraController) cameraController->SetEnabled(true);
    if (cameraEntryController) cameraEntryController->SetEnabled(true);
    _cameraController = cameraController;
    _onClose = std::move(onClose);
    _evidences.clear();
    _lastEvidence = nullptr;
    _collectEvidenceText->SetActive(false);
    StartRoutine(Introduce(narrativeId, evidenceGatheringId));
}

Routine EvidenceGatheringPopup::Introduce(int32_t narrativeId, std::string evidenceGatheringId) {
    // The dialogue goes over this popup, which is not on the stack until its opener's callback has returned.
    co_await NextFrame();
    // A popup that is no longer open, or never got onto the stack, still has to call `_onClose`,
    // or `Search` would wait for good.
    if (!Popups().IsOpen(this)) co_return Close();
    co_await PlayNarrative(FindNarrative(narrativeId));
    SpawnEvidences(evidenceGatheringId);
}

void EvidenceGatheringPopup::SpawnEvidences(const std::string& evidenceGatheringId) {
    const auto nodes = Scenes::FindComponents<SpecialEvidenceNode>();
    const auto holder = SpecialEvidenceHolder::Instance();
    for (const auto& row : Game().Content().Table<Model::EvidenceGatheringList>()) {
        if (row->EvidenceSceneId != evidenceGatheringId) continue;

        const auto node = nodes.Find([&](const auto& candidate) { return candidate->NodeId == row->NodeID; });
        const Handle<SceneObject> original = holder ? holder->GetItemById(row->Item) : nullptr;
        const bool isFinal = row->ItemType == c_finalItem;
        // An ordinary item without a node or an original is skipped, but the final one cannot be:
        // without it the search ends at once.
        if (!node || !original) {
            if (isFinal) return Close();
            continue;
        }

        const auto item = Instantiate(original, &node->Owner())->GetComponent<SpecialEvidenceItem>();
        item->Owner().SetLocalPose({}, Euler({}), original->LocalScale());
        item->Init(row->NarrativeID, original, Bind(this, &EvidenceGatheringPopup::OnDialogDone),
                   Bind(this, &EvidenceGatheringPopup::OnEvidenceCollected));
        if (isFinal) {
            _lastEvidence = item;
        } else {
            _evidences.Add(item);
        }
    }
    OfferWhatIsLeft();
}

void EvidenceGatheringPopup::OnEvidenceCollected() {
    // The prompt returns from `OfferWhatIsLeft` once the item's dialogue is done, if anything is
    // left.
    _collectEvidenceText->SetActive(false);
}

void EvidenceGatheringPopup::OnDialogDone(SpecialEvidenceItem& evidence) {
    evidence.Owner().SetActive(false);
    _evidences.Remove(&evidence);
    // The final item is held outside the list, so it is let go separately.
    if (_lastEvidence == &evidence) _lastEvidence = nullptr;
    OfferWhatIsLeft();
}

void EvidenceGatheringPopup::OfferWhatIsLeft() {
    // Also reached straight after spawning, so a scene id without rows closes at once.
    if (_evidences.empty() && !_lastEvidence) return Close();
    // With two ordinary items and a final one, the final one is hidden after spawning and after
    // the first is done, appears after the second, and leaves nothing once it is done too.
    if (_lastEvidence) _lastEvidence->Owner().SetActive(_evidences.empty());
    _collectEvidenceText->SetActive(true);
}

void EvidenceGatheringPopup::Close() {
    Popups().Close(this);
    // Emptied before the call, so closing twice reports once.
    if (const Action<> onClose = std::exchange(_onClose, {})) onClose();
    if (_cameraController) _cameraController->SetEnabled(false);
}

}  // namespace Velmora
