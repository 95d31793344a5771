/*
 * Tries a character's skills one at a time in small, newly built battles and reports what each
 * changed. Initialisation must come first: it loads the characters and makes the session whose
 * command context every battle shares. A step then checks that all the character's skills exist
 * and, for each one with a target, builds a battle, copies every unit's state, uses the skill and
 * compares the units with their copies. The differences go to the log, which is flushed at the end
 * of the step, while warnings gather in the last message.
 */
#include "devtools/skills/SkillsTest.h"

#include "core/logging/Console.h"
#include "devtools/skills/TestAnalyticsManager.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/combat/CombatModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/SkillTables.h"
#include "model/economy/CashierModel.h"
#include "service/serialization/JsonSerializer.h"

namespace Velmora::Test {

using namespace Velmora::Model;
using Lumo::Sdk::IContentManager;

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
    // Positions matter throughout: 0 to 2 are the player's side and 3 to 5 the enemies, with the
    // tested character at 1. The loop below pairs `six[i]` with `Units()[i]`, so the battle must
    // list its units in the order given here.
    Sparring(ModelCommandContext& context, const Characters& tested) : _context(context) {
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
        // Must come before the next line, which overwrites the energy that is read here.
        stats.InitialEnergy.Value = stats.Energy.FinalValue().ToInt32();
        stats.Energy.Value = stats.MaxEnergy.FinalValue().ToInt32();
        // At half health a heal has room to show as a change, just as damage does.
        stats.Health.Value = stats.MaxHealth.Value / 2;
    }

    const List<Shared<Unit>>& Units() const { return _combat->Units; }
    void Advance() { _combat->AdvanceCombat(_context, *_cashier); }
    void Use(int32_t skill, int32_t target) { _combat->PerformPlayerSkill(target, skill); }

private:
    void MakePartner(CharacterModel& character, Unit& unit, int32_t alignment) {
        character.StatsModel->UpdateDummyStats(1, 1, _context.ContentManager, *character.MemoryContainer, alignment);
        // The unit has a skill list of its own, so the one just rebuilt in the stats model has to
        // be carried over to it.
        unit.Skills = character.StatsModel->Skills.Select([](const SkillModel& skill) { return skill.Skill; });
    }

    ModelCommandContext& _context;
    Shared<CashierModel> _cashier = New<CashierModel>();
    Shared<CombatModel> _combat = New<CombatModel>();
};

/// A unit as it was before the skill. The copy shares the unit's character id and last skill id, as every copy does.
struct Snapshot {
    Shared<CharacterStats> Stats;
    List<int32_t> Skills;

    static Snapshot Of(const Unit& unit) {
        // The battle goes on changing the unit's own stats, so keeping the pointer would compare
        // the unit with itself. The values are copied into a new block instead.
        const auto stats = New<CharacterStats>();
        stats->CopyFrom(*unit.Stats);
        return {stats, SkillsOf(unit)};
    }
    static List<int32_t> SkillsOf(const Unit& unit) {
        return unit.Skills.Select([](const auto& skill) { return skill->Id(); });
    }
    // A position past the end reads as -1, which lets lists of different lengths be compared. If
    // skills 5 and 7 become just 5, position 1 is reported as 7 -> -1.
    static int32_t SkillAt(const List<int32_t>& skills, int position) {
        return skills.HasIndex(position) ? skills[position] : -1;
    }
};

struct FieldLabel {
    StatField Field;
    std::string_view Label;
};

// Each label starts with the bracket that closes the stat's name, so a line reads like ":
// Stat[Health].Value 50 -> 40".
constexpr FieldLabel c_fields[] = {{StatField::Value, "].Value "},
                                   {StatField::Multiplier, "].Multiplier "},
                                   {StatField::Bonus, "].Bonus "},
                                   {StatField::MinValue, "].MinValue "},
                                   {StatField::MaxValue, "].MaxValue "}};

