#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class DailyDungeonMission;
class SoloClueMission;
struct FTUEBattles;
struct StoryBattles;
}  // namespace Model

class CharacterRosterItem;

/// Sums up the enemies of a battle: the waves, their power, their alignments and the boss. `missions/EnemyInfo` is one.
class SoloMissionEnemyInfo final : public Engine::Component {
public:
    using AlignmentCounts = std::array<int32_t, 3>;

    static void Describe(TypeBuilder<SoloMissionEnemyInfo>& type);

    void Init(const Model::SoloClueMission& mission);
    void Init(const Model::DailyDungeonMission& mission);
    void Init(const List<Shared<Model::StoryBattles>>& rows, int32_t difficulty);
    void Init(const List<Shared<Model::FTUEBattles>>& rows);

private:
    /// Position i of the three lists describes one enemy.
    struct Wave {
        List<std::string> Ids;
        List<int32_t> Rarities;
        List<int32_t> Levels;
    };

    void Show(const List<Wave>& waves);
    void SetupEnemyBar(const AlignmentCounts& counts);

    Handle<Engine::Label> _enemyDetailsText;
    Handle<Engine::Label> _enemyTeamPowerText;
    Handle<CharacterRosterItem> _enemyRosterItem;
    List<Handle<Engine::Image>> _enemyWaveImages;
    List<Handle<Engine::Image>> _enemyWaveIcons;
};

}  // namespace Velmora
