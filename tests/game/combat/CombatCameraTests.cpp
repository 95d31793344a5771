/*
 * Checks which camera entry an attack picks, where a CameraMove puts the camera at a given time,
 * and when the controller's waits end. The fixture supplies the paths and configurations as
 * markup, and most cases read the one called Moves. Picking and evaluating need no frames: a move
 * is built from an entry, with the two units if it has any, and asked for a pose. The controller
 * cases need the main camera loaded first, because they start a pan and run frames while they poll
 * the wait conditions.
 */
#include <gmock/gmock.h>

#include "engine/assets/Resources.h"
#include "engine/platform/Folders.h"
#include "engine/scene/Random.h"
#include "game/combat/camera/CombatCameraController.h"
#include "game/location/camera/CameraSpline.h"
#include "game/shell/camera/MainCamera.h"
#include "support/engine/HeadlessEngine.h"

namespace Velmora::Combat {
namespace {

using namespace Engine;
using Model::PrimaryTargets;
using Model::SkillSequence;

class CombatCamera : public Testing::EngineTest {
protected:
    // Line runs straight from z = 0 to z = 4 at a height of 1, so z alone tells how far a move has
    // come. The attack entries of Moves are used by index further down (3 is sweep, 4 onward, 5
    // self, 6 aside), so a new one belongs at the end of the list.
    CombatCamera() : EngineTest(Folders::ReadOnlyData()) {
        Headless.AddFiles(
            {{"Line.template", R"(<Template><Object><CameraSpline ignoreForwardDistance="false"><ControlPoints>
                               <P position="0 1 0"/> <P name="Middle" position="0 1 2"/> <P name="Last" position="0 1 4"/>
                             </ControlPoints></CameraSpline></Object></Template>)"},
             {"Brief.asset", R"(<CombatCameraConfig><IntroPan><Sections>
                               <S spline="Line" duration="0.1"/><S spline="Line" duration="0.2"/>
                             </Sections></IntroPan></CombatCameraConfig>)"},
             {"Bare.template", R"(<Template><Object><CameraSpline/></Object></Template>)"},
             {"Aside.template", R"(<Template><Object position="1 0 0"><CameraSpline ignoreForwardDistance="false">
                               <ControlPoints><P position="0 1 0"/> <P position="0 1 4"/></ControlPoints>
                             </CameraSpline></Object></Template>)"},
             {"Instant.asset", R"(<CombatCameraConfig><IntroPan><Sections>
                               <S spline="Line" duration="0"/>
                             </Sections></IntroPan></CombatCameraConfig>)"},
             {"Unfinished.asset", R"(<CombatCameraConfig><IntroPan><Sections>
                               <S spline="Line" duration="1"/><S spline="Bare" duration="1"/>
                             </Sections></IntroPan></CombatCameraConfig>)"},
             {"Moves.asset", R"(<CombatCameraConfig>
                               <IntroPan><Sections><S spline="Line" duration="1"/><S spline="Line" duration="2"/></Sections></IntroPan>
                               <Attack>
                                 <E name="rare" targets="Enemy" type="Melee" randomized="true" randomChance="1"/>
                                 <E name="common" targets="Enemy" type="Melee" randomized="true" randomChance="3"/>
                                 <E name="own" targets="Enemy" type="Melee" characterIds="Pike"/>
                                 <E name="sweep" targets="Enemy|EnemyTeam" type="Ranged" npcTarget="true">
                                   <Sections><S spline="Line" translation="Target" target="User" focusTime="0"/></Sections>
                                 </E>
                                 <E name="onward" targets="Enemy" type="Grab">
                                   <Sections><S spline="Line" translation="User"/><S spline="Line" translation="User"/></Sections>
                                 </E>
                                 <E name="self" targets="User" type="Ranged">
                                   <Sections><S spline="Line" translation="User"/></Sections>
                                 </E>
                                 <E name="aside" targets="User" type="Melee">
                                   <Sections><S spline="Aside" translation="User"/></Sections>
                                 </E>
                               </Attack></CombatCameraConfig>)"}});
        // Has to come after the files are added, since Moves exists only among them.
        _config = Resources::Load<CombatCameraConfig>("Moves");
    }

    // Turns an attack without a fitting entry, which comes back as null, into the word none. A
    // pick among randomized entries draws a random number.
    std::string Pick(const AttackTraits& attack) const {
        const AttackCameraData* entry = CombatCameraConfig::GetCameraData(_config->Attack, attack);
        return entry ? entry->Name : "none";
    }

    Handle<CombatCameraController> Controller(const std::string& config) {
        return Headless.LoadMarkup("<Object><CombatCameraController cameraConfig=\"" + config + "\"/></Object>")
            ->GetComponent<CombatCameraController>();
    }

    Shared<CombatCameraConfig> _config;
};

TEST_F(CombatCamera, AnEntryIsPickedInOrderOrElseByWeight) {
    // An attack fits an entry when it covers all the targets that the entry lists, and it may have
    // more: own lists only Enemy and still fits this pair, while sweep lists both and does not fit
    // an attack on Enemy alone.
    const PrimaryTargets side = PrimaryTargets::Enemy | PrimaryTargets::EnemyTeam;
    // The entry own stands after two randomized ones that fit as well, yet it is taken: the draw
    // is made only when no fixed entry fits.
    EXPECT_EQ(Pick({side, SkillSequence::Melee, false, "Pike"}), "own");
    EXPECT_EQ(Pick({side, SkillSequence::Ranged, true, "Pike"}), "sweep");
    EXPECT_EQ(Pick({side, SkillSequence::Ranged, false, "Pike"}), "none");
    EXPECT_EQ(Pick({PrimaryTargets::Enemy, SkillSequence::Ranged, true, "Pike"}), "none");

    // Aria does not match own, so the draw decides between weights 1 and 3, and rare is due in a
    // quarter of 1000 picks. The spread of such a count is about 14, so a tolerance of 50 hardly
    // ever fails by chance.
    int rare = 0;
    for (int i = 0; i < 1000; ++i) rare += Pick({side, SkillSequence::Melee, false, "Aria"}) == "rare";
    EXPECT_NEAR(rare, 250, 50);
}

TEST_F(CombatCamera, NoEntryFitsWithoutADraw) {
    // The same seed is set twice, and the first value after it is compared with and without a pick
    // in between. They agree only if the pick used up no random number.
    Engine::Random::Seed(7);
    const float expected = Engine::Random::Value();
    Engine::Random::Seed(7);
    EXPECT_EQ(Pick({PrimaryTargets::Enemy, SkillSequence::Ranged, true, "Pike"}), "none");
    EXPECT_EQ(Engine::Random::Value(), expected);
}

TEST_F(CombatCamera, AMoveRunsThroughItsSectionsAndStaysAtItsEnd) {
    const CameraMove move(_config->IntroPan);
    // The sections last 1 s and 2 s. A time before the start stays at z = 0; 1 s is still the end
    // of the first section, z = 4, not the start of the second; 1.5 s is a quarter of the second,
    // z = 1; and 9 s stays at the end.
    for (const auto [time, z] : {std::pair{-1.f, 0.f}, {0.5f, 2.f}, {1.f, 4.f}, {1.5f, 1.f}, {9.f, 4.f}}) {
        EXPECT_NEAR(move.Evaluate(time).Position.z, z, 1e-4) << time;
    }
    // Its whole length, taken off section by section, leaves more than the last section lasts.
    const CombatCameraConfig& brief = *Resources::Load<CombatCameraConfig>("Brief");
    EXPECT_NEAR(CameraMove(brief.IntroPan).Evaluate(brief.IntroPan.TotalLength()).Position.z, 4, 1e-4);
}

TEST_F(CombatCamera, AnAttackMoveStartsAtOneUnitAndWatchesTheOther) {
    const auto user = Headless.LoadMarkup(R"(<Object position="-3 1 0"/>)");
    const auto target = Headless.LoadMarkup(R"(<Object position="3 1 0"/>)");
    // The path starts at the target, (3, 1, 0), and is turned towards the user. Its end, 4 ahead
    // and 1 up, is thus (-1, 2, 0), and from there the user at (-3, 1, 0) lies in the direction
    // (-2, -1, 0).
    const Navigation::CameraPose pose = CameraMove(_config->Attack[3], CameraMove::Subjects{user, target}).Evaluate(1);
    EXPECT_LT(glm::distance(pose.Position, Vec3(-1, 2, 0)), 1e-3);
    EXPECT_LT(Angle(pose.Rotation * Axis::Forward, Vec3(-2, -1, 0)), 0.1);
}

TEST_F(CombatCamera, ASectionsPathIsPlacedWhereItsUnitStandsAsTheSectionStarts) {
    const auto user = Headless.LoadMarkup(R"(<Object/>)");
    const auto target = Headless.LoadMarkup(R"(<Object position="0 0 10"/>)");
    const CameraMove move(_config->Attack[4], CameraMove::Subjects{user, target});
    EXPECT_LT(glm::distance(move.Evaluate(0.5).Position, Vec3(0, 1, 2)), 1e-3);
    // The user is moved between two evaluations of one move. A section takes its place when it is
    // first needed, so the order of the evaluations counts: the first section keeps x = 0, while
    // the second starts from the user's new place at x = 5.
    user->SetPosition(Vec3(5, 0, 0));
    EXPECT_LT(glm::distance(move.Evaluate(0.9).Position.x, 0.f), 1e-3) << "the first section stays where it was put";
    EXPECT_GT(move.Evaluate(1.5).Position.x, 3);
}

TEST_F(CombatCamera, APathPlacedAtAUnitThatIsAlsoTheOtherKeepsTheWorldsBearings) {
    const auto user = Headless.LoadMarkup(R"(<Object position="3 0 0" rotation="0 90 0"/>)");
    // With one unit as both subjects there is no direction from one to the other. The path is only
    // shifted, from (0, 1, 4) to (3, 1, 4); had it followed the unit's turn of 90 degrees, it
    // would end at (7, 1, 0).
    const Navigation::CameraPose pose = CameraMove(_config->Attack[5], CameraMove::Subjects{user, user}).Evaluate(1);
    EXPECT_LT(glm::distance(pose.Position, Vec3(3, 1, 4)), 1e-3);
}

TEST_F(CombatCamera, APathPlacedAtAUnitKeepsItsOwnPlaceAboutIt) {
    const auto user = Headless.LoadMarkup(R"(<Object position="5 0 0"/>)");
    const auto target = Headless.LoadMarkup(R"(<Object position="5 0 10"/>)");
    // The template's own root stands at x = 1, and that offset is added to the user's x = 5. The
    // target is straight ahead along z, so no turn hides the sum.
    const Navigation::CameraPose pose = CameraMove(_config->Attack[6], CameraMove::Subjects{user, target}).Evaluate(0);
    EXPECT_LT(glm::distance(pose.Position, Vec3(6, 1, 0)), 1e-3);
}

TEST_F(CombatCamera, AMoveWithAPathOfNoPointsOrOfNoLengthIsNotStarted) {
    Headless.LoadMarkup(R"(<Use template="shell/MainCamera"/>)");
    // In Unfinished only the second path is without points, but the whole move is refused, the
    // first section included. The waits must then be over at once, or a caller would wait for a
    // move that never runs.
    for (const char* config : {"Unfinished", "Instant"}) {
        const auto camera = Controller(config);
        const Vec3 start = MainCamera::Instance()->Position();
        camera->PlayIntroPan();
        EXPECT_TRUE(camera->WaitForCameraFocusAndMovement().Condition()) << config;
        EXPECT_TRUE(camera->WaitForCameraMovement().Condition()) << config;
        Headless.RunFrames(60);
        EXPECT_EQ(MainCamera::Instance()->Position(), start) << config;
    }
}

TEST_F(CombatCamera, AWaitForAPointEndsWhenItIsPassedOrTheMoveIsOver) {
    Headless.LoadMarkup(R"(<Use template="shell/MainCamera"/>)");
    const auto camera = Controller("Moves");
    // Starts the pan anew for each point and counts frames of 0.02 s. The condition is asked
    // before the first frame, so a point that is not on the path costs 0 s, and the limit of 1000
    // frames turns an endless wait into a failed check.
    const auto secondsUntil = [&](const char* point) {
        camera->PlayIntroPan();
        const Wait wait = camera->WaitForCameraSplinePoint(point);
        int frames = 0;
        for (; !wait.Condition() && frames < 1000; ++frames) Headless.RunFrame(0.02);
        return frames * 0.02;
    };
    EXPECT_EQ(secondsUntil("Elsewhere"), 0);
    EXPECT_NEAR(secondsUntil("Middle"), 0.5, 0.05);
    // Last is the end of the path in both sections, and the wait ends with the second of them,
    // after 1 + 2 = 3 s, not after the first.
    EXPECT_NEAR(secondsUntil("Last"), 3, 0.05);
    camera->PlayIntroPan();
    EXPECT_FALSE(camera->WaitForCameraMovement().Condition());
    // These frames have to outlast the 3 s of the pan.
    Headless.RunFrames(200);
    EXPECT_TRUE(camera->WaitForCameraMovement().Condition());

    // Switched off, as for a fast replay, in the middle of a move.
    camera->PlayIntroPan();
    Headless.RunFrame(0.02);
    // The move has barely begun and Last is far off, yet a controller that is switched off must
    // count as done, since it moves the camera no further.
    camera->SetEnabled(false);
    EXPECT_TRUE(camera->WaitForCameraSplinePoint("Last").Condition());
    EXPECT_TRUE(camera->WaitForCameraFocusAndMovement().Condition());
}

}  // namespace
}  // namespace Velmora::Combat
