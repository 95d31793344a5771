#pragma once

#include "game/ux/VelmoraPopupBase.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class HVTMissionSharedModel;
}

/// The news that a timed mission has turned up a high-value target.
class HVTEscalationPopup final : public VelmoraPopupBase {
public:
    static void Describe(TypeBuilder<HVTEscalationPopup>& type);

    void Init(const Model::HVTMissionSharedModel& mission, Action<> inspectCallback, Action<> closeCallback);
    void OnInspectClick() { CloseWith(_inspectCallback); }
    void OnButtonCloseClickEvent() override { CloseWith(_closeCallback); }

private:
    void CloseWith(Action<> callback);

    Handle<Engine::Label> _remainingMissionTime;
    Handle<Engine::Image> _targetIcon;
    Handle<Engine::Label> _targetName;
    Action<> _inspectCallback;
    Action<> _closeCallback;
};

}  // namespace Velmora
