#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

class CharacterRosterItem;
class RarityHelper;

/// A character's figures, shown over a card of the tray that is held. The next press anywhere hides it.
class TeamCharacterCard final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TeamCharacterCard>& type);

    void Show(const CharacterRosterItem& card);

private:
    void OnUpdate() override;
    void StandOver(const CharacterRosterItem& card);

    Handle<Engine::Label> _characterName;
    Handle<Engine::Label> _characterId;
    Handle<RarityHelper> _stars;
    Handle<Engine::Image> _alignmentIcon;
    Handle<Engine::Label> _alignment;
    Handle<Engine::Label> _level;
    Handle<Engine::Image> _experience;
    /// Health, attack, defence and speed.
    List<Handle<Engine::Label>> _stats;
};

}  // namespace Velmora
