#include "devtools/skills/SkillsTest.h"

#include "core/logging/Console.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/combat/CombatModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/SkillTables.h"
#include "model/economy/CashierModel.h"
#include "service/analytics/AnalyticsManager.h"
#include "service/serialization/JsonSerializer.h"

namespace Velmora::Test {

using namespace Velmora::Model;

namespace {

constexpr int32_t c_testedUnit = 1;

/// The sparring belongs to no player, so nobody needs to find its models again.
class LooseModels final : public Lumo::Sdk::IModelManager {
    void Adopt(const Shared<Lumo::Sdk::Model>&) override {}
    void SubscribeInbox() override {}
    void ExecuteInboxCommand() override {}
    void RegisterModel(const Shared<Lumo::Sdk::Model>&) override {}
    void RegisterRef(const Lumo::Sdk::ModelRefBase&) override {}
};

/// Three against three: the character, at half health and full energy, and five partners who are too slow to move.
class Sparring {
public:
    Sparring(Lumo::Sdk::IContentManager& content, const Characters& tested)
        : _context(Guid(), content, _analytics, _models, _serializer) {
        List<Shared<CharacterModel>> six;
        while (six.Count() < 6) six.Add(CharacterModel::CreateForBattle(_context, tested.Id, 1, 1));
        Encounter encounter;
        encounter.PlayerCharacters = {six[0], six[1], six[2]};
        encounter.EnemyWaves.Add({{six[3], six[4], six[5]}});
        _combat->StartEncounter(std::move(encounter), _context, CombatModel::CombatMissionType::Debug);

        // A battle builds its units' stats anew, so they can be changed only now.
        for (int i = 0; i < six.Count(); ++i) {
            if (i != c_testedUnit) MakePartner(*six[i], *Units()[i], tested.ClassId);
        }
        CharacterStats& stats = *Units()[c_testedUnit]->Stats;
        stats.Energy.Value = stats.MaxEnergy.FinalValue().ToInt32();
        stats.Health.Value = stats.MaxHealth.Value / 2;
    }

    const List<Shared<Unit>>& Units() const { return _combat->Units; }
    void Advance() { _combat->AdvanceCombat(_context, *_cashier); }
    void Use(int32_t skill, int32_t target) { _combat->PerformPlayerSkill(target, skill); }

private:
    void MakePartner(CharacterModel& character, Unit& unit, int32_t alignment) {
        character.StatsModel->UpdateDummyStats(1, 1, _context.ContentManager, *character.MemoryContainer, alignment);
        unit.Skills = character.StatsModel->Skills.Select([](const SkillModel& skill) { return skill.Skill; });
    }

    Lumo::Sdk::Analytics::AnalyticsManager _analytics;
    LooseModels _models;
    Lumo::Sdk::JsonSerializer _serializer;
    ModelCommandContext _context;
    Shared<CashierModel> _cashier = New<CashierModel>();
    Shared<CombatModel> _combat = New<CombatModel>();
};

struct Snapshot {
    StatSheet Stats;
    List<int32_t> Skills;

