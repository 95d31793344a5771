/*
 * Declares a roster tab that rebuilds its material tiles and level texts on each Refresh, and
 * evolves the character when its button is pressed.
 */
#pragma once

#include "game/collection/roster/tabs/RosterTab.h"

namespace Engine {
class Button;
}

namespace Velmora {

namespace UX::Popup {
class RewardItem;
}

/// Promotion: a character at its level cap gains a star, for materials.
class RosterEvolutionTab final : public RosterTab {
public:
    static void Describe(TypeBuilder<RosterEvolutionTab>& type);

private:
    using Tile = UX::Popup::RewardItem;

    // One filled material column of the amounts table. The rarity is the material's own, not the
    // character's.
    struct Requirement {
        std::string Id;
        int32_t Amount;
        int32_t Rarity;
    };

    void Refresh() override;
    void ShowProgress();
    Tile& AddTile(Engine::SceneObject& parent);
    /// None at the top rarity.
    List<Requirement> Requirements() const;
    // Used both for the look of the button and again at the press.
    bool CanEvolve() const;
    void OnClickEvolve();

    Handle<Tile> _evolutionSlotTemplate;
    Handle<Engine::SceneObject> _evolutionSlotsContainer;
    Handle<Engine::SceneObject> _evolutionRequirementContainer;
    Handle<Engine::Label> _evolutionLevel;
    Handle<Engine::Label> _evolutionSkillLevel;
    Handle<Engine::Button> _evolveButton;

    // The tiles of both containers, owned and required, kept so that Refresh can destroy them.
    List<Handle<Tile>> _tiles;
};

}  // namespace Velmora
