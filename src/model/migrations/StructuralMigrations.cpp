// Migrations that fill in what a newer model needs, or give a member its newer shape.

#include <boost/json/value.hpp>

#include "core/text/Strings.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/migrations/Migration.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/player/PlayerModel.h"
#include "model/tutorial/FTUEModel.h"

namespace Velmora::Model {
namespace {

using Document = MigrationSteps::Document;
using Node = boost::json::value;

// A completed list that holds this step marks a finished tutorial. The step is also the last entry
// of the list below, so an edited document passes the same test again and comes out unchanged.
constexpr std::string_view c_lastCompleted = "FTUE_Step_StoryWin_Outro";
// The whole list that a finished tutorial is given, in this order. It replaces the stored list and
// is not merged with it, so a stored step that is missing here is dropped.
constexpr std::string_view c_newStepsToAdd[] = {
    "FTUE_Step_VerdictScene",
    "FTUE_Step_LocationIntro_Narrative",
    "FTUE_Step_Gacha_Show",
    "FTUE_Step_Gacha_TapGachaButton",
    "FTUE_Step_Gacha_PullStarterTeam1",
    "FTUE_Step_Gacha_PullStarterTeam2",
    "FTUE_Step_Gacha_Ending",
    "FTUE_Step_Missions_TapHighlightedCharacter",
    "FTUE_Step_Missions_TapAcceptButton",
    "FTUE_Step_TeamSelection_TapStartButton",
    "FTUE_Step_FirstBattle_NarrativeIntro",
    "FTUE_Step_FirstBattle_HighlightCharacterSpeedAndClickToDismiss",
    "FTUE_Step_FirstBattle_IntroduceSkillHUDAndClickToDismiss",
    "FTUE_Step_FirstBattle_PressAndHoldSkillIcon",
    "FTUE_Step_FirstBattle_TapSkillButton",
    "FTUE_Step_FirstBattle_IntroduceEnergyAndClickToDismiss",
    "FTUE_Step_FirstBattle_OffTheHook",
    "FTUE_Step_FirstBattle_EndNarrative",
    "FTUE_Step_FirstBattle_MissionEndPopup",
    "FTUE_Step_CaseProgression_IntroductionAndClickToDismiss",
    "FTUE_Step_CaseProgression_EnableCaseButton",
    "FTUE_Step_CaseProgression_TapCaseButton",
    "FTUE_Step_CaseProgression_IntroduceCaseProgression",
    "FTUE_Step_CaseProgression_TapShowMe",
    "FTUE_Step_CaseProgression_HighlightIntel",
    "FTUE_Step_CaseProgression_TapAcceptButton",
    "FTUE_Step_CaseProgression_TapStartButton",
    "FTUE_Step_SecondBattle_NarrativeIntro",
    "FTUE_Step_SecondBattle_TargetingSelection",
    "FTUE_Step_SecondBattle_TauntIntroduction",
    "FTUE_Step_SecondBattle_TauntExplanation",
    "FTUE_Step_SecondBattle_IntroduceStatusEffects",
    "FTUE_Step_SecondBattle_IntroduceDispelNarrative",
    "FTUE_Step_SecondBattle_TapSkillButton",
    "FTUE_Step_SecondBattle_OffTheHook",
    "FTUE_Step_StoryLoss_Accept",
    "FTUE_Step_StoryLoss_AcceptTeam",
    "FTUE_Step_StoryLoss_Intro",
    "FTUE_Step_StoryLoss_NarrativeMid",
    "FTUE_Step_StoryLoss_DefeatScreen",
    "FTUE_Step_Upgrading_RosterIntro",
    "FTUE_Step_Upgrading_RosterReveal",
    "FTUE_Step_Upgrading_TapRoster",
    "FTUE_Step_Upgrading_TapUpgradeTab",
    "FTUE_Step_Upgrading_ChooseXPItem",
    "FTUE_Step_Upgrading_UseXPItem",
    "FTUE_Step_Upgrading_CloseScreen",
    "FTUE_Step_StoryWin_Narrative",
    "FTUE_Step_StoryWin_TapCaseButton",
    "FTUE_Step_StoryWin_TapAccept",
    "FTUE_Step_StoryWin_TapStart",
    "FTUE_Step_StoryWin_Intro",
    "FTUE_Step_StoryWin_Outro",
};

// The migrations that set a default and those that convert an old value share this name, so they
// work on the same member.
constexpr std::string_view c_difficultyFactor = "OpponentDifficultyFactor";

// Reads null as empty text, which lets callers treat a missing member and an empty one alike. Any
// other kind than text makes as_string throw. The view points into the node, so it must be used
// before the node changes.
std::string_view TextOf(const Node& node) {
    return node.is_null() ? std::string_view() : std::string_view(node.as_string());
}

/// A member that gets a new shape moves to the end, as the service writes it.
void Reshape(Document& owner, std::string_view member, Node value) {
    // The erase has to come first, because emplace leaves an existing member as it is and the old
    // value would stay. The stable form keeps the other members in their order, where a plain
    // erase would move the last one into the gap. A member that is not there is simply added.
    owner.stable_erase(member);
    owner.emplace(member, std::move(value));
}

// The Id is copied before VisualId is added, as adding a member can move the object's storage.
// Without an Id, the subscript adds one that is null, and VisualId becomes null too.
void SetVisualId(Document& character) {
    character["VisualId"] = Node(character["Id"]);
}

// Turns each set's factor from a number, or a text with a number, into an object whose Value
// counts 65536ths. A factor of 1.5 becomes 98304, and 0.1 becomes 6553, since the cast drops the
// fraction of 6553.6.
void ConvertDifficultyFactors(Document& soloClues) {
    for (Node& set : soloClues.at("MissionSets").as_array()) {
        // Passes over an entry that is not an object, such as null, and a factor that is an object
        // already, so a second run changes nothing. A set without the factor makes at throw.
        if (!set.is_object() || set.at(c_difficultyFactor).is_object()) continue;
        // This refers into the set, so the number has to be read out before Reshape erases the
        // member.
        const Node& factor = set.at(c_difficultyFactor);
        // The number may be stored as an integer or a floating-point one, and to_number takes
        // both. It throws for a value that is not a number, such as null.
        const float value = factor.is_string() ? Strings::ParseFloat(factor.get_string())
                                               : static_cast<float>(factor.to_number<double>());

        // In single precision, as the service converts it.
        const float raw = value * 65536.0f;
        // Stated as a negated range so that NaN, which fails both comparisons, is refused as well.
        // The upper bound is exclusive because 2^31 does not fit an int32_t: a factor of -32768
        // passes and 32768 throws. Casting a float outside the range would be undefined.
        if (!(raw >= -0x1p31f && raw < 0x1p31f))
            throw OverflowException(Format("The factor {0} is out of range.", value));
        // The cast cuts toward zero. The factor ends up as the last member of its set, even if it
        // stood elsewhere before.
        Reshape(set.get_object(), c_difficultyFactor, Document{{"Value", static_cast<int32_t>(raw)}});
    }
}

/// The old list is an array of GUIDs, or an object with them as its values.
boost::json::array PositionsOf(const Node& missionIds) {
    // Wraps each id in an object of its own and keeps the order: ["a", "b"] becomes [{"Id": "a"},
    // {"Id": "b"}]. The ids are copied, so the result does not depend on the old list.
    boost::json::array positions;
    if (missionIds.is_array()) {
        for (const Node& id : missionIds.get_array()) positions.push_back(Document{{"Id", id}});
    } else {
        // The keys of the object form are dropped, as just the values are ids. A node that is
        // neither array nor object makes as_object throw.
        for (const auto& member : missionIds.as_object()) positions.push_back(Document{{"Id", member.value()}});
    }
    return positions;
}

struct CharacterModel_0_0_0_to_0_10_0 : FirstMigration<CharacterModel, Version{0, 10}> {
    std::string Edit(Document& character) const override {
        SetVisualId(character);
        // The text is made after the edit and names the Id, which VisualId now equals. A null Id
        // shows as empty text.
        return Format("Pre 0.10.0 CharacterModel migration to 0.10.0, setting VisualId to {0}",
                      TextOf(character["Id"]));
    }
};
REGISTER_MIGRATION(CharacterModel_0_0_0_to_0_10_0);

struct CharacterInventoryModel_0_0_0_to_0_10_0 : FirstMigration<CharacterInventoryModel, Version{0, 10}> {
    std::string Edit(Document& roster) const override {
        // Characters kept inside the inventory get the same edit as a character stored by itself.
        // A missing Inventory, or an entry that is not an object, throws.
        for (Node& character : roster.at("Inventory").as_array()) SetVisualId(character.as_object());
        return "Pre 0.10.0 CharacterInventoryModel migration to 0.10.0, setting VisualId to CharacterModels";
    }
};
REGISTER_MIGRATION(CharacterInventoryModel_0_0_0_to_0_10_0);

struct FTUEModel_0_0_0_to_0_11_0 : FirstMigration<FTUEModel, Version{0, 11}> {
    std::string Edit(Document& tutorial) const override {
        // The subscript adds a null member if there is no list, and if_array then gives a null
        // pointer. Such a tutorial counts as unfinished.
        boost::json::array* completed = tutorial["CompletedFTUESteps"].if_array();
        // TextOf is the projection, so entries are compared as text and a null entry matches
        // nothing. A player in the middle of the tutorial keeps the list as stored.
        if (completed && std::ranges::find(*completed, c_lastCompleted, TextOf) != completed->end()) {
            *completed = boost::json::array(std::begin(c_newStepsToAdd), std::end(c_newStepsToAdd));
        }
        return "FTUEModel migration 0.0.0 -> 0.11.0, adding new ftue steps to completed for players that have "
               "completed the ftue already";
    }
};
REGISTER_MIGRATION(FTUEModel_0_0_0_to_0_11_0);

struct PlayerModel_0_11_0_to_0_13_0 : Migration<PlayerModel, Version{0, 13}, Version{0, 11}> {
    std::string Edit(Document& player) const override {
        // Missing, null and empty identifiers are treated alike. One that has text is kept.
        if (TextOf(player["Identifier"]).empty()) {
            // A temporary model lends its own way of making identifiers, so the rule is not
            // repeated here. Just the resulting text goes into the document.
            PlayerModel namesake;
            // The seed comes from a new GUID and from nothing in the document. The cast brings the
            // hash to the type that CreateIdentifier is given.
            namesake.CreateIdentifier(static_cast<int32_t>(Guid::NewGuid().Hash()));
            player["Identifier"] = namesake.Identifier.Value();
        }
        return "PlayerModel migration 0.11.0 -> 0.13.0, Add identifier for players who don't have it";
    }
};
REGISTER_MIGRATION(PlayerModel_0_11_0_to_0_13_0);

struct SoloClueModel_0_0_0_to_1_0_0 : Migration<SoloClueModel, Version{1}, Version{}> {
    std::string Edit(Document& soloClues) const override {
        for (Node& set : soloClues.at("MissionSets").as_array()) {
            // Overwrites a factor that may already be there. The default has the same object form
            // that ConvertDifficultyFactors writes, so that function later leaves these sets
            // alone.
            set.as_object()[c_difficultyFactor] = Document{{"Value", FixedPoint(1).Value}};
        }
        return "SoloClueModel migration 0.0.0 -> 1.0.0, set default value of variable OpponentDifficultyFactor to 1.0";
    }
};
REGISTER_MIGRATION(SoloClueModel_0_0_0_to_1_0_0);

// The edit expects the factor as a plain number or text, which is why the input is declared to
// have the old shape.
struct SoloClueModel_1_0_0_to_2_0_0 : Migration<SoloClueModel, Version{2}, Version{1}> {
    Input Reads() const override { return Input::OldShape; }
    std::string Edit(Document& soloClues) const override {
        ConvertDifficultyFactors(soloClues);
        return "SoloClueModel migration 1.0.0 -> 2.0.0, change variable OpponentDifficultyFactor from float to "
               "FixedPoint variable";
    }
};
REGISTER_MIGRATION(SoloClueModel_1_0_0_to_2_0_0);

// Repeats the conversion for documents stored at 4.0.0 with a plain factor. Sets whose factor is
// already an object stay as they are.
struct SoloClueModel_4_0_0_to_4_0_1 : Migration<SoloClueModel, Version{4, 0, 1}, Version{4}> {
    Input Reads() const override { return Input::OldShape; }
    std::string Edit(Document& soloClues) const override {
        ConvertDifficultyFactors(soloClues);
        return "SoloClueModel migration 4.0.0 -> 4.0.1, change variable OpponentDifficultyFactor from float to "
               "FixedPoint";
    }
};
REGISTER_MIGRATION(SoloClueModel_4_0_0_to_4_0_1);

struct SocialMissionsModel_0_0_0_to_1_0_0 : Migration<SocialMissionsModel, Version{1}, Version{}> {
    Input Reads() const override { return Input::OldShape; }
    std::string Edit(Document& missions) const override {
        // Afterwards all three lists exist and stand at the end of the document in this order. A
        // list that was missing becomes an empty array.
        for (const char* list : {"UnderfireMissions", "HighValueTargetMissions", "RaidBossEvents"}) {
            // Points into the document and is valid until Reshape erases the member. PositionsOf
            // has copied the ids by then, as arguments are evaluated before the call begins.
            const Node* old = missions.if_contains(list);
            Reshape(missions, list, old ? PositionsOf(*old) : boost::json::array());
        }
        return "SocialMissionsModel migration 0.0.0 -> 1.0.0, changing List<Guid> -> List<SocialMissionPosition>";
    }
};
REGISTER_MIGRATION(SocialMissionsModel_0_0_0_to_1_0_0);

}  // namespace
}  // namespace Velmora::Model