    static Snapshot Of(const Shared<Unit>& unit) {
        return {*unit->Stats, unit->Skills.Select([](const auto& skill) { return skill->Id(); })};
    }
    int32_t SkillAt(int position) const { return Skills.HasIndex(position) ? Skills[position] : -1; }
};

List<std::string> Differences(const Snapshot& before, const Snapshot& after) {
    List<std::string> lines;
    for (const StatName stat : EnumValues<StatName>()) {
        // Any move changes these two.
        if (!before.Stats.Find(stat) || stat == StatName::TurnCount || stat == StatName::LastSkillId) continue;
        using enum StatField;
        for (const StatField field : {Value, Multiplier, Bonus, MinValue, MaxValue}) {
            const FixedPoint was = before.Stats[stat].Get(field), is = after.Stats[stat].Get(field);
            if (was != is) lines.Add(Format("Stat[{0}].{1} {2} -> {3}", EnumName(stat), EnumName(field), was, is));
        }
    }
    for (int i = 0; i < std::max(before.Skills.Count(), after.Skills.Count()); ++i) {
        if (before.SkillAt(i) != after.SkillAt(i))
            lines.Add(Format("Skill[{0}] {1} -> {2}", i, before.SkillAt(i), after.SkillAt(i)));
    }
    return lines;
}

int32_t TargetOf(const Skills& skill) {
    if (skill.PrimaryTarget & int32_t(PrimaryTargets::UserTeam)) return 0;
    return skill.PrimaryTarget & int32_t(PrimaryTargets::User) ? c_testedUnit : 4;
}

}  // namespace

bool SkillsTest::InitializeTest(Lumo::Sdk::IContentManager& content, Path logFile) {
    _content = &content;
    _logFile = std::move(logFile);
    _characters = content.Table<CharactersList>();
    if (_characters.empty()) {
        _lastMessage = "No characters in KEP";
        return false;
    }
    if (!_logFile.empty()) Files::Write(_logFile, AsBytes(Format("Test characters: {0}\n", _characters.Count())));
    return true;
}

std::string SkillsTest::GetStepName(int32_t stepIndex) const {
    return _content ? std::string(_characters[stepIndex]->Id) : "Not initialzied";
}

TestResult SkillsTest::RunStep(int32_t stepIndex) {
    const Characters& character = *_characters[stepIndex];
    _testLog += Format("\nCharacter: {0} [{0}]\n", character.Id);
    _lastMessage.clear();
    const ResultType result = TestSkillsOf(character);
    FlushStats();
    return {result, _lastMessage};
}

SkillsTest::ResultType SkillsTest::TestSkillsOf(const Characters& character) {
    const List<std::string> ids = character.GetSkills();
    const auto& skills = _content->Table<SkillsList>();
    // No battle can be built for a character with even one unknown skill.
    for (const std::string& id : ids) {
        if (skills.Find(id)) continue;
        _lastMessage = "Skill not found: " + id;
        return ResultType::Error;
    }

    ResultType worst = ResultType::Ok;
    for (int32_t position = 0; position < ids.Count() && worst != ResultType::Error; ++position) {
        const Skills& skill = *skills.Get(ids[position]);
        if (skill.PrimaryTarget <= 0) continue;
        if (const ResultType result = RunSingleSkillTest(character, position, skill); result != ResultType::Ok)
            worst = result;
    }
    return worst;
}

SkillsTest::ResultType SkillsTest::RunSingleSkillTest(const Characters& character, int32_t position,
                                                      const Skills& skill) {
    _testLog += Format("\tSkill: {0} [{0}]\n", skill.Id);
    Sparring battle(*_content, character);
    const List<Snapshot> before = battle.Units().Select(Snapshot::Of);
    battle.Advance();
    const int32_t target = TargetOf(skill);
    Console::Log(Format("Using skill {0} to target {1}", position, target));
    try {
        battle.Use(position, target);
        battle.Advance();
    } catch (const std::exception& error) {
        Console::LogWarning("Got exception " + ErrorText(error));
        _lastMessage = "Exception: " + ErrorText(error);
        return ResultType::Error;
    }

    bool hasEffect = false;
    for (int unit = 0; unit < before.Count(); ++unit) {
        _testLog += Format("\t\tUnit: {0}\n", unit);
        for (const std::string& change : Differences(before[unit], Snapshot::Of(battle.Units()[unit]))) {
            _testLog += "\t\t\t: " + change + "\n";
            hasEffect = true;
        }
    }
    if (hasEffect) return ResultType::Ok;
    _lastMessage += Format("Skill {0} does not have any effect.\n", skill.Id);
    return ResultType::Warning;
}

void SkillsTest::FlushStats() {
    if (!_logFile.empty()) Files::Append(_logFile, AsBytes(_testLog));
    _testLog.clear();
}

}  // namespace Velmora::Test
