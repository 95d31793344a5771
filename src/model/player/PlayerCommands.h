/*
 * Each command pairs a reference to the model it changes with the new values, and Execute copies
 * them over. The constructors only store what they are given; no model is touched before Execute
 * runs. The team, opening-text and deletion commands can be repeated with the same values without
 * a further change to the model.
 */
#pragma once

#include "model/Sdk.h"

// The small changes that the screens make to the player's own records. None of them refuses.

namespace Velmora::Model {

// Both switches are written each time, so a screen that changes one must pass the current value of
// the other. Left at their defaults, they turn both off.
class SetAudioCommand : public ModelCommand {
public:
    ModelRef<SettingsModel> Settings;
    bool Music = false;
    bool Effects = false;

    SetAudioCommand() = default;
    SetAudioCommand(ModelRef<SettingsModel> settings, bool music, bool effects)
        : Settings(settings), Music(music), Effects(effects) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SetAudioCommand>& type);
};

class SetLanguageCommand : public ModelCommand {
public:
    ModelRef<SettingsModel> Settings;
    // Stored as given, without a test against the languages that exist.
    OptionalText Language;

    SetLanguageCommand() = default;
    SetLanguageCommand(ModelRef<SettingsModel> settings, std::string language)
        : Settings(settings), Language(std::move(language)) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SetLanguageCommand>& type);
};

// Also marks the name as set, which a direct write to the player's Name would not do.
class SetNameCommand : public ModelCommand {
public:
    ModelRef<PlayerModel> Player;
    OptionalText Name;

    SetNameCommand() = default;
    SetNameCommand(ModelRef<PlayerModel> player, std::string name) : Player(player), Name(std::move(name)) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SetNameCommand>& type);
};

// Needs no value of its own: it can only set the flag to true, never back.
class SetOpeningTextSeenCommand : public ModelCommand {
public:
    ModelRef<BlackboardModel> Blackboard;

    SetOpeningTextSeenCommand() = default;
    explicit SetOpeningTextSeenCommand(ModelRef<BlackboardModel> blackboard) : Blackboard(blackboard) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SetOpeningTextSeenCommand>& type);
};

/// Remembers who stands in a team's slots. Slots beyond the list keep what they had.
class StoreTeamCompositionCommand : public ModelCommand {
public:
    /// Negative for an empty slot.
    List<int64_t> CharacterRefs;
    // Becomes part of the blackboard key, so storing the same team again replaces its earlier
    // slots, while other teams keep theirs.
    int32_t TeamIndex = 0;
    ModelRef<BlackboardModel> Blackboard;

    StoreTeamCompositionCommand() = default;
    StoreTeamCompositionCommand(ModelRef<BlackboardModel> blackboard, int32_t teamIndex, List<int64_t> characterRefs)
        : CharacterRefs(std::move(characterRefs)), TeamIndex(teamIndex), Blackboard(blackboard) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<StoreTeamCompositionCommand>& type);
};

/// The level-up has been shown.
class ResetPendingLevelsCommand : public ModelCommand {
public:
    // The field has the same name as its type and hides it inside this class, so the type has to
    // be written with the class keyword.
    ModelRef<class PlayerModel> PlayerModel;

    ResetPendingLevelsCommand() = default;
    explicit ResetPendingLevelsCommand(ModelRef<class PlayerModel> player) : PlayerModel(player) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ResetPendingLevelsCommand>& type);
};

// Records when the player answered the terms, with the time taken from the context when the
// command runs. Later selects which of the two timestamps is written, and its default means
// acceptance.
class AcceptTermsPrivacyCommand : public ModelCommand {
public:
    ModelRef<PlayerModel> Player;
    /// The player puts the decision off.
    bool Later = false;

    AcceptTermsPrivacyCommand() = default;
    AcceptTermsPrivacyCommand(ModelRef<PlayerModel> player, bool later) : Player(player), Later(later) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<AcceptTermsPrivacyCommand>& type);
};

/// Starts or cancels the grace period before the account is deleted. Asking twice does not lengthen it.
class MarkForDeletionCommand : public ModelCommand {
public:
    ModelRef<PlayerModel> Player;
    // True starts the period and false cancels it, so a command left at its defaults cancels.
    bool Marked = false;

    MarkForDeletionCommand() = default;
    MarkForDeletionCommand(ModelRef<PlayerModel> player, bool marked) : Player(player), Marked(marked) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<MarkForDeletionCommand>& type);
};

}  // namespace Velmora::Model
