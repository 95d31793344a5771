/*
 * Looks at a player through the support tools: named views and a search index built by a session,
 * and a command that removes a battle. The session is separate from the test's own player, so a
 * test saves the player and loads the stored parts before asking for a view.
 */
#include "model/combat/CombatModel.h"
#include "model/support/ClearBattleSupportCommand.h"
#include "service/session/GameManager.h"
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

class Support : public Testing::RulesTest {
protected:
    // The text is copied within the same expression, so the string does not depend on the
    // temporary result of the view.
    std::string View(std::string_view name) { return std::string(AsText(session->BuildSupportView(name))); }
    std::string SearchIndex() { return std::string(AsText(*session->BuildSupportSearchIndex({}))); }

    const Shared<Lumo::Sdk::GameManager> session = Root()->CreateSession({PublicId});
};

TEST_F(Support, SeesTheWalletAndTheRosterOfALoadedPlayer) {
    GiveCharacter("0003_Cleo", 4, 2);
    const auto stored = Save();
    session->LoadPrimaryModel(stored.At(""));
    EXPECT_EQ(
        View("Currencies"),
        R"([["Cash",1000],["Diamonds",50],["GachaTokenA",2],["GachaTokenB",0],["GachaTokenC",0],["GachaTokenD",0]])");
    EXPECT_EQ(SearchIndex(), R"({"Level":"1","Name":"Detective0#XQEPX"})");
    // The roster is stored apart from the primary model, under its reference id as text. Until
    // that part is loaded its view is empty rather than an error.
    EXPECT_EQ(View("Characters"), "");

    const std::string roster = ToText(Root()->CharacterInventoryDynamic.RefId());
    session->LoadModel(roster, stored.At(roster));
    EXPECT_EQ(View("Characters"), R"([["0003_Cleo",4,2]])");
}

TEST_F(Support, SeesNothingOfAPlayerNotYetCreated) {
    // With nothing stored, the view gives empty text and the index an empty object, so a caller
    // has to accept both.
    session->LoadPrimaryModel({});
    EXPECT_EQ(View("Currencies"), "");
    EXPECT_EQ(SearchIndex(), "{}");
}

TEST_F(Support, CanTakeThePlayerOutOfABattle) {
    Root()->Combat = Models().Create<CombatModel>();
    SupportCommands::ClearBattleSupportCommand command;
    // The command goes through its serialised form, as prepared for sending, so the test covers
    // reading it back as well as its effect.
    RunFromBytes(Models().PrepareSupportCommand(command, Guid::NewGuid()));
    EXPECT_FALSE(Root()->Combat);
}

}  // namespace
}  // namespace Velmora::Model
