/*
 * Builds the table that lists, by command name, the states in which the player, settings,
 * location, analytics and fix commands are tried. Each state pairs a refusal text with a function
 * that receives a TestPlayer, arranges it and returns the command. Nothing is built while the
 * table is assembled: the commands come into being when a state's function is called with a
 * player.
 */
#include "model/checks/CommandStates.h"
#include "model/content/Config.h"
#include "model/player/AnalyticsCommands.h"
#include "model/player/BlackboardModel.h"
#include "model/player/CreatePlayerCommand.h"
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerModel.h"
#include "model/player/SettingsModel.h"
#include "model/support/FixCommands.h"
#include "model/world/LocationModel.h"

namespace Velmora::Model {
namespace {

using Testing::TestPlayer;

/// Commands that only record or set what they carry, and refuse nothing.
template <class Command, class... Args>
List<CommandState> Runs(Args... args) {
    // The arguments are captured by value because the function is called long after Runs has
    // returned. Each call constructs a new command from the same copies, so no command is shared
    // between players.
    return {{"", [=](TestPlayer&) { return New<Command>(args...); }}};
}

// For commands that need parts of the player's model: `make` can only reach them once it is handed
// a player, so they cannot be fixed arguments as in Runs.
List<CommandState> RunsOn(std::function<Shared<ModelCommand>(TestPlayer&)> make) {
    return {{"", std::move(make)}};
}

Shared<ModelCommand> Select(TestPlayer& p, std::string id) {
    // The id is emptied when the command is built, not when it runs. Without this, a player who
    // already has a character would get the "already set" refusal in each of the three states.
    p.Root()->Player->PlayerCharacterId.clear();
    return New<SelectPlayerCharacterCommand>(p.Root(), std::move(id));
}

}  // namespace

CommandStates PlayerCommandStates() {
    return {
        {"CreatePlayerCommand", RunsOn([](TestPlayer& p) {
             // Load comes before Root() is read, so the command is built on the root as it stands
             // after loading.
             p.Load({});
             return New<CreatePlayerCommand>(p.Root());
         })},
        {"SelectPlayerCharacterCommand",
         {{"Character id: 'x' not allowed as player character", [](TestPlayer& p) { return Select(p, "x"); }},
          {"Player character ID is already set",
           [](TestPlayer& p) {
               // The same command is returned after it has been executed once, so the id is set
               // when it runs again. Calling Select a second time would empty the id and lose the
               // refusal.
               const auto command = Select(p, p.Row<ConfigList>().GetPlayerCharacters().front());
               p.Execute(command);
               return command;
           }},
          {"", [](TestPlayer& p) { return Select(p, p.Row<ConfigList>().GetPlayerCharacters().front()); }}}},
        {"SetAudioCommand",
         RunsOn([](TestPlayer& p) { return New<SetAudioCommand>(p.Root()->Settings, true, false); })},
        {"SetLanguageCommand", RunsOn([](TestPlayer& p) { return New<SetLanguageCommand>(p.Root()->Settings, "fi"); })},
        {"SetNameCommand", RunsOn([](TestPlayer& p) { return New<SetNameCommand>(p.Root()->Player, "Ada"); })},
        {"SetOpeningTextSeenCommand",
         RunsOn([](TestPlayer& p) { return New<SetOpeningTextSeenCommand>(p.Root()->Blackboard); })},
        {"StoreTeamCompositionCommand", RunsOn([](TestPlayer& p) {
             return New<StoreTeamCompositionCommand>(p.Root()->Blackboard, 0, List<int64_t>{});
         })},
        {"ResetPendingLevelsCommand",
         RunsOn([](TestPlayer& p) { return New<ResetPendingLevelsCommand>(p.Root()->Player); })},
        {"AcceptTermsPrivacyCommand",
         RunsOn([](TestPlayer& p) { return New<AcceptTermsPrivacyCommand>(p.Root()->Player, false); })},
        {"MarkForDeletionCommand",
         RunsOn([](TestPlayer& p) { return New<MarkForDeletionCommand>(p.Root()->Player, true); })},
        {"SetLocationCommand",
         RunsOn([](TestPlayer& p) { return New<SetLocationCommand>(p.Root()->LocationModelDynamic, "Market"); })},
        {"CheckFixesCommand", RunsOn([](TestPlayer& p) { return New<CheckFixesCommand>(p.Root()); })},
        {"RunFixesCommand", RunsOn([](TestPlayer& p) { return New<RunFixesCommand>(p.Root()); })},
        {"BatteryLevelAnalyticsCommand", Runs<BatteryLevelAnalyticsCommand>(50)},
        {"ButtonAnalyticsCommand", Runs<ButtonAnalyticsCommand>(std::string("Shop"))},
        {"CharacterNodeAnalyticsCommand", Runs<CharacterNodeAnalyticsCommand>(std::string("Ada"))},
        {"CustomAnalyticsCommand", Runs<CustomAnalyticsCommand>(std::string("Key"), std::string("Value"))},
        {"DeviceInfoAnalyticsCommand", Runs<DeviceInfoAnalyticsCommand>(DeviceInfo{})},
    };
}

}  // namespace Velmora::Model
