#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class DailyDungeonMission;
}

class RarityHelper;

/// The card of one of today's dungeons.
class DailyDungeonItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<DailyDungeonItem>& type);

    /// `materials` are the ids of those to be won, with commas between.
    void Init(Shared<Model::DailyDungeonMission> mission, const std::string& materials, Action<> onClick);
    const Shared<Model::DailyDungeonMission>& GetMission() const { return _mission; }
    bool CanBeStarted() const;
    void SetVisualState(bool selected) { _selectedIndicator->SetActive(selected); }

private:
    void OnClick() { _onClick(); }
    void ShowState();
    void ShowRarityRange();

    Handle<Engine::Label> _dungeonName;
    Handle<Engine::Label> _difficulty;
    Handle<Engine::Label> _waves;
    Handle<Engine::Label> _energyCost;
    Handle<Engine::Label> _unavailableText;
    Handle<Engine::SceneObject> _availableContainer;
    Handle<Engine::SceneObject> _completedContainer;
    Handle<Engine::SceneObject> _lockedContainer;
    Handle<Engine::SceneObject> _selectedIndicator;
    Handle<RarityHelper> _minRarityStars;
    Handle<RarityHelper> _maxRarityStars;
    List<Handle<Engine::Image>> _materials;
    Engine::Color _outOfEnergyTextHighlight;

    Shared<Model::DailyDungeonMission> _mission;
    Action<> _onClick;
};

/// One day of the week, with the materials that its dungeons give.
class WeeklyCycleItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<WeeklyCycleItem>& type);

    /// Days count from Sunday, 0. The colours are the day's name's and its icons' tint.
    void Init(int32_t day, Engine::Color labelColor, Engine::Color iconColor, const std::string& materials);

private:
    Handle<Engine::Label> _dayText;
    List<Handle<Engine::Image>> _materials;
};

}  // namespace Velmora
