#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class UnderfireMissionSharedModel;
}

namespace UX::Popup {
class RewardItem;
}

/// One of an Underfire mission's two support missions: its places, who has filled them, and its reward.
class UnderfireSupportCard final : public Engine::Component {
public:
    static void Describe(TypeBuilder<UnderfireSupportCard>& type);

    /// Support missions are numbered from 1.
    static bool HasRoom(const Model::UnderfireMissionSharedModel& mission, int32_t number);

    void Show(const Model::UnderfireMissionSharedModel& mission, int32_t number, bool mayJoin);

private:
    Handle<Engine::Image> _alignment;
    Handle<Engine::Label> _instruction;
    Handle<Engine::Label> _teamsSent;
    List<Handle<Engine::SceneObject>> _slots;
    List<Handle<Engine::SceneObject>> _filled;
    Handle<UX::Popup::RewardItem> _reward;
    Handle<Engine::SceneObject> _send;
};

}  // namespace Velmora
