#pragma once

#include "engine/scene/Component.h"
#include "game/missions/events/EventSummary.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace UX::Popup {
class RewardItem;
}

/// One line of the events popup.
class EventDetail final : public Engine::Component {
public:
    static void Describe(TypeBuilder<EventDetail>& type);

    void Init(std::function<EventSummary()> summarise, Action<> onGo);
    /// Shows the mission as it is now. An entry that is gone hides itself.
    void Refresh();
    bool IsListed() const { return _summary.State != EventSummary::States::Gone; }
    bool WantsAttention() const { return _summary.WantsAttention; }

private:
    void ShowState();
    void ShowTeam();
    void ShowProgress();
    void OnGoClick() { _onGo(); }

    Handle<Engine::Image> _targetImage;
    Handle<Engine::SceneObject> _targetHolder;
    Handle<Engine::SceneObject> _targetAvailable;
    Handle<Engine::SceneObject> _targetEngaged;
    Handle<Engine::SceneObject> _targetLocked;
    Handle<Engine::SceneObject> _targetCleared;
    Handle<Engine::Image> _targetAlignment;
    Handle<Engine::Label> _title;
    Handle<Engine::Label> _info;
    Handle<Engine::Image> _healthBar;
    Handle<Engine::Label> _health;
    Handle<Engine::SceneObject> _timerHolder;
    /// Names the time a length.
    Handle<Engine::SceneObject> _timerCaption;
    Handle<Engine::Label> _timerValue;
    List<Handle<Engine::SceneObject>> _team;
    /// Above the rewards.
    Handle<Engine::SceneObject> _rewardTextObject;
    List<Handle<UX::Popup::RewardItem>> _rewards;
    Handle<Engine::SceneObject> _lockedHolder;
    Handle<Engine::Label> _lockedText;
    Handle<Engine::SceneObject> _goButton;
    Handle<Engine::Label> _goButtonText;

    std::function<EventSummary()> _summarise;
    Action<> _onGo;
    EventSummary _summary;
};

}  // namespace Velmora
