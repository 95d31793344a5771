#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class Button;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class CaseProgressionModel;
}

/// The tab of one case.
class CaseFileSelectionItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CaseFileSelectionItem>& type);

    void InitUnlocked(const Model::CaseProgressionModel& started, bool isSelected, Action<> onSelected);
    /// A locked tab takes no press.
    void InitLocked(int32_t caseId);

    /// Breaks the lock, and looks like a case that has just been started, while the machine plays "Unlock Animation",
    /// which shows the tab's content for it.
    void UnlockCase();
    const Handle<Engine::Animator>& Animator() const { return _animator; }

private:
    void OnClick();
    void ShowNumber(int32_t caseId);
    void ShowState(std::string_view statusKey, int32_t difficulty);
    /// Of a case that is closed or open, chosen or not; a locked tab has none.
    void ShowFrame(bool isStarted, bool isOpen, bool isSelected);

    /// Its states follow "Locked", and "Unlock" breaks the lock.
    Handle<Engine::Animator> _animator;
    Handle<Engine::Button> _button;
    Handle<Engine::SceneObject> _unlockedContainer;
    Handle<Engine::SceneObject> _lockedContainer;
    Handle<Engine::SceneObject> _inactiveFrame;
    Handle<Engine::SceneObject> _activeFrame;
    Handle<Engine::SceneObject> _inactiveSelected;
    Handle<Engine::SceneObject> _activeSelected;
    Handle<Engine::Label> _caseFileNameText;
    Handle<Engine::Label> _lockedCaseFileNameText;
    Handle<Engine::Label> _difficultyText;
    Handle<Engine::Label> _statusText;
    /// A mark for each target, and one within it for having dealt with it.
    List<Handle<Engine::SceneObject>> _targetsContainer;
    List<Handle<Engine::SceneObject>> _targetsCompleted;

    Action<> _caseSelectedCallback;
};

}  // namespace Velmora
