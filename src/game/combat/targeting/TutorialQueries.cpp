/*
 * Searches a list of actors by what their overlays display, so the answers follow the marks on
 * screen and not the combat model. The two vulnerability queries share one helper and differ only
 * in the order in which they hand it the three effectiveness marks.
 */
#include "game/combat/targeting/TutorialQueries.h"

#include "game/combat/overlay/CombatUnitUIOverlay.h"

namespace Velmora::Combat::TutorialQueries {
namespace {

using Overlay = CombatUnitUIOverlay;
using Mark = Handle<Engine::SceneObject> (Overlay::*)() const;

// The marks form the outer loop, so their order outranks that of the actors: with a moderate mark
// on the first actor and the most effective one on the third, a search starting from the most
// effective gives the third. A mark counts only if its object exists and is itself active.
Shared<Actor> FindMarked(const List<Shared<Actor>>& actors, std::initializer_list<Mark> marks) {
    for (const Mark mark : marks) {
        const Shared<Actor> marked = actors.Find([mark](const Shared<Actor>& actor) {
            const Handle<Engine::SceneObject> shown = std::invoke(mark, *actor->UI);
            return shown && shown->IsActiveSelf();
        });
        if (marked) return marked;
    }
    return nullptr;
}

}  // namespace

Shared<Actor> FindCurrent(const List<Shared<Actor>>& actors) {
    return actors.Find([](const Shared<Actor>& actor) { return actor->UI->IsCurrent(); });
}

Shared<Actor> FindWithStatus(const List<Shared<Actor>>& actors) {
    return actors.Find([](const Shared<Actor>& actor) { return actor->UI->HasActiveStatusEffects(); });
}

Shared<Actor> FindMostVulnerable(const List<Shared<Actor>>& actors) {
    return FindMarked(
        actors, {&Overlay::MostEffectiveTarget, &Overlay::ModeratelyEffectiveTarget, &Overlay::LeastEffectiveTarget});
}

Shared<Actor> FindLeastVulnerable(const List<Shared<Actor>>& actors) {
    return FindMarked(
        actors, {&Overlay::LeastEffectiveTarget, &Overlay::ModeratelyEffectiveTarget, &Overlay::MostEffectiveTarget});
}

}  // namespace Velmora::Combat::TutorialQueries
