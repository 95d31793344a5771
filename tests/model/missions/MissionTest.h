#pragma once

#include "model/character/CharacterInventoryModel.h"
#include "support/model/BattleTest.h"

namespace Velmora::Model {

/// A player with a champion who wins every battle of the fixture tables.
class MissionTest : public Testing::BattleTest {
protected:
    List<int64_t> team;

    MissionTest() { Recruit(); }

    void Recruit() { team = {GiveCharacter("0001_Ada", 10, 5)->RefId}; }
    ModelRef<CharacterInventoryModel> Roster() { return Root()->CharacterInventoryDynamic; }

    // These play out a battle that has been begun, and leave it in the root.
    void Win() {
        Ready();
        EXPECT_EQ(FightToTheEnd(), ActionType::Victory);
    }
    void Lose() {
        Ready();
        Run<ForfeitCombatCommand>(Root());
    }
    void Leave() { Run<EndCombatCommand>(Root()); }

    bool IsGiven(int64_t entryId) {
        const auto entry = Cashier().GetRewardEntryById(entryId);
        return entry && entry->AvailableToPlayer;
    }
    /// Goes on from the saved models, which must be the same. Models from before are no longer live.
    void Reload() {
        const std::string before = Snapshot();
        SaveAndReload();
        EXPECT_EQ(Snapshot(), before);
    }
};

}  // namespace Velmora::Model