/// A shared stat stands for the numbers of whichever block holds it, so it differs only once one of them replaced it.
List<std::string> Differences(const Snapshot& before, const Unit& after) {
    List<std::string> lines;
    const CharacterStats& was = *before.Stats;
    const CharacterStats& is = *after.Stats;
    const auto change = [&](std::string_view label, const auto& from, const auto& to) {
        lines.Add(Format("{0}{1} -> {2}", label, from, to));
    };
    const bool sameCharacterId = was.SharesStatWith(is, StatName::CharacterId);
    const bool sameLastSkillId = was.SharesStatWith(is, StatName::LastSkillId);
    if (!sameCharacterId) change(": CharacterId ", was.CharacterId.ToString(), is.CharacterId.ToString());
    if (!sameLastSkillId) change(": LastSkillId ", was.LastSkillId.ToString(), is.LastSkillId.ToString());

    // Walks the enum by number, both ends included, so a stat numbered outside this range goes
    // unnoticed. TurnCount is left out, so a change to it alone does not count as an effect.
    for (int32_t number = int32_t(StatName::Health); number <= int32_t(StatName::HealOverTime); ++number) {
        const auto stat = StatName(number);
        if (stat == StatName::TurnCount || (stat == StatName::CharacterId && sameCharacterId) ||
            (stat == StatName::LastSkillId && sameLastSkillId))
            continue;
        for (const auto& [field, label] : c_fields) {
            const FixedPoint from = was[stat].Get(field), to = is[stat].Get(field);
            if (from != to) change(Format(": Stat[{0}{1}", EnumName(stat), label), from, to);
        }
    }
    const List<int32_t> skills = Snapshot::SkillsOf(after);
    // Runs to the longer of the two lists, so that added skills show as well as lost ones.
    for (int i = 0; i < std::max(before.Skills.Count(), skills.Count()); ++i) {
        const int32_t from = Snapshot::SkillAt(before.Skills, i), to = Snapshot::SkillAt(skills, i);
        if (from != to) change(Format(": Skill[{0}] ", i), from, to);
    }
    return lines;
}

// Picks a unit by the skill's target bits. The team bit is tested first, so a skill with both bits
// goes to the teammate at 0 and not to the user at 1. Without either bit the target is 4, the
// middle enemy.
int32_t TargetOf(const Skills& skill) {
    if (skill.PrimaryTarget & int32_t(PrimaryTargets::UserTeam)) return 0;
    return skill.PrimaryTarget & int32_t(PrimaryTargets::User) ? c_testedUnit : 4;
}

}  // namespace

/// What a battle of the harness needs besides the tables, which outlives every test.
struct SkillsTest::Session {
    explicit Session(IContentManager& content) : Context(Guid(), content, Analytics, Models, Serializer) {}

    TestAnalyticsManager Analytics;
    LooseModels Models;
    Lumo::Sdk::JsonSerializer Serializer;
    // Must stay the last member: members are built in the order of their declaration, and this one
    // is given the three above.
    ModelCommandContext Context;
};

std::unique_ptr<SkillsTest::Session> SkillsTest::s_session;

bool SkillsTest::InitializeTest(IContentManager& contentManager, Path filename) {
    _filename = std::move(filename);
    // Made before the characters are checked, so it replaces the earlier session even when
    // initialisation then fails.
    s_session = std::make_unique<Session>(contentManager);
    _characters = contentManager.GetContent<CharactersList>(CharactersList::Path());
    if (!_characters) {
        _lastMessage = "Error loading characters from KEP";
        return false;
    }
    if (_characters->empty()) {
        _lastMessage = "No characters in KEP";
        return false;
    }
    // Starts the log with a heading; the steps append to it later.
    if (!_filename.empty()) Files::Write(_filename, AsBytes(Format("Test characters: {0}\n", _characters->Count())));
    return true;
}

int32_t SkillsTest::GetSteps() const {
    return _characters ? _characters->Count() : 0;
}

std::string SkillsTest::GetStepName(int32_t stepIndex) const {
    if (!_characters) return "Not initialzied";
    return _characters->HasIndex(stepIndex) ? std::string((*_characters)[stepIndex]->Id)
                                            : TestBase::GetStepName(stepIndex);
}

