#include <gmock/gmock.h>

#include "core/types/TypeInfo.h"
#include "model/checks/CommandStates.h"
#include "support/core/Failure.h"

namespace Velmora::Model {
namespace {

using Testing::FailureOf;

CommandStates AllStates() {
    CommandStates all;
    for (CommandStates family :
         {CaseCommandStates(), CharacterCommandStates(), CombatCommandStates(), EconomyCommandStates(),
          GuildCommandStates(), MemoryCommandStates(), MissionBattleCommandStates(), PlayerCommandStates(),
          RaidCommandStates(), SocialCommandStates(), SoloClueCommandStates(), TimedMissionCommandStates(),
          TutorialCommandStates(), UnderfireCommandStates()}) {
        for (auto& [name, states] : family) all.Add(name, std::move(states));
    }
    return all;
}

List<const TypeInfo*> PlayerCommands() {
    return List<const TypeInfo*>(Types::All()).Where([](const TypeInfo* type) {
        return !type->IsAbstract() && type->Is<ModelCommand>() && !type->Is<TrustedCommand>() &&
               Types::DottedName(type->Id()).starts_with("Velmora.Model.");
    });
}

TEST(CommandChecks, EveryPlayerCommandIsRefusedByItsCheckAsExecuteRefusesIt) {
    const CommandStates all = AllStates();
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
            const Shared<ModelCommand> command = state.Make(player);
            ASSERT_EQ(&command->GetType(), type);
            if (state.Refusal.empty()) {
                EXPECT_FALSE(player.CheckOf(*command).has_value());
                EXPECT_EQ(FailureOf([&] { player.Execute(command); }), FailureOf([] {}));
                continue;
            }
            // RefusalOf also fails when the check would have given another message, or none.
            EXPECT_THAT(player.RefusalOf(command), testing::StartsWith(state.Refusal));
            // Where content is broken the check throws, as Execute does; otherwise a screen has a text to show.
            std::optional<Lumo::Sdk::Refusal> refusal;
            const std::string thrown = FailureOf([&] { refusal = player.CheckOf(*command); });
            if (refusal) {
                EXPECT_THAT(refusal->TextKey, testing::StartsWith("LOC_"));
            } else {
                EXPECT_THAT(thrown, testing::StartsWith(state.Refusal));
            }
        }
    }
}

}  // namespace
}  // namespace Velmora::Model
