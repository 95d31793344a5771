#pragma once

#include "engine/scene/Component.h"
#include "game/missions/events/EventSummary.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

class EventCategory;
class RewardItemHelper;

/// One line of the events popup. It is set up from its mission when it is made, and again by its own clock when that
/// runs out; an entry whose mission no longer concerns the player removes itself.
class EventDetail final : public Engine::Component {
public:
    static void Describe(TypeBuilder<EventDetail>& type);

    /// `category` is the tab whose badge it counts towards.
    void Init(EventCategory& category, std::function<EventSummary()> setUp, Action<> onGo);
    bool IsListed() const { return _summary.State != EventSummary::States::Gone; }

private:
    void SetUp();
    void OnUpdate() override;
    void ShowTeam();
    void ShowHealth(std::pair<int32_t, int32_t> health);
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
    Handle<RewardItemHelper> _rewardsContainer;
    Handle<Engine::SceneObject> _lockedHolder;
    Handle<Engine::Label> _lockedText;
    Handle<Engine::SceneObject> _goButton;
    Handle<Engine::Label> _goButtonText;

    Handle<EventCategory> _category;
    std::function<EventSummary()> _setUp;
    Action<> _onGo;
    EventSummary _summary;
    /// As last shown.
    int32_t _currentHealth = 0;
};

}  // namespace Velmora
