#pragma once

#include "engine/routines/Wait.h"
#include "engine/scene/Component.h"

namespace Engine {
class ClipPlayer;
class ScrollView;
}  // namespace Engine

namespace Velmora {

namespace Model {
class CaseProgressionModel;
struct Narrative;
}  // namespace Model

class CassunCallingLine;
class RadiocallHelper;

enum class CassunCallType { GotFullIntel, CaseCompleted };

/// The lieutenant's radio call over the case files: a briefing on the target, or the last word on a case.
class CaseFileSelectionPopupCassunCalling final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CaseFileSelectionPopupCassunCalling>& type);

    /// Comes up, and ends when the last line has been tapped away. A call without lines never comes up.
    Engine::Routine Play(Shared<Model::CaseProgressionModel> currentCase, CassunCallType callType);
    Engine::Routine Leave();

private:
    void OnClick();
    Engine::Wait Move(const std::string& clipName);
    void ShowLine(const Model::Narrative& row);
    Engine::Routine ShowTapToContinueIfNeeded();

    Handle<Engine::ClipPlayer> _motion;
    Handle<Engine::ScrollView> _dialogueScrollRect;
    Handle<Engine::SceneObject> _dialogueContainer;
    Handle<CassunCallingLine> _dialogueLinePrefab;
    Handle<Engine::SceneObject> _tapToContinueContainer;
    float _timeBeforeShowingTapToContinueInSeconds = 1.5f;
    Handle<RadiocallHelper> _radiocall;

    Handle<CassunCallingLine> _newestLine;
    Engine::RoutineHandle _hint;
    bool _waitsForTap = false;
};

}  // namespace Velmora
