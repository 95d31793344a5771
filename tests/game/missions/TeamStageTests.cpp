/*
 * Tests how a team stage places, shows and fills its character slots. Each test loads a small
 * markup scene through the fixture, sets the number of usable slots, and reads the resulting child
 * objects back by name. Expected poses are written out as numbers, so the layout is checked
 * against fixed values and not against the stage's own formula.
 */
#include "engine/scene/SceneObject.h"
#include "game/missions/team/TeamStage.h"
#include "model/character/CharacterInventoryModel.h"
#include "support/game/GameTest.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Velmora;

class TeamStageTest : public GameTest {
protected:
    /// Five places, and the stage's own measures unless `fields` gives others.
    Handle<TeamStage> LoadStage(const std::string& fields = "") {
        // `{0}` sits inside the TeamStage tag, so `fields` must be written as attributes; an empty
        // string adds none.
        const auto root = Headless.LoadMarkup(Format(R"(<Object>
            <TeamStage camera="#Eye" characterSlots="#Anchor*" characterSlotBackgrounds="#Back*" {0}/>
            <Object name="Eye"><Camera/></Object>
            <Repeat count="5"><Object name="Anchor$i"/><Object name="Back$i"/></Repeat>
        </Object>)",
                                                     fields));
        return root->GetComponent<TeamStage>();
    }

    // Slots count from 0 but the object names from 1, so slot 4 is "Anchor5".
    static SceneObject& Anchor(const TeamStage& stage, int slot) {
        return *stage.Owner().FindChild(Format("Anchor{0}", slot + 1));
    }
    static SceneObject& Back(const TeamStage& stage, int slot) {
        return *stage.Owner().FindChild(Format("Back{0}", slot + 1));
    }

    static void ExpectPose(const SceneObject& object, Vec3 position, float yaw) {
        SCOPED_TRACE(object.Name());
        EXPECT_NEAR(object.LocalPosition().x, position.x, 1e-3);
        EXPECT_NEAR(object.LocalPosition().y, position.y, 1e-3);
        EXPECT_NEAR(object.LocalPosition().z, position.z, 1e-3);
        // Compares the angle between the two rotations, so Euler angles that differ by a full turn
        // still match.
        EXPECT_LT(Angle(object.LocalRotation(), Euler(0, yaw, 0)), 0.01);
    }
};

TEST_F(TeamStageTest, SlotsStandOnAnArcAndTurnTowardsItsCentreWithTheirBackgroundsBehind) {
    struct Case {
        int Count;
        int Slot;
        Vec3 Anchor;
        float AnchorYaw;
        Vec3 Background;
        float BackgroundYaw;
    };
    // The figures fit two circles around (0, 0, 3): radius 3 for anchors, 5 for backgrounds. For
    // slot 0 of 5, x = 3 * sin(33.69°) = 1.664 and z = 3 - 3 * cos(33.69°) = 0.504. Slot 0 lies at
    // positive x, and a lone slot takes the middle.
    const List<Case> cases{
        {5, 0, {1.664f, 0, 0.504f}, -33.69f, {1.857f, 0, -1.642f}, -21.80f},
        {5, 1, {0.869f, 0, 0.129f}, -16.845f, {0.946f, 0, -1.910f}, -10.90f},
        {5, 2, {0, 0, 0}, 0, {0, 0, -2}, 0},
        {5, 4, {-1.664f, 0, 0.504f}, 33.69f, {-1.857f, 0, -1.642f}, 21.80f},
        {3, 0, {1.342f, 0, 0.317f}, -26.57f, {1.437f, 0, -1.789f}, -16.70f},
        {3, 1, {0, 0, 0}, 0, {0, 0, -2}, 0},
        {1, 0, {0, 0, 0}, 0, {0, 0, -2}, 0},
    };
    // One stage serves all cases, so going from 5 to 3 to 1 also checks that slots already placed
    // are moved.
    const auto stage = LoadStage();
    for (const Case& each : cases) {
        SCOPED_TRACE(Format("{0} of {1}", each.Slot, each.Count));
        stage->SetCharacterSlotsAvailable(each.Count);
        ExpectPose(Anchor(*stage, each.Slot), each.Anchor, each.AnchorYaw);
        ExpectPose(Back(*stage, each.Slot), each.Background, each.BackgroundYaw);
    }
}

TEST_F(TeamStageTest, OnlyTheUsableSlotsAreShownAndAHiddenOneComesBackInItsPlace) {
    const auto stage = LoadStage();
    const auto shown = [&] {
        List<int> slots;
        for (int slot = 0; slot < 5; ++slot) {
            // An anchor and its background must be switched together, whatever the count.
            EXPECT_EQ(Anchor(*stage, slot).IsActiveSelf(), Back(*stage, slot).IsActiveSelf());
            if (Anchor(*stage, slot).IsActiveSelf()) slots.Add(slot);
        }
        return slots;
    };
    stage->SetCharacterSlotsAvailable(5);
    stage->SetCharacterSlotsAvailable(3);
    EXPECT_EQ(shown(), (List<int>{0, 1, 2}));
    stage->SetCharacterSlotsAvailable(1);
    EXPECT_EQ(shown(), (List<int>{0}));
    stage->SetCharacterSlotsAvailable(5);
    EXPECT_EQ(shown(), (List<int>{0, 1, 2, 3, 4}));
    // Being active is not enough: slot 4 must also be back at its place in the row of five.
    ExpectPose(Anchor(*stage, 4), {-1.664f, 0, 0.504f}, 33.69f);
}

TEST_F(TeamStageTest, AModelTakesTheScaleOfTheFirstEntryForItsBodyTypeAndOtherwiseOne) {
    StartPastTutorial();
    const std::string id = Root().CharacterInventoryDynamic->Inventory[0]->GetId();
    // Every figure of the game has the body type "Male-M".
    const List<std::pair<std::string, float>> cases{
        {R"(bodyTypeNames="Female-S Male-M Male-M" bodyTypeScales="0.8 1.25 0.5")", 1.25f},
        {R"(bodyTypeNames="Female-S" bodyTypeScales="0.8")", 1},
    };
    for (const auto& [fields, scale] : cases) {
        SCOPED_TRACE(fields);
        const auto stage = LoadStage(fields);
        stage->SetCharacterSlotsAvailable(5);
        stage->ShowCharacter(4, id);
        // The model may arrive after ShowCharacter returns, so wait before taking child 0.
        WaitUntil([&] { return Anchor(*stage, 4).ChildCount() > 0; }, "the model");
        const SceneObject& model = Anchor(*stage, 4).Child(0);
        EXPECT_EQ(model.LocalScale(), Vec3(scale));
        EXPECT_EQ(model.LocalPosition(), Vec3(0));
        // The rotation is local: slot 4's anchor is itself turned by 33.69°, and the model must
        // add no turn of its own.
        EXPECT_LT(Angle(model.LocalRotation(), Euler(0, 0, 0)), 0.01);
        stage->Owner().Destroy();
    }
}

}  // namespace
}  // namespace Testing
