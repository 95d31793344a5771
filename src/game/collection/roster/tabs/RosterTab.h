#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace Velmora {

namespace Model {
class CharacterModel;
}

class ValueBar;

/// One page of the roster about the selected character. The models of the collection are loaded before it is shown.
class RosterTab : public Engine::Component {
public:
    static void Describe(TypeBuilder<RosterTab>& type);

    /// Raised after a command that was to raise the character's level or rarity. The roster then shows the tab anew.
    Event<> CharacterImproved;

    void Show(Shared<Model::CharacterModel> character);
    /// The roster opens another tab.
    virtual void Leave() {}

protected:
    /// Fills the tab from the models, and forgets whatever the player had picked in it.
    virtual void Refresh() = 0;

    Shared<Model::CharacterModel> _character;
};

/// A character's level, and the way to the next: `roster/LevelProgress`.
class LevelProgress final : public Engine::Component {
public:
    static void Describe(TypeBuilder<LevelProgress>& type);

    void Show(const Model::CharacterModel& character);

private:
    Handle<Engine::Label> _levelText;
    Handle<ValueBar> _xpBar;
    /// Shown only at the level cap.
    Handle<Engine::Label> _maxXPText;
};

/// Destroys the objects of a list of widgets, wherever the tutorial may have moved them, and empties it.
template <class T>
void DestroyAll(List<Handle<T>>& widgets) {
    for (const Handle<T>& widget : std::exchange(widgets, {})) {
        if (widget) widget->Owner().Destroy();
    }
}

}  // namespace Velmora
