#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Velmora {

class CameraController;
class CameraEntryController;
class SpecialEvidenceItem;

/// A search of the arena between two waves: a narrative, then items to tap, of which the final one appears last. It
/// changes no model.
class EvidenceGatheringPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<EvidenceGatheringPopup>& type);

    /// Opens the search as soon as no screen that is kept open refuses it, and ends once it has closed. Either
    /// controller may be empty.
    static Engine::Routine Search(int32_t narrativeId, std::string evidenceGatheringId,
                                  Handle<CameraController> cameraController,
                                  Handle<CameraEntryController> cameraEntryController);

private:
    /// The callback runs after the popup has closed.
    void Init(int32_t narrativeId, const std::string& evidenceGatheringId, Handle<CameraController> cameraController,
              Handle<CameraEntryController> cameraEntryController, Action<> onClose);
    Engine::Routine Introduce(int32_t narrativeId, std::string evidenceGatheringId);
    void SpawnEvidences(const std::string& evidenceGatheringId);
    void OnEvidenceCollected();
    void OnDialogDone(SpecialEvidenceItem& evidence);
    void OfferWhatIsLeft();
    void Close();

    Handle<Engine::SceneObject> _collectEvidenceText;

    /// The ordinary items that are still to be found.
    List<Handle<SpecialEvidenceItem>> _evidences;
    Handle<SpecialEvidenceItem> _lastEvidence;
    Action<> _onClose;
    Handle<CameraController> _cameraController;
};

}  // namespace Velmora
