/*
 * Declares a popup that rebuilds its rows at each opening, and the row component that it copies to
 * show one entry.
 */
#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
}

namespace Velmora {

class LeaderboardRowItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<LeaderboardRowItem>& type);

    void Init(int32_t placement, std::string name, int64_t score);

private:
    Handle<Engine::Label> _placement;
    Handle<Engine::Label> _name;
    Handle<Engine::Label> _score;
};

/// The leaderboard that arrived last, best score first.
class LeaderboardPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<LeaderboardPopup>& type);

    void OnOpen() override;

private:
    void CloseClicked();

    Handle<Engine::SceneObject> _container;
    // Copied into `_container` for each entry. It must not be a child of that container, whose
    // children are destroyed at each opening.
    Handle<LeaderboardRowItem> _rowPrototype;
};

}  // namespace Velmora
