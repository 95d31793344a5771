/*
 * Builds the listed states of the player commands on new players and holds the answer of a
 * command's check against what running it does. AllStates merges the family tables under the
 * command's type name. The first test walks the player commands that type information knows and
 * looks them up there, so a new command without states fails. The second takes eleven of those
 * names and compares the reported failure with its kind in front. In both, Make brings the player
 * into the state before the command is checked or run, so a player serves one state and is not
 * used again.
 */
#include <gmock/gmock.h>

#include <map>

#include "core/text/Strings.h"
#include "core/types/Json.h"
#include "core/types/TypeInfo.h"
#include "model/checks/CommandStates.h"
#include "support/core/Failure.h"

namespace Velmora::Model {
namespace {

using Testing::FailureOf;

CommandStates AllStates() {
    CommandStates all;
    // Taken by value because the elements of an initializer list are const: the move below then
    // empties this copy.
    for (CommandStates family :
         {CaseCommandStates(), CharacterCommandStates(), CombatCommandStates(), EconomyCommandStates(),
          GuildCommandStates(), MemoryCommandStates(), MissionBattleCommandStates(), PlayerCommandStates(),
          RaidCommandStates(), SocialCommandStates(), SoloClueCommandStates(), TimedMissionCommandStates(),
          TutorialCommandStates(), UnderfireCommandStates()}) {
        for (auto& [name, states] : family) all.Add(name, std::move(states));
    }
    return all;
}

/// What the check says, failing the test if asking it changed a model: a screen asks it on the device alone, where a
/// change would part the device's models from the service's.
std::optional<Lumo::Sdk::Refusal> PureCheckOf(Testing::TestPlayer& player, const ModelCommand& command) {
    const std::string before = player.Snapshot();
    std::optional<Lumo::Sdk::Refusal> refusal;
    // Caught here so that the snapshots are still compared when the check throws.
    const std::string thrown = FailureOf([&] { refusal = player.CheckOf(command); });
    EXPECT_EQ(Strings::Join(Json::Differences(before, player.Snapshot()), "\n"), "") << "changed by the check";
    // FailureOf of an empty function is the text for no failure, so nothing here depends on what
    // that text is. A real failure is thrown again for the caller to catch.
    if (thrown != FailureOf([] {})) throw Exception(thrown);
    return refusal;
}

// Abstract types cannot be made, trusted commands are left out, and the name prefix drops command
// types of other namespaces.
List<const TypeInfo*> PlayerCommands() {
    return List<const TypeInfo*>(Types::All()).Where([](const TypeInfo* type) {
        return !type->IsAbstract() && type->Is<ModelCommand>() && !type->Is<TrustedCommand>() &&
               Types::DottedName(type->Id()).starts_with("Velmora.Model.");
    });
}

TEST(CommandChecks, EveryPlayerCommandIsRefusedByItsCheckAsExecuteRefusesIt) {
    const CommandStates all = AllStates();
    // Without this, a type list that came back empty would let the loop pass with nothing tested.
    ASSERT_GT(PlayerCommands().Count(), 100);
    for (const TypeInfo* type : PlayerCommands()) {
        SCOPED_TRACE(type->FullName());
        const List<CommandState>* states = all.Find(std::string(type->Name()));
        EXPECT_TRUE(states) << "has no states here";
        if (!states) continue;
        EXPECT_TRUE(states->Any([](const CommandState& state) { return state.Refusal.empty(); })) << "never runs";
        for (const CommandState& state : *states) {
            SCOPED_TRACE(state.Refusal);
            const auto owned = state.NewPlayer ? state.NewPlayer() : std::make_shared<Testing::TestPlayer>();
            Testing::TestPlayer& player = *owned;
            // Make may run other commands on the player first. PureCheckOf takes its first
            // snapshot after that, so the setup does not count as a change by the check.
            const Shared<ModelCommand> command = state.Make(player);
            // Catches a state filed under the name of another command.
            ASSERT_EQ(&command->GetType(), type);
            if (state.Refusal.empty()) {
                // The check comes first, while the player is still in the state that Make left;
                // Execute may change it.
                EXPECT_FALSE(PureCheckOf(player, *command).has_value());
                EXPECT_EQ(FailureOf([&] { player.Execute(command); }), FailureOf([] {}));
                continue;
            }
            // RefusalOf also fails when the check would have given another message, or none.
            EXPECT_THAT(player.RefusalOf(command), testing::StartsWith(state.Refusal));
            // Where content is broken the check throws, as Execute does; otherwise a screen has a text to show.
            std::optional<Lumo::Sdk::Refusal> refusal;
            // A check that throws leaves `refusal` empty, which is how the branches below tell a
            // thrown failure from a returned refusal.
            const std::string thrown = FailureOf([&] { refusal = PureCheckOf(player, *command); });
            if (refusal) {
                EXPECT_THAT(refusal->TextKey, testing::StartsWith("LOC_"));
            } else {
                EXPECT_THAT(thrown, testing::StartsWith(state.Refusal));
            }
        }
    }
}

// The failure that reaches the session's report and the service names its kind before its message, and a refusal
// keeps the kind that Execute threw before the command had a check.
TEST(CommandChecks, ARefusedCommandFailsWithTheKindItAlwaysHad) {
    const CommandStates all = AllStates();
    const std::map<std::string, std::string> failures{
        {"AdvanceCombatCommand", "InvalidOperationException: No battle in progress"},
        {"BeginFTUECampaignMissionCommand", "InvalidOperationException: The tutorial has no step left"},
        {"BuyGachaCommand", "Exception: Not egough currency"},
        {"BuyShopItemCommand", "KeyNotFoundException: The shop has no item 'Barrel'"},
        {"CollectEvidenceCommand", "KeyNotFoundException: The evidence has lost its reward entry"},
        {"LoadSharedLeaderboardCommand", "ArgumentException: Unable to load invalid leaderboard id"},
        {"MarkFTUEBattleCompleteCommand", "KeyNotFoundException: There is no reward entry 9999 to give"},
        {"MarkFTUEStepCompleteCommand", "InvalidOperationException: The tutorial has no step left"},
        {"ResumeCombatCommand", "ArgumentException: Too few raid targets"},
        {"SelectCaseRouteCommand", "InvalidOperationException: The switch from route 2 of case 1 is not finished"},
        {"UseSkillCommand", "ArgumentOutOfRangeException: Index 2 is out of range for 2 items."},
    };
    for (const auto& [name, failure] : failures) {
        SCOPED_TRACE(name);
        // Cuts the kind off at the first colon and space: "Exception: Not egough currency" has
        // them at 9, so the message starts at 11 with "Not".
        const std::string message = failure.substr(failure.find(": ") + 2);
        const List<CommandState>& states = *all.Find(name);
        // The table may hold just the start of a message, so the message is tested against the
        // table's text and not the reverse. Empty refusals are skipped because any message starts
        // with an empty string.
        const int found = states.FindIndex(
            [&](const CommandState& state) { return !state.Refusal.empty() && message.starts_with(state.Refusal); });
        ASSERT_GE(found, 0) << "no refused state for " << message;
        const CommandState& state = states[found];
        const auto player = state.NewPlayer ? state.NewPlayer() : std::make_shared<Testing::TestPlayer>();
        const Shared<ModelCommand> command = state.Make(*player);
        // Stays empty when Execute throws nothing, which then fails the comparison below.
        std::string reported;
        try {
            player->Execute(command);
        } catch (const std::exception& error) {
            reported = ErrorText(error);
        }
        EXPECT_THAT(reported, testing::StartsWith(failure));
    }
}

}  // namespace
}  // namespace Velmora::Model
