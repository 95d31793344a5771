#pragma once

#include "model/combat/commands/CombatCommand.h"

// The commands of a running battle.

namespace Velmora::Model {

/// Lets the clock run on: after each move of autoplay, and after a resume.
class AdvanceCombatCommand : public CombatCommand {
public:
    using CombatCommand::CombatCommand;

    std::optional<Refusal> Check(const CheckContext& context) const override;

    static void Describe(TypeBuilder<AdvanceCombatCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
};

/// The player's move, and all that follows until the next one. Without a battle it does nothing.
class UseSkillCommand : public CombatCommand {
public:
    int32_t TargetIndex = 0;
    int32_t SkillIndex = 0;

    UseSkillCommand() = default;
    UseSkillCommand(ModelRef<VelmoraModel> root, int32_t targetIndex, int32_t skillIndex, OptionalText originatorName);

    std::optional<Refusal> Check(const CheckContext& context) const override;

    static void Describe(TypeBuilder<UseSkillCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
};

class ForfeitCombatCommand : public CombatCommand {
public:
    using CombatCommand::CombatCommand;

    std::optional<Refusal> Check(const CheckContext& context) const override;

    static void Describe(TypeBuilder<ForfeitCombatCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
};

/// Drops a battle whose end has been shown.
class EndCombatCommand : public CombatCommand {
public:
    using CombatCommand::CombatCommand;

    static void Describe(TypeBuilder<EndCombatCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
};

/// Drops a stored battle that will not be resumed.
class ClearCombatCommand : public ModelCommand {
public:
    ModelRef<VelmoraModel> Velmora;

    ClearCombatCommand() = default;
    explicit ClearCombatCommand(ModelRef<VelmoraModel> root);

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ClearCombatCommand>& type);
};

class StartAutoplayCommand : public CombatCommand {
public:
    using CombatCommand::CombatCommand;

    std::optional<Refusal> Check(const CheckContext& context) const override;

    static void Describe(TypeBuilder<StartAutoplayCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
};

/// Gives the player's side back to the player, without running the clock.
class EndAutoplayCommand : public CombatCommand {
public:
    using CombatCommand::CombatCommand;

    std::optional<Refusal> Check(const CheckContext& context) const override;

    static void Describe(TypeBuilder<EndAutoplayCommand>& type);

private:
    void ExecuteCombatCommand(ModelCommandContext& context) override;
};

/// Dictates the AI's next move, for the tutorial.
class OverrideAICombatCommand : public ModelCommand {
public:
    ModelRef<class CombatModel> CombatModel;
    int32_t TargetIndex = 0;
    int32_t SkillIndex = 0;

    OverrideAICombatCommand() = default;
    OverrideAICombatCommand(ModelRef<class CombatModel> combat, int32_t targetIndex, int32_t skillIndex);

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<OverrideAICombatCommand>& type);
};

}  // namespace Velmora::Model
