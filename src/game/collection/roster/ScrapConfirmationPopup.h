#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
}

namespace Velmora {

namespace Model {
class CharacterModel;
}

class CharacterRosterPopup;

/// Asks before a duplicate character is given up. What that pays waits in the inbox.
class ScrapConfirmationPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<ScrapConfirmationPopup>& type);

    void Init(Shared<Model::CharacterModel> character, Handle<CharacterRosterPopup> roster);

private:
    void OnButtonOkClick();
    void OnButtonCancelClick();

    Handle<Engine::Label> _title;
    Handle<Engine::Label> _characterInfo;

    Shared<Model::CharacterModel> _character;
    Handle<CharacterRosterPopup> _roster;
};

}  // namespace Velmora
