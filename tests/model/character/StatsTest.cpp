/*
 * Checks the arithmetic behind combat: how a stat value is computed and limited, how list entries
 * change stats and are taken back, how damage passes through attack and defence, and how
 * expressions stored as table rows are loaded and evaluated. The plain tests build their own
 * values, while the others use a skirmish with an ally, a foe and editable content. Expression
 * rows are numbered from 1 in the order they are added, so tests that refer to a row by number
 * depend on that order. Stats are fixed-point numbers with 65536 steps to a whole, and many
 * expectations pin where a fraction is dropped.
 */
#include "core/types/Json.h"
#include "model/content/CharacterTables.h"
#include "model/content/SkillTables.h"
#include "support/model/Skirmish.h"

namespace Velmora::Model {
namespace {

using Testing::FailureOf;
using Testing::Operand;
using Op = StatOperator;
using SkillExpression::Operator;
using StatsTest = Testing::Skirmish;

// Takes the number of 65536ths, so 16384 is 0.25 and 1 is the smallest step above zero. It lets a
// test sit exactly one step beside a limit.
FixedPoint Raw(int64_t value) {
    return FixedPoint::CreateWithInternalValue(value);
}

// The field defaults to the base value, so an entry made here leaves the bonus and the multiplier
// alone unless a test says otherwise.
StatListEntry Change(StatName name, Op op, FixedPoint value, StatField field = StatField::Value) {
    return {.Name = name, .Op = op, .Field = field, .Value = value};
}

StatList ListOf(List<StatListEntry> entries) {
    return {std::move(entries)};
}

TEST(StatValueTest, TheFinalValueTruncatesAndTheUpperLimitWins) {
    // The bonus is added before the multiplier is applied: (10 + 5) * 0.5 is 7.5, where
    // multiplying first would give 10.
    EXPECT_EQ((StatValue{.Value = 10, .Bonus = 5, .Multiplier = 0.5}.FinalValue()), 7.5);
    EXPECT_EQ(StatValue{.Value = -5}.FinalValue(), 0);
    // Half of the smallest step cannot be represented and becomes 0 instead of being rounded up.
    EXPECT_EQ((StatValue{.Value = Raw(1), .Multiplier = 0.5}.FinalValue()), 0);
    // With crossed limits the result is 5, so the upper limit has to be applied after the lower
    // one.
    EXPECT_EQ((StatValue{.MinValue = 10, .MaxValue = 5}.FinalValue()), 5);
    EXPECT_FALSE(StatValue{.Value = 0.99}.IsSet());
    EXPECT_EQ((StatValue{.Value = 10, .Bonus = 5, .Multiplier = 0.5}.ToString()), "7.500 = (10.000 + 5.000) * 0.500");
}

// An unknown field is refused both for reading and for writing. FinalValue is a real field but is
// computed from the others, so it gets a message of its own when written.
TEST(StatValueTest, RefusesFieldsThatDoNotExistOrCannotBeWritten) {
    StatValue stat;
    // NOLINTBEGIN(clang-analyzer-optin.core.EnumCastOutOfRange): fields that a stat does not have
    EXPECT_EQ(FailureOf([&] { stat.Get(StatField{6}); }), "Attempt to read a nonexistent field: 6");
    EXPECT_EQ(FailureOf([&] { stat.Set(StatField{-1}, 1); }), "Attempt to write to a non existent field: -1");
    // NOLINTEND(clang-analyzer-optin.core.EnumCastOutOfRange)
    EXPECT_EQ(FailureOf([&] { stat.Set(StatField::FinalValue, 1); }),
              "Attempt to write to read only field: FinalValue");
}

TEST(StatSheetTest, StatsAreFoundByTheNumbersOfTheTables) {
    StatSheet sheet;
    EXPECT_EQ(sheet.Find(StatName{1}), &sheet.Health);
    EXPECT_EQ(sheet.Find(StatName{21}), &sheet.SkillDurationModifier);
    EXPECT_EQ(sheet.Find(StatName{39}), &sheet.TeamIndex);
    EXPECT_EQ(sheet.Find(StatName{49}), &sheet.HealOverTime);
    // Numbers just outside the known range, and 0, give a null pointer, so a caller has to check
    // the result before using it.
    for (const int none : {-1, 0, 50, 99}) EXPECT_EQ(sheet.Find(StatName{none}), nullptr);
    EXPECT_EQ(sheet.Initiative(), 3);
    sheet.Speed.Value = 6000;
    EXPECT_EQ(sheet.Initiative(), 12);
}

// Sharing means that two blocks refer to the same stat object, not that they hold equal values. It
// passes on from copy to copy: the block reset from the copy shares with the first source as well.
TEST(CharacterStatsTest, CopiesShareTheCharacterIdAndTheLastSkillIdAndNewBlocksDoNot) {
    const auto source = New<CharacterStats>();
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested
    const CharacterStats copy(*source);
    CharacterStats other;
    for (const StatName name : {StatName::CharacterId, StatName::LastSkillId}) {
        EXPECT_TRUE(copy.SharesStatWith(*source, name));
        EXPECT_FALSE(other.SharesStatWith(*source, name));
    }
    other.ResetToCopyOf(copy);
    EXPECT_TRUE(other.SharesStatWith(*source, StatName::LastSkillId));
    // Asking about a stat that is not one of the shared kinds is an error and not a plain false.
    EXPECT_THROW((void)copy.SharesStatWith(*source, StatName::Health), ArgumentException);
}

TEST(CharacterStatsTest, IsStoredInTheOrderOfItsFields) {
    CharacterStats stats;
    stats.Reactions.OnDamageDealtDepth = 2;
    const std::string json = Json::Write(stats);
    // Starting from 0 works for the first name too, because the opening brace puts every key at
    // position 1 or later.
    size_t last = 0;
    for (const char* name :
         {"AlignmentBonus", "PreferredSequence", "Health", "CurrencyGainModifier", "MemoryEffectModifier",
          "SkillDurationModifier", "HealOverTime", "OnBeingHitDepth", "OnApplyUntilAllDamageTakenDepth"}) {
        const size_t at = json.find(Format("\"{0}\":", name));
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name << " in " << json;
        last = at;
    }
    // Skills are left out of the stored text, while the reaction depths are written and come back.
    EXPECT_EQ(json.find("\"Skills\""), std::string::npos) << "a skill could not be read back";
    EXPECT_EQ(Json::Read<CharacterStats>(json).Reactions.OnDamageDealtDepth, 2);
}

TEST(StatListTest, MergesEqualKindsButNeverExpressions) {
    StatListEntry formula = Change(StatName::Attack, Op::AddExpression, 7);
    formula.Expression = SkillExpression::CreateConstant(4);
    // The entry that sets 0 is there to show that it stays in the list, although its value looks
    // like no change.
    const StatList added =
        ListOf({Change(StatName::Attack, Op::Add, 10), Change(StatName::Attack, Op::Set, 0), formula});

    StatList sum = ListOf({Change(StatName::Attack, Op::Add, 5)});
    sum.Add(added);
    sum.Add(added);
    // The plain additions merge into 5 + 10 + 10 = 25. The formula is appended each time, because
    // two expressions cannot be summed by adding their values.
    EXPECT_EQ(sum.Entries.Select(&StatListEntry::Value), (List<FixedPoint>{25, 0, 7, 7}));

    sum.Subtract(ListOf({Change(StatName::Attack, Op::Add, 25), Change(StatName::Speed, Op::Add, 3), formula}));
    // The 25 is cancelled to 0, but its entry stays. Speed has no partner and is appended as -3,
    // and the formula is appended once more with its value of 7 untouched, because the minus goes
    // into the expression, which now gives -4.
    EXPECT_EQ(sum.Entries.Select(&StatListEntry::Value), (List<FixedPoint>{0, 0, 7, 7, -3, 7}));
    EXPECT_EQ(sum.Entries.back().Expression->Evaluate({}, {}), -4);
    EXPECT_TRUE(sum.Entries[0].IsEmpty());
    // Setting a stat to 0 is a real change, unlike adding 0, so this entry does not count as
    // empty.
    EXPECT_FALSE(sum.Entries[1].IsEmpty());
}

TEST_F(StatsTest, EachOperatorComputesItsFieldAndOnlyTemporaryOnesAreTakenBack) {
    // Attack starts at 100, so the expression yields 200: the plain expression operators put 200
    // in place of the stat, and the adding ones make it 300. The entry's own 7 plays no part in
    // them.
    const int32_t doubled = AddExpression(Content, Operand::OfTarget(StatName::Attack), Operator::Multiply, 2);
    const struct {
        Op Operator;
        int Applied, TakenBack;
    } cases[] = {{Op::None, 7, 100},
                 {Op::Add, 107, 100},
                 {Op::Expression, 200, 100},
                 {Op::Set, 7, 100},
                 {Op::AddPermanent, 107, 107},
                 {Op::ExpressionPermanent, 200, 200},
                 {Op::SetPermanent, 7, 7},
                 {Op::AddExpression, 300, 100},
                 {Op::AddExpressionPermanent, 300, 300},
                 // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange): an operator that no row can name
                 {Op{99}, 7, 100}};
    for (const auto& [op, applied, takenBack] : cases) {
        SCOPED_TRACE(EnumName(op));
        // A fresh copy for each case keeps the ally at 100, so that no operator starts from the
        // result of the one before.
        CharacterStats unit(Ally());
        StatListEntry entry = Change(StatName::Attack, op, 7);
        entry.Expression = SkillExpression::Load(Content.Table<SkillExpressionsList>(), doubled);
        // Computing the changed value must leave the stat as it is, or the Apply below would add a
        // second time and reach 114 instead of 107.
        EXPECT_EQ(unit.GetModifiedValue(entry).Value, applied);
        unit.Apply(entry);
        EXPECT_EQ(unit.Attack.Value, applied);
        unit.Unapply(entry);
        EXPECT_EQ(unit.Attack.Value, takenBack);
    }
}

// Setting 3 on an attack of 100 is remembered as a change of -97. Taking it back after 5 was added
// gives 8 + 97 = 105, so the later addition survives.
TEST_F(StatsTest, TakingBackSubtractsWhatThatVeryEntryDid) {
    const StatListEntry set = Change(StatName::Attack, Op::Set, 3);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): an equal entry that is another object
    const StatListEntry twin = set;
    const StatListEntry add = Change(StatName::Attack, Op::Add, 5);
    List<FixedPoint> oldValues;
    Ally().OnUnapplyStat.Add([&](CharacterStats&, StatName, StatField, FixedPoint old) { oldValues.Add(old); });
    Ally().Apply(set);
    Ally().Apply(add);