// Ends at the first error, leaving the character's remaining skills untried. Warnings do not stop
// it: they accumulate, and one is enough to make the whole step a warning.
TestResult SkillsTest::RunStep(int32_t stepIndex) {
    if (!_characters || !s_session) return {ResultType::Error, "Not initialzied"};
    if (!_characters->HasIndex(stepIndex)) return {ResultType::Error, Format("No step {0}", stepIndex)};
    const Characters& character = *(*_characters)[stepIndex];
    const List<std::string> ids = character.GetSkills();
    TestLog += Format("\nCharacter: {0} [{0}]\n", character.Id);
    // Each skill without effect adds a line to this message, so the previous character's lines
    // have to go first.
    _lastMessage.clear();

    const auto& skills = s_session->Context.ContentManager.Table<SkillsList>();
    // No battle can be built for a character with even one unknown skill, so none is tried.
    for (const std::string& id : ids) {
        if (skills.Find(id)) continue;
        // Every way out from here on flushes, so that the character's heading reaches the file
        // even when no skill was tried.
        FlushStats();
        return {ResultType::Error, "Skill not found: " + id};
    }
    bool hasWarning = false;
    for (int32_t position = 0; position < ids.Count(); ++position) {
        // A skill without a target cannot be aimed at a unit, so it is passed over without a log
        // entry or a warning.
        if (skills.Get(ids[position])->PrimaryTarget <= 0) continue;
        // The position is passed on rather than the id, because the battle is told which skill to
        // use by its place in the list.
        const ResultType result = RunSingleSkillTest(character.Id, position);
        if (result == ResultType::Error) {
            FlushStats();
            return {ResultType::Error, _lastMessage};
        }
        hasWarning = hasWarning || result == ResultType::Warning;
    }
    FlushStats();
    return {hasWarning ? ResultType::Warning : ResultType::Ok, _lastMessage};
}

SkillsTest::ResultType SkillsTest::RunSingleSkillTest(const std::string& character, int32_t skill) {
    const Characters& tested = *_characters->Get(character);
    const List<std::string> ids = tested.GetSkills();
    if (!ids.HasIndex(skill) || ids[skill].empty()) {
        TestLog += Format("\tSkill {0} not available!\n", skill);
        _lastMessage = Format("Skill (index {0}) not available.", skill);
        return ResultType::Error;
    }
    const std::string& id = ids[skill];
    TestLog += Format("\tSkill: {0} [{0}]\n", id);

    Sparring battle(s_session->Context, tested);
    // Taken before the first advance, so the differences cover both advances as well as the skill
    // itself.
    const List<Snapshot> before = battle.Units().Select([](const auto& unit) { return Snapshot::Of(*unit); });
    battle.Advance();
    const int32_t target = TargetOf(*s_session->Context.ContentManager.Table<SkillsList>().Get(id));
    Console::Log(Format("Using skill {0} to target {1}", skill, target));
    try {
        battle.Use(skill, target);
        battle.Advance();
    } catch (const std::exception& error) {
        Console::LogWarning("Got exception " + ErrorText(error));
        // Replaces the warnings gathered so far, so the step's error message tells of this
        // exception alone.
        _lastMessage = Format("Exception: {0}\n{1}", error.what(), ErrorText(error));
        return ResultType::Error;
    }

    bool hasEffect = false;
    // Units are matched by position, which relies on the battle keeping all six in their places,
    // beaten ones included.
    for (int unit = 0; unit < before.Count(); ++unit) {
        TestLog += Format("\t\tUnit: {0}\n", unit);
        for (const std::string& change : Differences(before[unit], *battle.Units()[unit])) {
            TestLog += "\t\t\t" + change + "\n";
            hasEffect = true;
        }
    }
    if (hasEffect) return ResultType::Ok;
    // Appended, not assigned, so that a step can report several such skills together.
    _lastMessage += Format("Skill {0} does not have any effect.\n", id);
    return ResultType::Warning;
}

void SkillsTest::FlushStats() {
    if (!_filename.empty()) Files::Append(_filename, AsBytes(TestLog));
    // Emptied even when there is no file, so the log does not grow from step to step.
    TestLog.clear();
}

}  // namespace Velmora::Test
