/*
 * Writes the values that a command carries into the settings, player or blackboard model that it
 * refers to. Most are plain assignments; the team and deletion commands also work out a key or a
 * date.
 */
#include "model/player/PlayerCommands.h"

#include "core/types/Describe.h"
#include "model/content/Config.h"
#include "model/player/BlackboardModel.h"
#include "model/player/PlayerModel.h"
#include "model/player/SettingsModel.h"

namespace Velmora::Model {

DESCRIBE(SetAudioCommand) {
    type.Base<ModelCommand>().FIELDS(Settings, Music, Effects);
}

void SetAudioCommand::Execute(ModelCommandContext&) {
    Settings->Music = Music;
    Settings->Effects = Effects;
}

DESCRIBE(SetLanguageCommand) {
    type.Base<ModelCommand>().FIELDS(Settings, Language);
}

void SetLanguageCommand::Execute(ModelCommandContext&) {
    Settings->CurrentLanguage = Language;
}

DESCRIBE(SetNameCommand) {
    type.Base<ModelCommand>().FIELDS(Player, Name);
}

void SetNameCommand::Execute(ModelCommandContext&) {
    // Set whatever the name is, so an empty name counts as set too.
    Player->IsNameSetted = true;
    Player->Name = Name;
}

DESCRIBE(SetOpeningTextSeenCommand) {
    type.Base<ModelCommand>().FIELDS(Blackboard);
}

void SetOpeningTextSeenCommand::Execute(ModelCommandContext&) {
    Blackboard->AddBoolean(BlackboardModel::OpeningStoryTextShown, true);
}

DESCRIBE(StoreTeamCompositionCommand) {
    type.Base<ModelCommand>().FIELDS(CharacterRefs, TeamIndex, Blackboard);
}

void StoreTeamCompositionCommand::Execute(ModelCommandContext&) {
    for (int slot = 0; slot < CharacterRefs.Count(); ++slot) {
        // The key is made from team and slot: for team 1 and the references 41 and -1,
        // Team_1.Slot_0 becomes 41 and Team_1.Slot_1 becomes -1.
        Blackboard->AddLong(Format(BlackboardModel::TeamContentsEntryFormat, TeamIndex, slot), CharacterRefs[slot]);
    }
}

DESCRIBE(ResetPendingLevelsCommand) {
    type.Base<ModelCommand>().FIELDS(PlayerModel);
}

void ResetPendingLevelsCommand::Execute(ModelCommandContext&) {
    PlayerModel->ResetPendingLevels();
}

DESCRIBE(AcceptTermsPrivacyCommand) {
    type.Base<ModelCommand>().FIELDS(Player, Later);
}

// Stamps only one of the two times and leaves the other as it was.
void AcceptTermsPrivacyCommand::Execute(ModelCommandContext& context) {
    (Later ? Player->TermsLaterTimestamp : Player->TermsAcceptedTimestamp) = context.Time;
}

DESCRIBE(MarkForDeletionCommand) {
    type.Base<ModelCommand>().FIELDS(Player, Marked);
}

void MarkForDeletionCommand::Execute(ModelCommandContext& context) {
    constexpr int64_t millisPerDay = 86'400'000;
    // 0 stands for not marked, so cancelling also lets a later request start a full new period.
    if (!Marked) {
        Player->MarkedForDeletion = 0;
    } else if (Player->MarkedForDeletion == 0) {
        const int32_t days = GetConfig(context.ContentManager).MarkedForDeletionGracePeriodDays;
        // The product is 64-bit because millisPerDay is. A period of 30 days is 2,592,000,000 ms,
        // which would not fit in an int32_t.
        Player->MarkedForDeletion = context.Time + days * millisPerDay;
    }
}

}  // namespace Velmora::Model
