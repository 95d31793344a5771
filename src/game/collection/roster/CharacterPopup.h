#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
}

namespace Velmora {

class CharacterStand;
class IconHelper;
class SkillList;

/// A character of the tables, whether the player has it or not: what a link in a message leads to.
class CharacterPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<CharacterPopup>& type);

    /// Throws for an unknown character. A rarity that is no number shows no stars.
    void Init(const std::string& character, const std::string& rarityText);

    void OnClose() override;

private:
    Handle<Engine::Label> _characterName;
    Handle<IconHelper> _characterAlignment;
    List<Handle<Engine::SceneObject>> _stars;
    Handle<SkillList> _skills;
    Handle<CharacterStand> _stand;
};

}  // namespace Velmora
