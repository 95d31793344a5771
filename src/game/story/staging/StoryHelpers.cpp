/*
 * Changes shots by switching the directors' objects on and off, and waits for a shot to finish.
 */
#include "game/story/staging/StoryHelpers.h"

#include "engine/animation/Director.h"

namespace Velmora::StoryHelpers {

using namespace Engine;

void EnableDirector(const Handle<Director>& director) {
    director->Owner().SetActive(true);
    director->Evaluate();
    director->Play();
}

void DisableDirector(const Handle<Director>& director) {
    director->Owner().SetActive(false);
}

void SwapDirectors(Handle<Director>& current, const Handle<Director>& next, const Action<>& callback) {
    // Off comes before on, so a swap to the same director leaves it active.
    if (current) DisableDirector(current);
    EnableDirector(next);
    current = next;
    if (callback) callback();
}

Routine WaitForEndOfDirector(Handle<Director> director, Action<> callback) {
    float reached = 0;
    do {
        reached = director->Time();
        co_await NextFrame();
    } while (director && director->Time() < director->Duration() && director->Time() >= reached);
    if (callback) callback();
}

}  // namespace Velmora::StoryHelpers
