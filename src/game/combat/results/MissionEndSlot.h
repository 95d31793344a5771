#pragma once

#include "core/Core.h"
#include "engine/scene/Component.h"
#include "model/Forward.h"

namespace Engine {
class Label;
}

namespace Lumo::Sdk {
class IContentManager;
}

namespace Velmora {

namespace Model {
class CharacterProgressionModel;
}
class ValueBar;

/// What a battle did for one character's experience.
struct XpProgress {
    /// For a character that was not at its maximum level before.
    static XpProgress Since(int32_t levelBefore, int32_t xpBefore, const Model::CharacterProgressionModel& now,
                            const Lumo::Sdk::IContentManager& content);

    int32_t Gained = 0;
    /// In bars: every whole number passed is a level.
    float BarStart = 0;
    float BarEnd = 0;
};

/// One member of the team after a battle: its figure, its name and its experience.
class MissionEndSlot final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MissionEndSlot>& type);

    /// `xpToCome` is experience the battle grants only after this screen (a tutorial battle's).
    void Show(const Model::CharacterModel& character, int32_t levelBefore, int32_t xpBefore, int32_t xpToCome);
    void Hide();
    bool IsLoading() const { return _isLoading; }
    void FillBar(float seconds);

private:
    void OnCreate() override;
    void ShowExperience(const Model::CharacterModel& character, int32_t levelBefore, int32_t xpBefore,
                        int32_t xpToCome);
    /// Empty when not even the stand-in for a missing character could be loaded.
    void ShowFigure(const Handle<Engine::SceneObject>& original);
    void LevelUpEvent();

    Handle<Engine::SceneObject> _characterRoot;
    Handle<Engine::Label> _characterLabelName;
    Handle<Engine::Label> _characterLabelXp;
    Handle<Engine::SceneObject> _xpBarHolder;
    Handle<ValueBar> _xpBar;
    std::string _levelUpEffect = "CombatFX_LevelUp";

    XpProgress _progress;
    bool _isLoading = false;
};

}  // namespace Velmora
