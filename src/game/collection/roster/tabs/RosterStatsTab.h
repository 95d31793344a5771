#pragma once

#include "game/collection/roster/tabs/RosterTab.h"

namespace Engine {
class Button;
class ScrollView;
}  // namespace Engine

namespace Velmora {

namespace Model {
enum class StatName : int32_t;
struct StatList;
}  // namespace Model

class RarityHelper;

/// What the changes in `stats` add to one stat whose base is `originalValue`. Changes of its limits do not count.
float GetMemoryModifiersForStat(const Model::StatList& stats, Model::StatName stat, float originalValue);

/// One stat of a character, with the share of it that its memories give.
class StatRow final : public Engine::Component {
public:
    static void Describe(TypeBuilder<StatRow>& type);

    void Show(const Model::CharacterModel& character, const Model::StatList& memoryStats);

private:
    Model::StatName _stat{};
    /// The stat is a share of 1, and is shown in per cent.
    bool _isChance = false;
    Handle<Engine::Label> _value;
    Handle<Engine::Label> _bonus;
};

/// Who the character is and what it can do, and the way to scrap a duplicate.
class RosterStatsTab final : public RosterTab {
public:
    static void Describe(TypeBuilder<RosterStatsTab>& type);

private:
    void Refresh() override;
    void OnUpdate() override;
    void ShowIdentity();
    bool CanScrap() const;
    void OnClickScrap();

    Handle<Engine::Label> _alignmentText;
    /// The first stands for alignment 1.
    List<Handle<Engine::SceneObject>> _alignmentIcons;
    Handle<RarityHelper> _rarityStars;
    Handle<Engine::Label> _classText;
    Handle<Engine::Label> _powerLevelText;
    Handle<Engine::Label> _characterDescriptionText;
    Handle<Engine::Label> _characterBioText;
    Handle<LevelProgress> _level;
    List<Handle<StatRow>> _stats;
    Handle<Engine::Button> _scrapButton;
    Handle<Engine::ScrollView> _statsScroll;
    Handle<Engine::SceneObject> _statsUpArrow;
    Handle<Engine::SceneObject> _statsDownArrow;
};

}  // namespace Velmora
