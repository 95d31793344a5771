#pragma once

#include "model/VelmoraModel.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerModel.h"
#include "support/model/FixtureTables.h"
#include "support/service/ModelHost.h"

namespace Testing {

/// A new player on the fixture tables. Every command runs twice: as an object here, as the device runs it, and from its
/// bytes on `Service`. The test fails, naming the fields, if the two end with different models or different refusals.
///
/// A test may change the models directly between commands; the service then starts again from their saved form.
class TestPlayer : public ModelHostOf<Velmora::Model::VelmoraModel> {
public:
    ModelHostOf<Velmora::Model::VelmoraModel> Service;
    /// Switch this off before tampering with state that is not saved, such as the units of a running battle.
    bool MirrorCommands = true;

    explicit TestPlayer(Guid publicId = DefaultPlayerId());

    /// Starts over with a new player, who is created from the tables as they are now.
    void CreatePlayer();

    /// A refusal is thrown.
    void Execute(const Shared<Lumo::Sdk::ModelCommand>& command);
    template <class Command, class... Args>
    Shared<Command> Run(Args&&... args) {
        auto command = New<Command>(std::forward<Args>(args)...);
        Execute(command);
        return command;
    }
    /// The message with which the command is refused. The test fails if it changed a model first, or if its check
    /// would have let it run or refused it otherwise, also as another class of error.
    template <class Command, class... Args>
    std::string Refusal(Args&&... args) {
        return RefusalOf(New<Command>(std::forward<Args>(args)...));
    }
    std::string RefusalOf(const Shared<Lumo::Sdk::ModelCommand>& command);
    /// The message with which broken content fails the command where no check can see it coming. The test fails if
    /// it changed a model first, or if the check refused it.
    template <class Command, class... Args>
    std::string ContentFailure(Args&&... args) {
        return ContentFailureOf(New<Command>(std::forward<Args>(args)...));
    }
    std::string ContentFailureOf(const Shared<Lumo::Sdk::ModelCommand>& command);
    /// What a screen would be told about the command now, or nothing. Its references must be attached.
    std::optional<Lumo::Sdk::Refusal> CheckOf(const Lumo::Sdk::ModelCommand& command) {
        return command.Check({Content, Time});
    }

    /// The JSON of every model, as one document for `Json::Differences`.
    std::string Snapshot();
    /// The analytics fields that the last command recorded.
    const OrderedMap<std::string, std::string>& Recorded() const;

    Velmora::Model::PlayerModel& Player() { return *Root()->Player; }
    Velmora::Model::CashierModel& Cashier() { return *Root()->Cashier; }
    int32_t Balance(Velmora::Model::CurrencyType currency) { return Cashier().GetCurrencyAmount(currency, Time); }

    // These put a new item straight into its inventory.
    Shared<Velmora::Model::CharacterModel> GiveCharacter(const std::string& id, int32_t level = 1, int32_t rarity = 1);
    Shared<Velmora::Model::MemoryModel> GiveMemory(const std::string& id, int32_t level = 1, int32_t rarity = 1);
    Shared<Velmora::Model::XpItemModel> GiveXpItem(const std::string& id);
    /// Collects a reward entry by command.
    void Consume(int64_t entryId);

    /// See `ParseRows` for the grid.
    template <class Table>
    void AddRows(std::string_view grid) {
        Testing::AddRows<Table>(Content, grid);
    }
    template <class Table>
    void SetRows(std::string_view grid) {
        Content.Edit<Table>().clear();
        AddRows<Table>(grid);
    }
    /// To be changed: the row with that id, or the first.
    template <class Table>
    auto& Row(std::string_view id = {}) {
        return *(id.empty() ? Content.Table<Table>().First() : Content.Table<Table>().Get(id));
    }

private:
    /// What `Execute` threw, as its message and as `ErrorText`, and what the check said about the unchanged models
    /// after it, also as `ErrorText`.
    struct Attempt {
        std::string Message;
        std::string Thrown;
        std::string Checked;
    };
    Attempt Try(const Shared<Lumo::Sdk::ModelCommand>& command);
    void CatchServiceUp();
    void Mirror(ByteView payload, const std::string& outcome);

    /// The device's models after the last mirrored command.
    std::string _mirrored;
};

}  // namespace Testing
