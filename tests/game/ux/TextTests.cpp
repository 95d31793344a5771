/*
 * Pins down the texts that the game composes: durations and ages, names looked up by id, skill
 * descriptions, stat entries, box contents and system messages. A key without a text comes back
 * behind ###, which lets the tests tell a gap from a proper text, while some wrong ids or too few
 * arguments throw instead. One test puts a language of a single text in place of the loaded one,
 * so that it controls the wording itself.
 */
#include "client/ui/localization/Localization.h"
#include "game/ux/ColorHolder.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/character/stats/StatList.h"
#include "model/content/GachaTables.h"
#include "model/content/SkillTables.h"
#include "model/player/LevelupFeature.h"
#include "model/social/Chat.h"
#include "support/game/GameTest.h"

namespace Testing {
namespace {

using namespace Velmora;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

using TextTest = GameTest;

TEST(DurationText, ShowsTheTwoLargestUnits) {
    // Only neighbouring units are joined. 3'605'000 ms is 1 h, 0 min and 5 s and reads "1h": the
    // zero minutes are dropped and the seconds do not move up. Less than a second, or a negative
    // time, gives an empty text.
    const std::pair<int64_t, const char*> cases[] = {
        {999, ""},         {-5'000, ""},         {1'000, "1s"},      {60'000, "1m"},        {245'000, "4m 5s"},
        {3'605'000, "1h"}, {3'661'000, "1h 1m"}, {86'460'000, "1d"}, {90'061'000, "1d 1h"},
    };
    for (const auto& [milliseconds, text] : cases) EXPECT_EQ(UXHelpers::FormatTime(milliseconds), text) << milliseconds;
    // 93'845'000 ms is 1 day, 2 h, 4 min and 5 s. The clock leaves the day out, while TimeToHours
    // counts it in: 24 + 2 = 26.
    EXPECT_EQ(UXHelpers::FormatClock(93'845'000), "02:04:05");
    EXPECT_EQ(UXHelpers::TimeToHours(93'845'000), 26);
}

TEST_F(TextTest, FormsKeysAndNeverFails) {
    // Has to come before the start below, which loads the texts. Until then a key gives an empty
    // text and not the ### form.
    EXPECT_EQ(Texts().GetText("LOC_UI_BUTTON_MAP"), "") << "no texts are loaded yet";
    StartPastTutorial();

    EXPECT_EQ(Texts().GetText("LOC_NO_SUCH_KEY"), "###LOC_NO_SUCH_KEY");
    EXPECT_EQ(Texts().GetText("LOC_LEVEL_UP"), "") << "its argument is missing";
    // A currency given as text goes into the key as written, so "Cash" finds nothing. The enum
    // value leads to the same name as "cash".
    EXPECT_EQ(Texts().GetCurrencyAmount("Cash", 5), "5 ###LOC_CURRENCY_Cash_NAME");
    EXPECT_EQ(Texts().GetCurrencyAmount(Model::CurrencyType::Cash, 5), "5 " + Texts().GetCurrencyName("cash"));
    EXPECT_EQ(Texts().GetLevelupFeature(Model::LevelupFeature::PvP), "###LOC_UI_FEATURE_NAME_PvP");
    EXPECT_EQ(Texts().GetLanguageName("xy-ZZ"), "###LOC_UI_LANGUAGE_XY");
    EXPECT_EQ(Texts().GetSkillName(9999), "###LOC_CHARACTERS_SKILL_");
    EXPECT_THROW(ColorHolder::Instance()->GetAlignmentColor(9), KeyNotFoundException);

    // The limits belong to the smaller unit, so 60 s is still told in seconds and 24 h in hours.
    // Parts of a unit are dropped: 90 min gives 1 h, and 60 h, two and a half days, gives 2 days.
    const std::pair<std::chrono::milliseconds, const char*> ages[] = {
        {400ms, "A moment ago"},   {1s, "A second ago"},       {60s, "60 s ago"},
        {90min, "1 h ago"},        {24h, "24 h ago"},          {48h, "Yesterday"},
        {60h, "2 days ago"},       {45 * 24h, "A month ago"},  {364 * 24h, "12 months ago"},
        {400 * 24h, "A year ago"}, {800 * 24h, "2 years ago"},
    };
    for (const auto& [age, text] : ages) EXPECT_EQ(UXHelpers::DateTimeAgo(age, 0.5), text);
    EXPECT_THAT(UXHelpers::DateTimeAgoChat(3h), ::testing::MatchesRegex("[0-9]+:[0-9][0-9]"));
}

/// A language of one text.
struct OneText final : Kestrix::Sdk::UX::Globalization::LocalizationProviderBase {
    OneText(std::string key, std::string text) { SetLocalizations({{std::move(key), std::move(text)}}); }
    List<std::string> SupportedLanguages() const override { return {}; }
    void ChangeLanguage(const std::string&) override {}
};

TEST_F(TextTest, ASkillDescriptionFollowsTheAttackAndTheLanguage) {
    StartPastTutorial();
    const auto& content = Game().Content();
    const auto skill = content.Table<Model::SkillsList>().Get("Attack_Cane_0002");
    // Refers to the effect in the loaded table itself, so the values set below are the ones that
    // the description is made from.
    Model::SkillEffects& effect = *content.Table<Model::SkillEffectsList>().Get(skill->GetEffects().front());
    effect.DamagePhysical = 1.5f;
    effect.ApplyChance = 0.35f;
    effect.Duration = 2;
    effect.Value = -0.25f;
    // With the field at Multiplier the value -0.25 is told as 25%, a share without its sign.
    effect.Field = int32_t(Model::StatField::Multiplier);
    const auto speak = [&](std::string text) {
        Kestrix::Sdk::UX::Globalization::Localization::SetInstance(
            New<OneText>("LOC_CHARACTERS_SKILL_DESCRIPTION_" + skill->Id, std::move(text)));
        // Called by hand after the swap to announce the new language. The second text below proves
        // that a description composed earlier is not kept.
        Texts().OnLocalizationLanguageChangedCallback("xx");
    };

    speak("{dp0} {c0} {d0} {v0} {d7}");
    // 101 × 1.5 is 151.5 and 103 × 1.5 is 154.5, which round to the even numbers 152 and 154. {d7}
    // stays as it is, since the skill has no effect for that index.
    EXPECT_EQ(Texts().GetSkillDescription(skill->Id, 101, content), "152 35% 2 25% {d7}");
    EXPECT_EQ(Texts().GetSkillDescription(skill->Id, 103, content), "154 35% 2 25% {d7}")
        << "halves go to the even side";
    speak("{dp0}!");
    EXPECT_EQ(Texts().GetSkillDescription(skill->Id, 101, content), "152!");
}

TEST_F(TextTest, ComposesTextsFromTheTables) {
    StartPastTutorial();
    const auto& content = Game().Content();

    const std::string attack = Texts().GetStatName(Model::StatName::Attack);
    Model::StatListEntry entry;
    entry.Name = Model::StatName::Attack;
    entry.Value = -20;
    EXPECT_EQ(Texts().GetStatEntry(entry), "-20 " + attack);
    // As a multiplier the value is a share, so 0.15 becomes 15%. A gain gets a plus sign, where
    // the plain -20 above already had its minus.
    entry.Field = Model::StatField::Multiplier;
    entry.Value = 0.15;
    EXPECT_EQ(Texts().GetStatEntry(entry), "+15% " + attack);

    // Goes through every box in the table, so a row whose text is missing fails here with its id.
    for (const auto& row : content.Table<Model::GachaBoxList>()) {
        EXPECT_THAT(Texts().GetDescriptionOfGachaContent(*row), Not(HasSubstr("###"))) << row->Id;
    }
    // A currency is named, never numbered.
    Model::GachaBox box;
    box.ItemType = Model::ItemType::Currency;
    box.ItemId = "cash";
    EXPECT_THAT(Texts().GetDescriptionOfGachaContent(box),
                HasSubstr(Texts().GetCurrencyName(Model::CurrencyType::Cash)));
    for (const char* id : {"2", "42"}) {
        box.ItemId = id;
        EXPECT_THROW(Texts().GetDescriptionOfGachaContent(box), ArgumentException) << id;
    }
    // Each type from 1 to 15 must have a text that begins with the first name. Type 16 lies past
    // them and gives an empty text without throwing.
    for (int type = 1; type <= 15; ++type) {
        EXPECT_THAT(Texts().GetSystemMessage(Model::SystemMessageType(type), "Ada", "Bo", {"x", "y"}),
                    ::testing::StartsWith("Ada"));
    }
    EXPECT_EQ(Texts().GetSystemMessage(Model::SystemMessageType(16), "Ada", "Bo", {}), "");
    // A known type is stricter than an unknown one: this message needs more than the single extra
    // argument given here, and throws.
    EXPECT_ANY_THROW(Texts().GetSystemMessage(Model::SystemMessageType::PlayerGotCharacter, "Ada", "Bo", {"x"}));
}

}  // namespace

}  // namespace Testing
