#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

/// A skill's button, with its name, and unless it is plain its icon and cost.
class SkillRow final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SkillRow>& type);

    /// An empty id leaves it vacant, and it takes no press.
    void Init(const std::string& skillId, bool plain);
    void SetSelected(bool selected) { _selection->SetActive(selected); }

private:
    Handle<Engine::Image> _icon;
    Handle<Engine::Label> _skillName;
    List<Handle<Engine::SceneObject>> _energy;
    Handle<Engine::SceneObject> _selection;
};

/// A character's skills, and a panel that explains the one pressed last: `roster/SkillList`.
class SkillList final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SkillList>& type);

    /// One id to a row, as far as the rows go; none is explained yet. `attack` goes into the descriptions.
    void Init(List<std::string> skillIds, float attack);
    /// For a row without a skill, the panel says what the texts of no skill say.
    void UpdateSkillInfo(int skillIndex);

private:
    std::string SkillAt(int index) const { return _skillIds.HasIndex(index) ? _skillIds[index] : ""; }

    List<Handle<SkillRow>> _rows;
    bool _hideVacantRows = false;
    /// The rows name their skills and no more, and none is marked as the one explained.
    bool _plainRows = false;
    Handle<Engine::SceneObject> _skillInfo;
    Handle<Engine::Label> _skillInfoTitle;
    Handle<Engine::Label> _skillInfoBody;

    List<std::string> _skillIds;
    float _attack = 0;
};

}  // namespace Velmora
