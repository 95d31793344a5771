#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Director;
}

namespace Velmora {

/// Casts characters in the roles of a scene's timelines.
class PlayableActorReplace final : public Engine::Component {
public:
    struct Role {
        static void Describe(TypeBuilder<Role>& type);

        std::string Name;
        /// The actor's parent.
        Handle<Engine::SceneObject> Driver;
        /// The timelines' outputs that move the actor.
        std::string StreamName;
        bool ShowWeapon = false;
    };

    static void Describe(TypeBuilder<PlayableActorReplace>& type);

    /// The role is empty until the character has loaded. An unknown role is ignored; an unknown character throws.
    void SetActor(const std::string& characterId, std::string_view roleName);

private:
    void Cast(const Engine::SceneObject& character, const Role& role) const;

    List<Handle<Engine::Director>> _directors;
    List<Role> _roleList;
};

}  // namespace Velmora
