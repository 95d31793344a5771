#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class TimedMissionProgress;
}

class RarityHelper;

/// The card of a timed mission. It follows the mission, and has one button for whatever comes next.
class TimedMissionItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TimedMissionItem>& type);

    /// The callback runs when the player has discarded the offer.
    void Init(Shared<Model::TimedMissionProgress> mission, Action<> onDiscarded);

private:
    void OnUpdate() override;
    void ShowTimes();
    void ShowAction();
    void OnClick();
    void Collect();

    Handle<Engine::Label> _missionName;
    Handle<Engine::Label> _team;
    Handle<Engine::Image> _portrait;
    Handle<Engine::Label> _targetName;
    Handle<RarityHelper> _targetRarity;
    Handle<Engine::Label> _time;
    Handle<Engine::Label> _expireTime;
    Handle<Engine::Button> _button;
    Handle<Engine::Label> _buttonText;
    Handle<Engine::Label> _speedupCost;
    Handle<Engine::Label> _speedupCurrency;
    Engine::Color _canAffordText;
    Engine::Color _cantAffordText;

    Shared<Model::TimedMissionProgress> _mission;
    Action<> _onDiscarded;
};

}  // namespace Velmora
