/*
 * Puts characters into a scene's timelines. SetActor empties the role and asks for the character;
 * once that has loaded, Cast places a copy under the role's driver and binds it to the directors.
 */
#include "game/story/staging/PlayableActorReplace.h"

#include "core/types/Describe.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Director.h"
#include "engine/scene/Instantiate.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/combat/character/CharacterAnimation.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(PlayableActorReplace::Role) {
    type.REQUIRED_FIELDS(Driver).FIELDS(Name, StreamName, ShowWeapon);
}

DESCRIBE(PlayableActorReplace) {
    type.Base<Component>().FIELDS(_directors, _roleList);
}

void PlayableActorReplace::SetActor(const std::string& characterId, std::string_view roleName) {
    const auto role = std::ranges::find(_roleList, roleName, &Role::Name);
    if (role == _roleList.end()) return;

    const std::string visualId = CharacterHelpers::GetCharacterVisualId(characterId);
    role->Driver->DestroyChildren();
    // The role is copied into the callback, which may run after this method has returned and its
    // iterator is gone.
    CharacterLoader::Instance()->LoadCharacter(
        visualId, Bind(this, [this, role = *role](Handle<SceneObject> character) { Cast(*character, role); }));
}

void PlayableActorReplace::Cast(const SceneObject& character, const Role& role) const {
    const Handle<SceneObject> actor = Instantiate(character, role.Driver.Get());
    // With a neutral local pose the actor stands exactly where its driver does.
    actor->SetLocalPose({}, Euler({}), Vec3(1));

    // From here on only the timelines move it.
    if (const auto animation = actor->GetComponent<CharacterAnimation>()) {
        animation->SetIsCombat(role.ShowWeapon);
        animation->SetEnabled(false);
    }
    // Without a controller the animator has no states of its own to play against the timelines.
    if (const auto animator = actor->GetComponent<Animator>()) animator->SetController(nullptr);
    // Bound in each director, the same actor carries on from shot to shot.
    for (const auto& director : _directors) director->Bind(role.StreamName, actor);
}

}  // namespace Velmora