    CharacterStats copy(Ally());
    // Neither the copied block nor the equal twin finds a remembered change, so both calls leave
    // the 8 alone. A caller must hand back the same entry object to the same block that applied
    // it.
    copy.Unapply(set);
    Ally().Unapply(twin);
    EXPECT_EQ(copy.Attack.Value, 8);
    EXPECT_EQ(Ally().Attack.Value, 8);

    Ally().Unapply(set);
    // The change is forgotten once it has been taken back, so a second call neither moves the stat
    // nor raises the event. The event carries the value from before the change, here 8.
    Ally().Unapply(set);
    EXPECT_EQ(Ally().Attack.Value, 105);
    EXPECT_EQ(oldValues, List<FixedPoint>{8});
}

TEST_F(StatsTest, ApplyingAListClampsHealthButTakingItBackDoesNot) {
    const StatList list =
        ListOf({Change(StatName::MaxHealth, Op::Add, 100), Change(StatName::Health, Op::AddPermanent, 500)});
    Ally().Apply(list);
    // The added 500 is cut at the maximum, which the same list has just raised from 1000 to 1100.
    EXPECT_EQ(Ally().Health.Value, 1100);
    Ally().Unapply(list);
    // The permanent gain is not taken back and nothing clamps here, so health stays at 1100 above
    // the restored maximum of 1000.
    EXPECT_EQ(Ally().Health.Value, 1100);
    EXPECT_EQ(Ally().MaxHealth.Value, 1000);
}

// The expected numbers were worked out separately, in integer arithmetic.
TEST_F(StatsTest, DamageTruncatesAfterEachFactor) {
    Ally().Attack.Value = 123.456;
    Ally().PhysicalDamageModifier.Value = 1.1;
    Ally().CriticalChance.Value = Foe().CriticalDefenceChance.Value = 0.25;
    Ally().CriticalDamage.Value = 1.7;
    // Without a critical hit the attack is about 0.9 * 123.456 * 1.1 * 1.3 = 158.9. The pierced 30
    // percent, about 47.7, joins the direct 7, which the defence does not reduce, and gives about
    // 54.7; only the other 70 percent is weakened by the defence.
    Ally().ArmorPiercing.Value = 0.3;
    Foe().CharacterClass.Value = 2;
    Foe().Defence.Value = 250;
    Foe().DefenceMultiplier.Value = 2.2;
    Content.Edit<CharacterAlignmentList>()[1]->Modifier = 1.3f;

    const struct {
        FixedPoint Roll;
        bool IsCritical;
        int64_t Physical, Direct;
    } cases[] = {{0.25, false, 4702522, 3582410}, {Raw(16383), true, 6789677, 5768961}};
    // A roll is critical only when it lies below the chance. 0.25 is raw 16384 and equals the
    // chance, so it misses, while raw 16383 is one step lower and hits for both attack and
    // defence.
    for (const auto& [roll, isCritical, physical, direct] : cases) {
        Damage damage{.Physical = 0.9, .Direct = 7};
        // The attack has to come first, since it scales the physical part and splits off the
        // pierced share that the defence must not touch.
        damage.ApplyAttack(roll, Ally(), &Foe());
        damage.ApplyDefence(roll, Foe());
        EXPECT_EQ(damage.Physical.Value, physical);
        EXPECT_EQ(damage.Direct.Value, direct);
        EXPECT_EQ(damage.IsCriticalAttack, isCritical);
        EXPECT_EQ(damage.IsCriticalDefence, isCritical);
    }

    // The base and the defence together form the divisor, so both must be 0 to provoke the
    // exception.
    Foe().DefenceBase.Value = Foe().Defence.Value = 0;
    EXPECT_THROW(Damage().ApplyDefence(1, Foe()), DivideByZeroException);
    Foe().CharacterClass.Value = 9;
    EXPECT_THROW(Damage().ApplyAttack(1, Ally(), &Foe()), NullReferenceException);
}

TEST_F(StatsTest, OnlyTheWholePartsOfDamageAreTaken) {
    int reports = 0;
    Foe().OnTakeDamage.Add([&](CharacterStats&, const Damage&) { ++reports; });
    // Each part loses its fraction on its own: 2 + 1 takes 3 from 1000, where truncating the sum
    // of 4.8 would take 4.
    const Damage damage{.Physical = 2.9, .Direct = 1.9};
    CharacterStats::ApplyDamage(*Context(Ally(), Foe()), damage, true);
    EXPECT_EQ(Foe().Health.Value, 997);
    EXPECT_EQ(reports, 0);
    // With both flags turned round the outcome turns as well: the first call took health without a
    // report, this one reports and leaves the health at 997.
    CharacterStats::ApplyDamage(*Context(Ally(), Foe(), true), damage, false);
    EXPECT_EQ(Foe().Health.Value, 997);
    EXPECT_EQ(reports, 1);
}

TEST_F(StatsTest, ExpressionsFollowTheirOperators) {
    // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange): a field that no stat has
    const Operand unreadable = Operand::OfUser(StatName::Attack, StatField{9});
    // The unreadable operand would fail if it were evaluated, so a case that holds it and still
    // gives a number proves that the operand is skipped. That covers negation, a zero divisor and
    // the short circuits of And and Or. The row reference 1.9 is cut to row 1, which is the first
    // case with its result of -1.5, and 0 - -1.5 gives 1.5; a case placed before the first would
    // break it.
    const struct {
        Operand Left;
        Operator Op;
        Operand Right;
        double Result;
    } cases[] = {{unreadable, Operator::Negate, 1.5f, -1.5},
                 {0.f, Operator::Not, 0.5f, 0},
                 {0.f, Operator::Not, 0.f, 1},
                 {Operand::OfUser(StatName::Attack), Operator::Add, Operand::OfTarget(StatName::Health), 350},
                 {Operand::OfUser(StatName::Count), Operator::Subtract, Operand::Row(1.9f), 1.5},
                 {3.f, Operator::Divide, 2.f, 1.5},
                 {unreadable, Operator::Divide, 0.f, 0},
                 {-7.f, Operator::Modulo, 2.f, -1},
                 {unreadable, Operator::Modulo, 0.f, 0},
                 {2.f, Operator::Equal, 2.f, 1},
                 {2.f, Operator::NotEqual, 2.f, 0},
                 {2.f, Operator::LessThan, 2.f, 0},
                 {1.f, Operator::LessThan, 2.f, 1},
                 {2.f, Operator::LessThanOrEqual, 2.f, 1},
                 {2.f, Operator::GreaterThan, 2.f, 0},
                 {3.f, Operator::GreaterThan, 2.f, 1},
                 {2.f, Operator::GreaterThanOrEqual, 2.f, 1},
                 {5.f, Operator::And, 3.f, 1},
                 {0.f, Operator::And, unreadable, 0},
                 {5.f, Operator::Or, unreadable, 1},
                 {0.f, Operator::Or, 0.f, 0},
                 // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange): an operator that no row can name
                 {1.f, Operator{16}, 1.f, 42}};
    // Set before the loop because the addition case reads it: 100 + 250 = 350.
    Foe().Health.Value = 250;
    for (const auto& [left, op, right, result] : cases) {
        const int32_t id = AddExpression(Content, left, op, right);
        const auto tree = SkillExpression::Load(Content.Table<SkillExpressionsList>(), id);
        EXPECT_EQ(SkillExpression::EvaluateFixedPoint(tree, 42, Parties(Ally(), Foe())), result) << "row " << id;
        // Without parties to read from, the fallback of 42 is returned even for rows made of
        // constants alone.
        EXPECT_EQ(SkillExpression::EvaluateFixedPoint(tree, 42, {}), 42);
    }
}

// Which operand fails first is what a failed command reports, so the order in which they are read matters.
TEST_F(StatsTest, AnOperatorReadsItsLeftOperandFirstButADivisorBeforeWhatItDivides) {
    // A field that no stat has, on purpose.
    // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange)
    const Operand unreadable = Operand::OfUser(StatName::Attack, StatField{9});
    // Row 99 does not exist, so each operator has two operands that fail with different messages,
    // and the message tells which was read first.
    const Operand missing = Operand::Row(99);
    const auto failureOf = [&](Operator op) {
        const int32_t id = AddExpression(Content, unreadable, op, missing);
        const auto tree = SkillExpression::Load(Content.Table<SkillExpressionsList>(), id);
        return FailureOf([&] { SkillExpression::EvaluateFixedPoint(tree, 0, Parties(Ally(), Foe())); });
    };
    for (const Operator op : {Operator::Add, Operator::Subtract, Operator::Multiply, Operator::Equal,
                              Operator::NotEqual, Operator::LessThan, Operator::LessThanOrEqual, Operator::GreaterThan,
                              Operator::GreaterThanOrEqual, Operator::And, Operator::Or}) {
        EXPECT_EQ(failureOf(op), "Attempt to read a nonexistent field: 9") << EnumName(op);
    }
    // The divisor is read first because a zero there settles the result without the left operand
    // being needed.
    for (const Operator op : {Operator::Divide, Operator::Modulo}) {
        EXPECT_THAT(failureOf(op), testing::EndsWith("lacks an operand")) << EnumName(op);
    }
}

TEST_F(StatsTest, AnExpressionMayUseARowTwiceButNotReachItself) {
    const auto& table = Content.Table<SkillExpressionsList>();
    AddExpression(Content, 1, Operator::Add, 1);
    // Row 2 uses row 1 on both sides and gives 2 + 2 = 4, so meeting a row again is not enough to
    // call it a loop. Rows 3 and 4 do lead back to each other, which is found while loading,
    // before anything is evaluated.
    AddExpression(Content, Operand::Row(1), Operator::Add, Operand::Row(1));
    AddExpression(Content, 1, Operator::Add, Operand::Row(4));
    AddExpression(Content, Operand::Row(3), Operator::Add, 1);
    EXPECT_EQ(SkillExpression::Load(table, 2)->Evaluate({}, {}), 4);
    EXPECT_EQ(FailureOf([&] { SkillExpression::Load(table, 3); }), "Skill expression 3 refers to itself");
}

TEST_F(StatsTest, AnExpressionIdThatIsNoNumberFailsEveryLookUpThatPassesIt) {
    const auto& table = Content.Table<SkillExpressionsList>();
    AddExpression(Content, 1, Operator::Add, 1);
    AddExpression(Content, 2, Operator::Add, 2);
    // Index 1 is the second row. The lookup of 1 ends at the first row and never meets the bad id,
    // while the lookup of 0 matches nothing and runs into it.
    Content.Edit<SkillExpressionsList>()[1]->Id = "two";
    EXPECT_EQ(SkillExpression::Load(table, 1)->Evaluate({}, {}), 2);
    EXPECT_EQ(FailureOf([&] { SkillExpression::Load(table, 0); }),
              "BinaryKep/SkillExpressionsList has a row whose id 'two' is no number");
}

TEST_F(StatsTest, AMissingExpressionIsNamedOnceItIsRead) {
    const auto& table = Content.Table<SkillExpressionsList>();
    // Loading tolerates the missing row 9. And stops at a left operand of 0 without reading it, so
    // only the second row, which starts with 1, fails.
    AddExpression(Content, 0, Operator::And, Operand::Row(9));
    AddExpression(Content, 1, Operator::And, Operand::Row(9));
    EXPECT_EQ(SkillExpression::Load(table, 1)->Evaluate({}, {}), 0);
    EXPECT_EQ(FailureOf([&] { SkillExpression::Load(table, 2)->Evaluate({}, {}); }),
              "Skill expression 2 lacks an operand");

    // With no expression loaded into the entry, its value is taken as the number of the row to
    // look up.
    const StatListEntry change{.Name = StatName::Attack, .Op = Op::Expression, .Value = 9};
    EXPECT_EQ(FailureOf([&] { New<CharacterStats>()->Apply(change); }), "There is no skill expression 9");
}

TEST_F(StatsTest, IdsAndNumbersConvertBothWays) {
    Content.Edit<CharactersList>().Get("0002_Ben")->Id = "0001_Later";
    EXPECT_EQ(CharacterStats::CharacterIdToString(1, Content), "0001_Later");
    Content.Edit<CharactersList>().Get("0001_Later")->Id = "-0007_Below";
    EXPECT_EQ(CharacterStats::CharacterIdToString(-7, Content), "-0007_Below");
    EXPECT_EQ(CharacterStats::SkillIdToString(1, Content), "Strike_0001");
    // No character has this number, and the answer is a null string instead of an exception.
    EXPECT_TRUE(CharacterStats::CharacterIdToString(7, Content).IsNull());
    EXPECT_EQ(CharacterStats::CharacterIdToFixedPoint("0083_Somebody_7"), 83);
    // A skill's number comes from the last four characters, so 10012 yields 12, while a
    // character's number stands at the front and the trailing 7 above is ignored.
    EXPECT_EQ(CharacterStats::SkillIdToInt("Attack_10012"), 12);
    for (const char* id : {"", "no_number"}) EXPECT_EQ(CharacterStats::SkillIdToInt(id), 0);
    // Ids that are not empty but shorter than four characters throw instead of giving 0. The last
    // one has two characters but four bytes in UTF-8, so the length is counted in characters.
    for (const char* id : {"x", "-1", "007", "\u00e9\u00e9"}) {
        EXPECT_THROW(CharacterStats::SkillIdToInt(id), ArgumentOutOfRangeException) << id;
        EXPECT_THROW(CharacterStats::CharacterIdToFixedPoint(id), ArgumentOutOfRangeException) << id;
    }
}

TEST_F(StatsTest, ReplacementsOfASkillAreUndoneInReverse) {
    const auto base = SkillOf({{}});
    const auto first = SkillOf({{}});
    const auto second = SkillOf({{}});
    Ally().AddSkill(base);
    Ally().ReplaceSkill(base->Id(), first);
    // The base skill is already covered by the first replacement, so naming it again does not
    // bring the second one forward. A replacement has to name the skill that is current.
    Ally().ReplaceSkill(base->Id(), second);
    EXPECT_TRUE(Ally().Skills[0].CurrentSkill() == first);
    Ally().ReplaceSkill(first->Id(), second);
    Ally().RemoveSkill(first);
    EXPECT_TRUE(Ally().Skills[0].CurrentSkill() == second);
    // The newest replacement goes first and the base last, after which the whole slot is gone.
    for (const auto& skill : {second, first, base}) Ally().RemoveSkill(skill);
    EXPECT_TRUE(Ally().Skills.empty());
}

TEST_F(StatsTest, ACopyHasStatusesOfItsOwnAndAStoredBlockCanStillAttack) {
    Use(Testing::Buff(StatName::Defence, 50, 2));
    // The copy is made before the turn passes, so its status must still show 2 turns when the
    // foe's has dropped to 1.
    const auto copy = New<CharacterStats>(Foe());
    PassTurn(Foe());
    EXPECT_EQ(Durations(Foe()), List<int>{1});
    EXPECT_EQ(Durations(*copy), List<int>{2});

    const auto stored = Json::Read<Shared<CharacterStats>>(Json::Write(Foe()));
    EXPECT_EQ(stored->Defence.Bonus, 50);
    Damage damage{.Physical = 1};
    // A roll of 1 keeps the hit from being critical, so the factor of 1 times the stored attack of
    // 100 gives exactly 100.
    damage.ApplyAttack(1, *stored, &Ally());
    EXPECT_EQ(damage.Physical, 100);
}

}  // namespace
}  // namespace Velmora::Model
