/*
 * Plays battles in the running game, frame by frame, and holds what the screen shows against what
 * the battle's model has stored. Most tests set up sides and waves with Begin, wait with
 * WaitForChoice until one of the player's units may act, and then move, either by taps or through
 * Choose with a skill index and a target index. After that they read the shown side through
 * Director and At, or the stored side through Battle. The two keep separate stats, so a test that
 * bends a chance or a health value sets it in both. Loops that watch single frames have a limit,
 * so that something that never happens fails the test instead of hanging it.
 */
#include <gmock/gmock.h>

#include "client/ui/effects/EffectController.h"
#include "core/ScopeExit.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/camera/CombatCameraController.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/director/Interludes.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/combat/numbers/CombatUnitDamageEffect.h"
#include "game/combat/overlay/CombatUnit.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/location/camera/CameraSpline.h"
#include "game/location/navigation/UnitNavigation.h"
#include "game/location/navigation/UnitNavigator.h"
#include "game/shell/camera/MainCamera.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/story/evidence/EvidenceGatheringPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "game/ux/popups/LoadingScreen.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/combat/commands/CombatReadyCommand.h"
#include "model/content/StoryTables.h"
#include "model/content/TutorialTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CampaignCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "runtime/BuildConfiguration.h"
#include "support/game/BattleScreenTest.h"
#include "support/model/TestBattle.h"

namespace Velmora::Combat {
namespace {

using namespace testing;
using Engine::Vec3;
using Model::ActionType;

const std::string c_temlow = "0084_Character_TemlowF";
const std::string c_deverel = "0021_Character_LucanDeverel";
const std::string c_ambrel = "0024_Character_DoctorAmbrel";
const std::string c_tough = "0051_Character_WharfTough";
const std::string c_smuggler = "0052_Character_Smuggler";

// Gathers the short ways to the actors, the floating numbers and the stored moves, and the longer
// set-ups that several tests share. Choose and the helpers here name units by their place in the
// director's list.
class BattleScreen : public Testing::BattleScreenTest {
protected:
    // The fixture is built anew for each test, before its body, so a battle starts with the
    // tutorial behind it. The test that needs a tutorial step sets one itself.
    BattleScreen() { StartPastTutorial(); }

    // The player's team comes first in the list and the enemies of the present wave follow: with a
    // team of two, the first enemy is 2. The next wave takes over the places of the one before.
    // The result is a reference into the list, so a test that follows one unit across changes
    // copies it into a Shared<Actor>.
    static const Shared<Actor>& At(int index) { return Director().Actors()[index]; }
    // Taps the Body part of the unit's overlay by pointer, so the game's own rules of aiming and
    // confirming apply. A tap on the unit already aimed at confirms the attack.
    void TapUnit(int index) { Ui.Tap(At(index)->UI->Owner().FindDescendant("Body")); }

    /// The amounts that float over the units: the totals, and not the parts shown under them.
    static List<std::string> Numbers() {
        // Holds just the numbers that are in the scene at this moment, so tests either poll it or
        // call it soon after the blow.
        List<std::string> numbers;
        for (const auto& number : Engine::Scenes::FindComponents<CombatUnitDamageEffect>()) {
            const auto amounts = number->GetComponentsInChildren<Engine::Label>().Where(
                [](const auto& label) { return label->Owner().Name().ends_with("Text"); });
            // An effect must have at least one label whose name ends in "Text", since front() is
            // taken without a check.
            numbers.Add(amounts.front()->Text());
        }
        return numbers;
    }

    // Skips steps of other kinds and those the player did not control, so the enemy's answers,
    // stored later, do not hide the move. The player must have moved at least once, or back() has
    // nothing to give. The step is returned by value and stays good while the list grows.
    static Model::TurnAction LastMoveOfPlayer() {
        return Battle()
            .TurnActions
            .Where([](const auto& step) { return step.Type == ActionType::UnitSkill && step.PlayerControlled; })
            .back();
    }

    /// A lone fighter strikes the first enemy until it can pay for that skill.
    void SaveUpFor(int skill) {
        while (WaitForChoice() && !At(0)->AvailableSkills[skill]->CanApplyEnergyCost(*At(0)->Stats())) Choose(0, 1);
        // The loop also ends when no further choice comes, so the enemy has to outlive the strikes
        // for the skill to be at hand here. The pause lets what the last strike set going play on
        // before the test makes its own move.
        Headless.RunFor(1.5);
    }

    /// Two waves, with a dialogue before the first and after the last.
    static void BeginFirstCase() {
        // The fighters are the third and fourth of the inventory, which must hold at least four.
        // They become units 0 and 1, so the first enemy of the case is unit 2.
        const auto roster = Root().CharacterInventoryDynamic;
        Game().Execute<Model::BeginCampaignMissionCommand>(
            Game().VelmoraModel, List<int64_t>{roster->Inventory[2]->RefId, roster->Inventory[3]->RefId},
            Root().CaseContainerDynamic, roster, Root().Cashier, "Arena_Docks");
    }

    /// The start of the game does not by itself go back into a battle without a mission.
    void RestartIntoBattle() {
        Restart();
        WaitUntilLanded();
        // Has to be set before the arena is entered, as it is on entering that the stored battle
        // is taken up and replayed.
        CombatVisualization::SetResume(true);
        EnterArena();
        // There is no instance until the arena stands, so it is tested before the director is
        // asked.
        WaitUntil([] { return CombatVisualization::Instance() && Director().PlaybackOn(); }, "the replay");
        // The HUD put its rewind dimmer away as it opened, and nothing brings it back for the replay; opened again
        // while the replay runs, it puts it away again.
        EXPECT_FALSE(Ui.IsShown("CombatHUD/RewindDimmer"));
        Popups().Close<UX::Popup::CombatHUD>();
        Open<UX::Popup::CombatHUD>();
        EXPECT_FALSE(Ui.IsShown("CombatHUD/RewindDimmer"));
        WaitUntil([] { return !Director().PlaybackOn(); }, "the end of the replay");
    }
};

// Units 5 to 9 are the enemies, and the side starts out aimed at the middle one, 7. The test goes
// through both ways to confirm a choice: it aims by tapping units and strikes by tapping a skill
// twice.
TEST_F(BattleScreen, AimsAndConfirmsByTaps) {
    Begin(FullField());
    WaitForChoice();
    Headless.RunFor(0.6);
    Picture("Battle");
    EXPECT_EQ(Director().GetCurrentlySelectedActor(), Director().CurrentAttacker());
    EXPECT_EQ(Director().CurrentSelectedTarget(), At(7)) << "the middle enemy";
    EXPECT_GT(At(7)->DamageEstimate.Physical, 0);
    // Sorrel is of the Underground, which fares best against the Elite.
    EXPECT_EQ(Director().GetMostVulnerableEnemy(), At(8));
    EXPECT_EQ(Director().GetLeastVulnerableEnemy(), At(5));

    // Every enemy can be reached, and a first tap only aims.
    for (const int enemy : {5, 6, 7, 9, 8}) {
        // The order matters at both ends. Unit 7 is aimed at already, so a first tap on it would
        // confirm the attack; and ending on 8 leaves a target that is neither the default nor the
        // last in line, which the check after the change of skill relies on.
        TapUnit(enemy);
        Headless.RunFrames(2);
        ASSERT_EQ(Director().CurrentSelectedTarget(), At(enemy));
    }
    // An estimate belongs to the unit aimed at. Unit 7 had one at the start and must have lost it
    // now that the aim rests on 8.
    EXPECT_TRUE(At(7)->DamageEstimate.IsZero());

    // The first tap chooses the skill and leaves the attack unmade.
    Ui.Tap("CombatHUD/Skill2");
    Headless.RunFrames(2);
    EXPECT_EQ(Director().CurrentSelectedTarget(), At(8)) << "the side remembers its target";
    // The second tap on the same skill confirms it against the unit aimed at. Buttons are counted
    // from 1 and skills from 0, so Skill2 is stored as index 1.
    Ui.Tap("CombatHUD/Skill2");
    Headless.RunFrames(2);
    EXPECT_FALSE(Director().CurrentAttacker());
    EXPECT_EQ(LastMoveOfPlayer().SkillIndex, 1);
    EXPECT_EQ(LastMoveOfPlayer().TargetIndex, 8);
}

TEST_F(BattleScreen, IsWonByPointerWaveAfterWave) {
    Begin({.Team = {c_temlow, c_deverel}, .Waves = {{c_tough, c_smuggler}, {c_tough}}, .Arena = "Arena_Glasshouse"});
    while (WaitForChoice()) {
        ASSERT_THAT(Differences(), IsEmpty());
        // The target is aimed at before the tap, so one tap is enough to strike.
        TapUnit(Director().CurrentSelectedTarget()->Index);
        // Until the attacker is cleared the old choice still stands, and the next round of the
        // loop could take it for a new one.
        WaitUntil([] { return !Director().CurrentAttacker(); }, "the attack");
    }
    EXPECT_TRUE(Battle().Victory);
    // Waves are counted from 0, so 1 is the second and last.
    EXPECT_EQ(Battle().CurrentWave, 1);
    // Place 2 now belongs to the lone fighter of the second wave. Had the two of the first wave
    // stayed on, the count would be 3.
    EXPECT_EQ(At(2)->Team->UnitStats->Count(), 1) << "the first wave has left its side";

    WaitUntil([this] { return Ui.IsShown("MissionEndPopup/Frame"); }, "the end of the battle");
    EXPECT_EQ(Ui.OpacityOf("MissionEndPopup/Frame"), 1.0f) << "the result stands whole from the frame that shows it";
    ExpectStillOnceShown("MissionEndPopup/VictoryRoot/Banner");
    WaitForPopup<MissionEndPopup>();
    EXPECT_FALSE(IsOpen<UX::Popup::CombatHUD>());
    Ui.Tap("MissionEndPopup/Continue");
    WaitUntil([] { return !Root().Combat; }, "the battle to be dropped");
}

TEST_F(BattleScreen, TheChoicesPreviewStaysOnTheBarsUntilItsAttackHasLanded) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough}}});
    ASSERT_TRUE(WaitForChoice());
    const Handle<Engine::SceneObject> bar = At(1)->UI->Owner().FindDescendant("HealthBar");
    // Reads how far a part of the bar is filled. While "Loss" reaches further than "Fill", the
    // stretch between them is the health about to be lost.
    const auto fill = [&](const char* part) {
        return bar->FindChild(part)->GetComponent<Engine::Image>()->FillAmount();
    };
    const float health = At(1)->UI->NormalizedHealth();
    Choose(0, 1);
    ASSERT_GT(fill("Loss"), fill("Fill")) << "the blow to come";
    for (int frame = 0; At(1)->UI->NormalizedHealth() == health; ++frame) {
        // A blow that never lands fails here instead of keeping the loop going.
        ASSERT_LT(frame, 200);
        Headless.RunFrame();
        // The frame just run may be the one on which the blow lands, and from then on the preview
        // may shrink. So the health is looked at again before the preview is asked for.
        if (At(1)->UI->NormalizedHealth() == health) ASSERT_GT(fill("Loss"), fill("Fill")) << frame;
    }
    WaitUntil([] { return !At(0)->UI->IsAttackPlaying(); }, "the return");
    // Gives the lost stretch time to drain away, since it has to be gone entirely and not merely
    // shorter.
    Headless.RunFor(1);
    EXPECT_EQ(fill("Loss"), 0);
}

TEST_F(BattleScreen, AnAttackClosesInLandsBlowByBlowAndReturns) {
    Begin({.Team = {c_deverel}, .Waves = {{"0012_Character_Bollard"}}, .Arena = "Arena_Foundry", .EnemyLevel = 12});
    SaveUpFor(2);
    const Vec3 home = At(0)->Navigator().Position();
    Choose(2, 1);

    List<int> framesOfBlows;
    List<float> paces;
    float health = At(1)->UI->NormalizedHealth();
    // The attacker stays current from setting off until it is back in its place, so the loop
    // covers the way there, the blows and the return.
    for (int frame = 0; At(0)->UI->IsCurrent(); ++frame) {
        ASSERT_LT(frame, 200);
        Headless.RunFrame();
        // The legs keep the navigator's pace, there and back.
        if (const CharacterAnimation& figure = At(0)->Character(); figure.IsMoving()) {
            const float pace = At(0)->Navigator().MovementSpeed();
            // The clip's speed is the pace times 0.2: a pace of 5 gives 1, the clip at its own
            // speed, and a pace of 10 would give 2.
            EXPECT_FLOAT_EQ(figure.Animator->GetFloat("PlaybackSpeed"), pace * 0.2f) << frame;
            paces.Add(pace);
        }
        // std::exchange gives back the health of the frame before and stores the present one, so
        // frames without a change are passed over. Two blows landing on one frame would count as
        // one, which the count of three below would show.
        if (std::exchange(health, At(1)->UI->NormalizedHealth()) == At(1)->UI->NormalizedHealth()) continue;
        framesOfBlows.Add(frame);
        EXPECT_NEAR(glm::distance(At(0)->Navigator().Position(), At(1)->Navigator().Position()), 1.2, 0.05);
        // The numbers of the earlier blows are still up when the next one lands, and each blow has
        // brought its own: at the third blow there are three or more.
        EXPECT_GE(Numbers().Count(), framesOfBlows.Count());
    }
    // At a pace of 5 the expected speed is 1, which an animator that was never told a speed might
    // hold as well. Some other pace has to occur for the check in the loop to mean anything.
    EXPECT_THAT(paces, Contains(Ne(5.f))) << "a pace at which the clip plays as it is drawn";
    ASSERT_THAT(framesOfBlows, SizeIs(3));
    // Blows more than three frames apart are seen as separate ones and not as one hit split into
    // three numbers.
    EXPECT_GT(framesOfBlows[1] - framesOfBlows[0], 3);
    EXPECT_GT(framesOfBlows[2] - framesOfBlows[1], 3);
    EXPECT_LT(glm::distance(At(0)->Navigator().Position(), home), 0.11f);
}

// The fade brings the figure back as it lay; the healing blow that raised it stands it up.
TEST_F(BattleScreen, AnAllyRaisedBySmellingSaltsFadesBackInAndStands) {
    // The enemies are ten levels above the team so that the first fighter falls, while the second,
    // who can raise it, lives on.
    Begin({.Team = {c_temlow, "0014_Character_SisterTincture"},
           .Waves = {{c_tough, c_smuggler}},
           .Level = 5,
           .EnemyLevel = 15});
    ASSERT_TRUE(WaitForChoice());
    const Shared<Actor> fallen = At(0);
    // The fallen keep their places while their wave is on, so the aim has to pass from 2 to 3 once
    // the first enemy is down.
    const auto foe = [] { return At(2)->IsAlive() ? 2 : 3; };
    while (WaitForChoice() && fallen->IsAlive()) Choose(0, foe());
    // It must be the second unit's own turn and its third skill must be affordable; either alone
    // is not enough to make the choice below.
    const auto canRaise = [] {
        return Director().CurrentAttacker() == At(1) && At(1)->AvailableSkills[2]->CanApplyEnergyCost(*At(1)->Stats());
    };
    while (WaitForChoice() && !canRaise()) Choose(0, foe());
    // The loop also ends when the battle is over, so the condition is asked again before the skill
    // is used.
    ASSERT_TRUE(canRaise());
    Headless.RunFor(3);
    ASSERT_FALSE(fallen->Character().Owner().IsActiveSelf()) << "dissolved";
    Choose(2, 0);
    WaitUntil([&] { return fallen->IsAlive() && fallen->Character().Owner().IsActiveSelf(); }, "the rise");
    Headless.RunFor(3);
    // "Guard" is the standing state. To be alive and visible is not enough, as the figure could
    // still be lying down.
    EXPECT_EQ(fallen->Character().Animator->CurrentState().Name, "Guard");
}

TEST_F(BattleScreen, ABattleOpensWithoutTheIntroPan) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough}}});
    bool hasMoved = false;
    for (int frame = 0; frame < 2000 && !Director().CurrentAttacker(); ++frame) {
        Headless.RunFrame();
        // The camera's controller may not be there on the first frames, so it is looked up on each
        // one and tested before use. WaitForChoice would not do here, since a movement during the
        // wait would go unseen.
        const auto camera = Engine::Scenes::FindComponent<CombatCameraController>();
        hasMoved |= camera && camera->IsMoving();
    }
    ASSERT_TRUE(Director().CurrentAttacker());
    EXPECT_FALSE(hasMoved);
}

TEST_F(BattleScreen, ACloseViewCutsBackToItsAttackerOnTheFrameAfterItsEnd) {
    Begin({.Team = {c_deverel}, .Waves = {{c_tough}}, .Seed = 3});
    SaveUpFor(1);
    // A chance of 1 makes the blow critical for certain, and that is what brings the close view.
    // It is set on the actor and in the battle, as the two keep their own stats.
    At(0)->Stats()->CriticalChance.Value = Battle().Units[0]->Stats->CriticalChance.Value = 1;
    Choose(1, 1);
    const auto camera = Engine::Scenes::FindComponent<CombatCameraController>();
    WaitUntil([&] { return camera->IsMoving(); }, "the close view");
    // The view to return to belongs to the node on which the attacker stands. Its pose is found by
    // looking up the camera's name along the spline, and then taking the pose at that distance.
    const Navigation::NodeCamera& home =
        Navigation::UnitNavigation::Instance()->Nodes[At(0)->Navigator().CurrentNode()]->Camera;
    const Navigation::CameraPose start = home.Spline->GetPose(home.Spline->FindDistanceByName(home.Name));
    // Ends on the very frame on which the view stops moving, so the pose can be compared on that
    // frame and again on the next.
    for (int frame = 0; frame < 1000 && camera->IsMoving(); ++frame) Headless.RunFrame();
    ASSERT_FALSE(camera->IsMoving());
    EXPECT_FALSE(start.StandsAt(Navigation::CameraPose::OfMainCamera())) << "the view's last pose";
    Headless.RunFrame();
    EXPECT_TRUE(start.StandsAt(Navigation::CameraPose::OfMainCamera()));
}

TEST_F(BattleScreen, AnEnemysAttackShotStartsWithTheGlideToItAndOverrulesIt) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough}}});
    WaitForChoice();
    const auto camera = Engine::Scenes::FindComponent<CombatCameraController>();
    Choose(0, 1);
    int glidingFrames = 0;
    for (int frame = 0; frame < 1000 && !At(1)->UI->IsCurrent(); ++frame) Headless.RunFrame();
    ASSERT_TRUE(At(1)->UI->IsCurrent());
    // From the frame on which the glide to the attacker starts, the shot runs too.
    for (; At(1)->UI->IsCurrent() && camera->IsFocusing(); ++glidingFrames) {
        // Two things run at once here: the glide shows as IsFocusing, the attack's shot as
        // IsMoving.
        EXPECT_TRUE(camera->IsMoving()) << glidingFrames;
        Headless.RunFrame();
    }
    // Without a single gliding frame the loop above would have checked nothing.
    EXPECT_GT(glidingFrames, 0);
}

TEST_F(BattleScreen, UnderAutoplayOnlyTheOtherSideWaitsForTheGlideToItBeforeItSetsOff) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough}}});
    WaitForChoice();
    const auto camera = Engine::Scenes::FindComponent<CombatCameraController>();
    // From here both sides play by themselves, so the test watches the turns and makes no move.
    Director().ToggleAutoplay(true);
    // The enemy's turn glides away from the player's unit, and the next one glides back to it.
    for (const int attacker : {1, 0}) {
        for (int frame = 0; frame < 2000 && !(At(attacker)->UI->IsCurrent() && camera->IsFocusing()); ++frame)
            Headless.RunFrame();
        ASSERT_TRUE(At(attacker)->UI->IsCurrent() && camera->IsFocusing()) << attacker;
        bool setOffWhileGliding = false;
        for (int frame = 0; frame < 200 && camera->IsFocusing(); ++frame) {
            // Read before the next frame is run, so that what is noted still belongs to a frame of
            // the glide.
            setOffWhileGliding |= At(attacker)->UI->IsAttackPlaying();
            Headless.RunFrame();
        }
        // For the enemy, 1, no attack may have played while the camera glided; for the player's
        // unit, 0, one must have.
        EXPECT_EQ(setOffWhileGliding, attacker == 0) << attacker;
    }
}

TEST_F(BattleScreen, AStunThatFailsWithinAnAttackIsNotAnnounced) {
    Begin({.Team = {"0011_Character_ConstablePike"}, .Waves = {{c_tough}}});
    WaitForChoice();
    // Nobody stuns this one, on the screen or in the battle.
    At(1)->Stats()->StunResistance.Value = Battle().Units[1]->Stats->StunResistance.Value = 1;
    // The resistance is full before the saving up starts, so no stun from an earlier strike can be
    // left over either.
    SaveUpFor(1);
    Choose(1, 1);
    WaitForChoice();
    // Makes sure that the skill that can stun was the one played; otherwise the empty text below
    // would prove nothing.
    ASSERT_EQ(LastMoveOfPlayer().SkillIndex, 1);
    EXPECT_FALSE(At(1)->IsDisabled());
    EXPECT_EQ(Ui.TextOf(At(1)->UI->Owner().FindDescendant("ResistText")), "");
}

// A riposte is told from a unit's own attack by its not being current: unit 0 plays an attack
// while the turn is still the enemy's.
TEST_F(BattleScreen, ARipostePlaysBesideTheBlowThatProvokesIt) {
    Begin({.Team = {c_deverel}, .Waves = {{c_tough}}, .Seed = 3});
    SaveUpFor(1);
    Choose(1, 1);
    // On guard, it strikes back at the enemy's blow while that attack still plays, and the enemy goes back only after.
    bool hasRiposted = false;
    // Runs on past the riposte to the first frame on which the enemy's attack is over, where the
    // riposte has to be over too.
    for (int frame = 0; frame < 3000 && !(hasRiposted && !At(1)->UI->IsAttackPlaying()); ++frame) {
        Headless.RunFrame();
        if (!At(0)->UI->IsAttackPlaying() || At(0)->UI->IsCurrent()) continue;
        hasRiposted = true;
        ASSERT_TRUE(At(1)->UI->IsAttackPlaying()) << frame;
    }
    ASSERT_TRUE(hasRiposted);
    EXPECT_FALSE(At(0)->UI->IsAttackPlaying());
}

TEST_F(BattleScreen, ACloseViewOfACriticalBlowEndsWithTheRiposteItProvokes) {
    Begin({.Team = {c_deverel}, .Waves = {{c_tough}}, .Seed = 3});
    SaveUpFor(1);
    // Set after the saving up, so the enemy's earlier blows fall as the seed has them and the one
    // that is answered is critical.
    At(1)->Stats()->CriticalChance.Value = Battle().Units[1]->Stats->CriticalChance.Value = 1;
    Choose(1, 1);
    const auto camera = Engine::Scenes::FindComponent<CombatCameraController>();
    bool hasRiposted = false;
    int frame = 0;
    for (; frame < 3000 && !(hasRiposted && !At(0)->UI->IsAttackPlaying()); ++frame) {
        Headless.RunFrame();
        hasRiposted |= At(0)->UI->IsAttackPlaying() && !At(0)->UI->IsCurrent();
    }
    ASSERT_TRUE(hasRiposted);
    // Guards the check below: if the enemy's attack were over as well, a camera at rest would say
    // nothing about the riposte ending the view.
    ASSERT_TRUE(At(1)->UI->IsAttackPlaying()) << "the blow still plays";
    EXPECT_FALSE(camera->IsMoving());
}

TEST_F(BattleScreen, TheRiposteOfOneWhoseFallHasBeenShownStillNamesItself) {
    Begin({.Team = {c_deverel}, .Waves = {{c_tough}}, .Seed = 3});
    SaveUpFor(1);
    // On guard, it is felled by the enemy's blow and strikes back from where it lies, after its fall is shown.
    At(0)->Stats()->Health.Value = Battle().Units[0]->Stats->Health.Value = 1;
    Choose(1, 1);
    const std::string riposte = Texts().GetSkillName("Reaction_Riposte_0022");
    WaitUntil([] { return At(1)->UI->IsAttackPlaying(); }, "the enemy's blow");
    // The name shown must not be the riposte's yet, or the wait for it further down would be met
    // by something older.
    ASSERT_NE(Ui.TextOf("CombatHUD/AttackInfo"), riposte);
    // SeemsAlive tells what the screen has shown so far, while the battle itself may have settled
    // the fall earlier.
    WaitUntil([] { return !At(0)->SeemsAlive(); }, "the fall");
    WaitUntil([&] { return Ui.TextOf("CombatHUD/AttackInfo") == riposte; }, "the riposte's name");
    EXPECT_FALSE(At(0)->UI->IsAttackPlaying()) << "no swing";
}

TEST_F(BattleScreen, AnAttacksNameIsMarkedAsFriendlyOnlyWhileThePlayerControlsItsSide) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough}}});
    ASSERT_TRUE(WaitForChoice());
    // Waits for the unit's attack to play and reads the colour then, since the same line of the
    // HUD serves both sides in turn.
    const auto colourWhenAttacking = [&](int attacker) {
        WaitUntil([&] { return At(attacker)->UI->IsAttackPlaying(); }, "the attack");
        return Ui.Get<Engine::Image>("CombatHUD/AttackInfo/Ruletop")->GetColor();
    };
    Choose(0, 1);
    const Engine::Color friendly = colourWhenAttacking(0);
    const Engine::Color hostile = colourWhenAttacking(1);
    EXPECT_NE(friendly, hostile);
    // Under autoplay the side is the computer's.
    Director().ToggleAutoplay(true);
    EXPECT_EQ(colourWhenAttacking(0), hostile);
}

TEST_F(BattleScreen, APreferredSkillIsPlayedInItsUsersManner) {
    Begin({.Team = {"0033_Character_PipSorrel"}, .Waves = {{c_tough}}});
    WaitForChoice();
    // The test depends on a skill that leaves the manner to its user; with any other sequence,
    // standing still would prove nothing.
    ASSERT_EQ(Director().CurrentSkill()->Sequence(), Model::SkillSequence::Preferred);
    const Vec3 home = At(0)->Navigator().Position();
    Choose(0, 1);
    WaitUntil([] { return !Numbers().empty(); }, "the shot");
    // Compared exactly and not within a margin: when the number appears, the shooter must not have
    // taken a step.
    EXPECT_EQ(At(0)->Navigator().Position(), home);
}

TEST_F(BattleScreen, ASkillThatHasGoneSinceItWasUsedLastGivesWayToTheFirst) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough, c_smuggler}}});
    WaitForChoice();
    Choose(0, 1);
    // As after a granted skill, used last, has run out.
    At(0)->LastSelectedSkillIndex = At(0)->AvailableSkills.Count();
    ASSERT_TRUE(WaitForChoice());
    // With two skills the index left behind would be 2, one past the last. The choice must then
    // fall on index 0 and not read beyond the list.
    EXPECT_EQ(Director().CurrentSkill(), At(0)->AvailableSkills[0]);
    Choose(0, 1);
    EXPECT_EQ(LastMoveOfPlayer().SkillIndex, 0);
}

TEST_F(BattleScreen, ButtonsShownAheadOfATurnGiveWayToTheUnitWhoseTurnComes) {
    Begin({.Team = {c_temlow, c_deverel}, .Waves = {{c_tough, c_smuggler}}});
    ShowSkillButtonsInAdvance();
    Shared<Actor> shownAhead;
    int handedOver = 0;
    for (int turn = 0; turn < 6 && WaitForChoice(); ++turn) {
        const Shared<Actor> attacker = Director().CurrentAttacker();
        // The mark of the current unit must have moved over to the one whose turn it is, and no
        // other may keep it.
        const auto marked = Director().Actors().Where([](const auto& actor) { return actor->UI->IsCurrent(); });
        EXPECT_THAT(marked, ElementsAre(attacker)) << turn;
        ASSERT_TRUE(attacker->AvailableSkills.Contains(Director().CurrentSkill())) << turn << ": a skill of its own";
        // The buttons shown ahead belonged to another unit, so that unit must have given up its
        // claim to the next turn.
        if (shownAhead && shownAhead != attacker) {
            ++handedOver;
            EXPECT_FALSE(shownAhead->IsTargetingNextTurn) << turn;
        }

        Choose(0, Director().CurrentSelectedTarget()->Index);
        // With the buttons shown ahead, the attacker stays set after its move; without them it is
        // cleared, as the tests that tap through a battle rely on.
        EXPECT_EQ(Director().CurrentAttacker(), attacker) << turn << ": its buttons again, while its move plays";
        EXPECT_TRUE(attacker->IsTargetingNextTurn) << turn;
        shownAhead = attacker;
    }
    EXPECT_GT(handedOver, 1) << "turns of the other unit came between";
}

TEST_F(BattleScreen, ASkillChosenAheadOfTheTurnStaysAndBothConfirmationsAreAskedAgain) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough, c_smuggler}}});
    ShowSkillButtonsInAdvance();
    // The second skill must be affordable already, since it is chosen ahead of the turn.
    SaveUpFor(1);
    Choose(0, 1);
    const Shared<Actor>& attacker = At(0);
    ASSERT_EQ(Director().CurrentAttacker(), attacker);
    ASSERT_TRUE(attacker->IsTargetingNextTurn);
    EXPECT_FALSE(Director().HasCaughtUp()) << "nothing waits on a choice made ahead";

    // Ahead: the second skill, and the other enemy, tapped twice.
    Popups().GetFromCache<UX::Popup::CombatHUD>()->SelectedAttack = attacker->AvailableSkills[1];
    Headless.RunFrame();
    for (int tap = 0; tap < 2; ++tap) {
        // Raised at the overlay itself, without the pointer. In a turn of its own the second of
        // these would confirm the attack.
        At(2)->UI->OnSelect.Raise(At(2)->UI);
        Headless.RunFrame();
    }
    // The battle has stored the enemies' answers already, while the screen is still playing them.
    // So the count must be the same when the choice comes, unless a tap made ahead was taken for a
    // move.
    const int moves = Battle().TurnActions.Count([](const auto& step) { return step.Type == ActionType::UnitSkill; });

    ASSERT_TRUE(WaitForChoice());
    EXPECT_EQ(Director().CurrentAttacker(), attacker);
    EXPECT_EQ(Director().CurrentSkill(), attacker->AvailableSkills[1]) << "not the skill used last";
    EXPECT_EQ(Director().CurrentSelectedTarget(), At(2)) << "its side remembers it";
    Headless.RunFor(2);
    EXPECT_EQ(Director().CurrentAttacker(), attacker) << "the taps ahead confirm nothing";
    EXPECT_EQ(Battle().TurnActions.Count([](const auto& step) { return step.Type == ActionType::UnitSkill; }), moves);

    Choose(1, 2);
    EXPECT_EQ(LastMoveOfPlayer().SkillIndex, 1);
    EXPECT_EQ(LastMoveOfPlayer().TargetIndex, 2);
}

TEST_F(BattleScreen, HealingOverTimeIsShownAsAGain) {
    Begin({.Team = {c_ambrel}, .Waves = {{"0032_Character_Kettle"}}});
    SaveUpFor(1);
    // A single tap, which chooses the skill without using it. A healing skill turns the aim from
    // the enemy to the player's own side.
    Ui.Tap("CombatHUD/Skill2");
    Headless.RunFrames(2);
    EXPECT_EQ(Director().CurrentSelectedTarget(), At(0));
    EXPECT_FALSE(At(1)->UI->IsSelectionActive());

    // A heal moves the camera as a blow does.
    Engine::Animator& camera = *MainCamera::Instance()->Owner().GetComponentInChildren<Engine::Animator>();
    // No skill's sequence is expected to be -1, so a value left by the earlier strikes cannot pass
    // for the one set by the heal.
    camera.SetInteger("SkillSequence", -1);
    Choose(1, 0);
    WaitForChoice();
    ASSERT_THAT(Numbers(), Contains(StartsWith("+")));
    EXPECT_EQ(camera.GetInteger("SkillSequence"), int(At(0)->AvailableSkills[1]->Sequence()));
}

TEST_F(BattleScreen, AMendersCharmRisesAtItsOwnFeetAndNotAtThoseOfWhomItHeals) {
    Begin({.Team = {c_ambrel, c_temlow}, .Waves = {{c_tough}}, .EnemyLevel = 1});
    // Finds the effect by the name of its object and gives nothing while there is none, which lets
    // it serve both as a condition and as the object to measure.
    const auto charm = [] {
        return Engine::Scenes::FindComponents<Kestrix::Sdk::UX::Effect::EffectController>().Find(
            [](const auto& effect) { return effect->Owner().Name() == "CombatFX_Charm"; });
    };
    while (WaitForChoice()) {
        const bool canMend =
            Director().CurrentAttacker() == At(0) && At(0)->AvailableSkills[1]->CanApplyEnergyCost(*At(0)->Stats());
        if (canMend) break;
        Choose(0, 2);
    }
    // No charm may be left from before, or the wait would pick up an old one.
    ASSERT_FALSE(charm());
    Choose(1, 1);
    WaitUntil([&] { return bool(charm()); }, "the charm");
    // Measures over the ground alone and leaves the height out, as the effect need not sit at the
    // same height as the navigator.
    const auto across = [](Vec3 a, Vec3 b) { return glm::distance(Engine::Vec2(a.x, a.z), Engine::Vec2(b.x, b.z)); };
    EXPECT_LT(across(charm()->Owner().Position(), At(0)->Navigator().Position()), 0.1f);
    // Shows that the two units stand well apart, so that nearness to the healer is not nearness to
    // both.
    EXPECT_GT(across(charm()->Owner().Position(), At(1)->Navigator().Position()), 0.5f);
}

TEST_F(BattleScreen, APreferredSkillShakesTheViewAlsoWhenItsUserPrefersToStandStill) {
    Begin({.Team = {"0033_Character_PipSorrel"}, .Waves = {{c_tough}}});
    WaitForChoice();
    // Takes the user's own preference away, so the sequence that reaches the camera has to come
    // from elsewhere: the check below expects that of the unit struck.
    At(0)->Stats()->PreferredSequence = Battle().Units[0]->Stats->PreferredSequence = Model::SkillSequence::Disabled;
    Engine::Animator& camera = *MainCamera::Instance()->Owner().GetComponentInChildren<Engine::Animator>();
    camera.SetInteger("SkillSequence", -1);
    Choose(0, 1);
    WaitUntil([] { return !Numbers().empty(); }, "the shot");
    EXPECT_EQ(camera.GetInteger("SkillSequence"), int(At(1)->Stats()->PreferredSequence));
}

TEST_F(BattleScreen, AHitIsTakenInTheMannerOfItsOwnSkillAndNotOfItsUsersMovement) {
    Begin({.Team = {"0033_Character_PipSorrel"}, .Waves = {{c_tough}}});
    WaitForChoice();
    // The user closes in as for a double blow, which would be taken otherwise than a skill left to its user.
    At(0)->Stats()->PreferredSequence = Battle().Units[0]->Stats->PreferredSequence =
        Model::SkillSequence::Melee_Double;
    Engine::Animator& target = *At(1)->Character().Animator;
    // A value that no hit leaves behind, so the 1 expected below must have been written by this
    // blow.
    target.SetInteger("HitAnimIndex", -1);
    Choose(0, 1);
    WaitUntil([] { return !Numbers().empty(); }, "the blow");
    EXPECT_EQ(target.GetInteger("HitAnimIndex"), 1) << "as the row of skills left to their users takes it";
}

TEST_F(BattleScreen, AHeavySmashShakesTheViewHarderThanItsSkillsBlow) {
    Begin({.Team = {"0031_Character_MagsHalyard"}, .Waves = {{c_tough}}});
    ASSERT_TRUE(WaitForChoice());
    const Engine::Animator& camera = *MainCamera::Instance()->Owner().GetComponentInChildren<Engine::Animator>();

    // The skill's own sequence only jolts the view; the smash's clip quakes it as the hammer lands.
    Choose(0, 1);
    // The state may pass quickly, so it is looked for while the frames run and not after a fixed
    // wait.
    EXPECT_TRUE(Headless.RunUntil([&] { return camera.CurrentState().IsName("Quake"); }, 3));
}

TEST_F(BattleScreen, OtherPlayersDamageAndAForfeitDoNotWaitForTheChoice) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough, c_smuggler}}});
    WaitForChoice();
    Headless.RunFor(0.5);
    // There is one amount for each of the two enemies. The 40 has to float up with the sender's
    // name before it while the player's choice is still open.
    Battle().ActionHVTDamage({}, "Ada", {}, List<Model::FixedPoint>{0, 40});
    Headless.RunFrames(2);
    EXPECT_THAT(Numbers(), Contains("Ada -40"));
    EXPECT_THAT(Differences(), IsEmpty());

    Game().Execute<Model::ForfeitCombatCommand>(Game().VelmoraModel);
    Headless.RunFrames(2);
    EXPECT_FALSE(Director().CurrentAttacker()) << "no move can be made in a battle that is over";
    WaitForPopup<MissionEndPopup>();
    EXPECT_EQ(Battle().TurnActions.back().Type, ActionType::Forfeit);
}

TEST_F(BattleScreen, AutoplayMayBeSwitchedOnBeforeAnybodyHasCome) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough}}});
    // No choice is waited for first, so the switch is thrown while the units are still to come on,
    // and the battle must nevertheless play through to its result.
    Director().ToggleAutoplay(true);
    WaitForPopup<MissionEndPopup>();
}

TEST_F(BattleScreen, TheTutorialHoldsTheResultUntilItsStepIsDone) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough}}});
    WaitForChoice();
    const auto step = New<Model::FTUE>();
    // The context ties the step to the end of the battle, which is what holds the result back.
    step->Context = "BattleEnd";
    FTUEManager::Instance()->SetCurrentFTUEStep(step);
    Game().Execute<Model::ForfeitCombatCommand>(Game().VelmoraModel);
    Headless.RunFor(5);
    EXPECT_FALSE(IsOpen<MissionEndPopup>());

    FTUEManager::Instance()->OnFTUEStepDone();
    FTUEManager::Instance()->SetCurrentFTUEStep(nullptr);
    WaitForPopup<MissionEndPopup>();
}

TEST_F(BattleScreen, ATestBattlePlaysItselfAndIsDropped) {
    bool ended = false;
    CombatVisualization::SetRunInTestMode(true);
    // Both the mode and the handler are in place before the battle begins, so the end cannot come
    // unheard.
    CombatVisualization::TestBattleEnded().Add([&] { ended = true; });
    Begin({.Team = {c_temlow}, .Waves = {{c_tough}}});
    WaitUntil([&] { return ended; }, "the end");
    EXPECT_FALSE(Root().Combat);
    EXPECT_FALSE(IsOpen<MissionEndPopup>());
}

TEST_F(BattleScreen, IsResumedAtAChoiceInAutoplayAndAtItsEnd) {
    Begin({.Team = {c_temlow, c_deverel, c_ambrel},
           .Waves = {{c_tough}, {"0032_Character_Kettle", "0061_Character_SilasCrake", c_smuggler}},
           .EnemyLevel = 8});
    while (WaitForChoice() && Battle().CurrentWave == 0) Choose(0, 3);
    // The second wave stands at 3 to 5 behind the team of three, so this strikes its second unit.
    // It leaves a battle with a wave gone and a move made in the new one, which the replay has to
    // go through.
    Choose(0, 4);
    WaitForChoice();
    const int chooser = Director().CurrentAttacker()->Index;
    const int steps = Battle().TurnActions.Count();
    // Takes what the screen shows for each actor, so the comparison after the restart covers the
    // replayed picture and not just the stored battle.
    const auto vitals = [] { return Director().Actors().Select([](const auto& actor) { return actor->Shown(); }); };
    const List<Vitals> before = vitals();

    RestartIntoBattle();
    ASSERT_TRUE(WaitForChoice());
    EXPECT_EQ(Director().CurrentAttacker()->Index, chooser);
    // The replay goes through the stored steps without adding to them.
    EXPECT_EQ(Battle().TurnActions.Count(), steps);
    EXPECT_EQ(vitals(), before);
    EXPECT_THAT(Differences(), IsEmpty());
    // Once the replay is over, time must run at its normal pace again.
    EXPECT_EQ(Engine::Time::Scale(), 1);
    Headless.RunFor(1);
    EXPECT_FALSE(IsOpen<LoadingScreen>());
    Picture("BattleResumed");

    Ui.Tap("CombatHUD/AutoplayButton");
    // The switch to autoplay is a stored step of its own, and the restart waits for it so that the
    // replay meets it.
    WaitUntil([] { return Battle().TurnActions.back().Type == ActionType::AutoplaySync; }, "autoplay");
    RestartIntoBattle();
    ASSERT_TRUE(WaitForChoice()) << "the player has the side again";
    EXPECT_THAT(Differences(), IsEmpty());

    Director().ToggleAutoplay(true);
    WaitUntil([] { return Testing::IsOver(Battle()); }, "the end");
    RestartIntoBattle();
    WaitForPopup<MissionEndPopup>();
}

// A content update may take from a character a skill that its stored battle used, so that the battle cannot be built
// again. The refused portion ends the session and tells the player; the replay does not go on asking.
TEST_F(BattleScreen, AReplayThatIsRefusedAsksNoMore) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough, c_smuggler}}});
    ASSERT_TRUE(WaitForChoice());
    Choose(0, 1);
    ASSERT_TRUE(WaitForChoice());
    // Taken by reference, so the stored steps themselves change. Index 99 lies beyond the skills
    // of these units, which makes the replay fail.
    for (Model::TurnAction& step : Battle().TurnActions) {
        if (step.Type == ActionType::UnitSkill) step.SkillIndex = 99;
    }
    // RestartIntoBattle would wait for the end of the replay, which does not come here, so its
    // first steps are made by hand.
    Restart();
    WaitUntilLanded();
    CombatVisualization::SetResume(true);
    EnterArena();
    Headless.RunFor(3);
    // Once as the pipeline logs it, once as the game reports it.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("CombatRunResumeCommand ArgumentOutOfRangeException"),
                                          HasSubstr("CombatRunResumeCommand ArgumentOutOfRangeException")));
    EXPECT_EQ(Engine::Time::Scale(), 1);
}

TEST_F(BattleScreen, TheFallenOfAResumedBattleAreNotCountedAgain) {
    // Reads the counter from the player's own record, not from the battle.
    const auto killed = [] { return Game().PlayerInfoController->GetOwnDiscoveryInfo()->SEnemiesKilled; };
    Begin({.Team = {c_temlow, c_deverel}, .Waves = {{c_tough, c_smuggler}}, .EnemyLevel = 2});
    while (WaitForChoice() && At(2)->IsAlive()) Choose(0, 2);
    ASSERT_TRUE(WaitForChoice());
    Headless.RunFor(2.5);
    ASSERT_EQ(killed(), 1);

    // What the player's record says after a restart, it has counted already.
    Restart();
    WaitUntilLanded();
    // The record is set by hand before the battle is entered. A fall counted again during the
    // replay would make it 2.
    Game().PlayerInfoController->UpdatePlayerInfo([](auto& own) { own.SEnemiesKilled = 1; }, false);
    CombatVisualization::SetResume(true);
    EnterArena();
    ASSERT_TRUE(WaitForChoice());
    Headless.RunFor(2.5);
    EXPECT_EQ(killed(), 1);
    EXPECT_FALSE(At(2)->IsActiveInCombat);
    EXPECT_FALSE(At(2)->Unit->Owner().IsActiveSelf()) << "the fallen lie dissolved as before";
}

TEST_F(BattleScreen, ACaseBattleFindsItsMomentsAndIsPaidForOnceAcrossARestart) {
    const auto gas = [] {
        return Root().Cashier->GetCurrencyAmount(Model::CurrencyType::Gas, Game().Pipeline->Time());
    };
    const auto moments = [](Occasion occasion) { return FindMoments(Battle(), Game().Content(), occasion); };
    // Read before the case begins, as that is when the mission is paid for.
    const int32_t gasBefore = gas();
    BeginFirstCase();
    EXPECT_THAT(moments(Occasion::BeforeWave), ElementsAre(Moment{Moment::Dialogue, 111, ""}));

    // As if the dialogue had been read and the first move were due.
    Game().Execute<Model::CombatReadyCommand>(Game().VelmoraModel, nullptr, Root().CaseContainerDynamic);
    Restart();
    // A battle with a mission is gone back into by the game itself, so neither the resume flag nor
    // the arena is set here.
    ASSERT_TRUE(WaitForChoice());
    // The mission costs 4; paid again on the way back it would be 8.
    EXPECT_EQ(gas(), gasBefore - 4);

    while (WaitForChoice() && Battle().CurrentWave == 0) Choose(0, 2);
    // Each holds for an empty list too, so either no moment at all or moments of type 0 will do.
    EXPECT_THAT(moments(Occasion::AfterWave), Each(Field(&Moment::Type, 0))) << "the second wave has the dialogue";
    while (!Testing::IsOver(Battle()) && WaitForChoice()) Choose(0, Director().CurrentSelectedTarget()->Index);
    EXPECT_THAT(moments(Occasion::AfterVictory), ElementsAre(Moment{Moment::Dialogue, 112, ""}));
}

TEST_F(BattleScreen, UnitsComeBackAfterASearchBetweenWaves) {
    BeginFirstCase();
    // A reference into the content, so the changes give the first wave a search after it for this
    // run. They are made before the arena is entered.
    Model::StoryBattles& firstWave = *Battle().CaseProgression->GetFirstWave(Game().Content());
    firstWave.MomentIDPost = "2";
    firstWave.NarrativeIDPost = "122";
    EnterArena();

    bool hasSearched = false;
    // Called again and again while waiting, it does more than ask: it notes an open search, taps
    // the dialogue onward, and says whether the screen has caught up.
    const auto readOn = [&] {
        hasSearched |= IsOpen<EvidenceGatheringPopup>();
        if (IsOpen<DialoguePopup>() && Ui.CanTap("DialoguePopup/Continue")) Ui.Tap("DialoguePopup/Continue");
        return Director().HasCaughtUp();
    };
    // Waits once before the first move and again after each, so that whatever comes between the
    // moves is gone through. The last wait ends with the second wave on the field.
    for (WaitUntil(readOn); Battle().CurrentWave == 0; WaitUntil(readOn)) Choose(0, 2);

    EXPECT_TRUE(hasSearched);
    EXPECT_TRUE(IsOpen<UX::Popup::CombatHUD>());
    EXPECT_TRUE(At(0)->Navigator().IsActiveAndEnabled());
    EXPECT_THAT(Differences(), IsEmpty());
}

TEST_F(BattleScreen, ASidesUnitThatHasYetToComeOnIsLeftOutOfTheMusic) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough}}});
    ASSERT_TRUE(WaitForChoice());
    // As between a unit's being announced and its figure's coming on.
    At(1)->Team->Units.Add(New<Unit>());
    // The enemy's side now lists a bare unit with nothing set on it, and the move has to play
    // through in spite of it.
    Choose(0, 1);
    EXPECT_TRUE(WaitForChoice());
}

TEST_F(BattleScreen, TheSkillsOfAUnitThatHasLeftTheFieldChangeNothing) {
    Begin({.Team = {c_temlow}, .Waves = {{c_smuggler}, {c_tough}}, .EnemyLevel = 1});
    ASSERT_TRUE(WaitForChoice());
    // Copies of the actor and of its skill list, taken while it still has a place on the field, as
    // that place goes to the next wave.
    const Shared<Actor> gone = At(1);
    const List<Shared<Model::ISkill>> skills = gone->AvailableSkills;
    while (WaitForChoice() && Battle().CurrentWave == 0) Choose(0, 1);
    ASSERT_FALSE(Director().Actors().Contains(gone));

    // Changes the stats that the actor used to follow. Its list must stay equal to the copy, as a
    // unit off the field no longer takes such changes in.
    gone->Stats()->RemoveSkill(skills[0]);
    gone->Stats()->AddSkill(skills[0]);
    EXPECT_EQ(gone->AvailableSkills, skills);
}

TEST_F(BattleScreen, AHoldOnAUnitLastsWhileThePointerStraysAndIsNoTap) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough, c_smuggler}}});
    ASSERT_TRUE(WaitForChoice());
    const Shared<Actor> chosen = Director().CurrentSelectedTarget();
    // The unit not aimed at, so that a hold mistaken for a tap would show as a change of target.
    const Shared<Actor> held = At(chosen == At(1) ? 2 : 1);
    const Engine::Vec2 body = Ui.Aim(held->UI->Owner().FindDescendant("Body"));

    Ui.PressAt(body);
    Ui.MoveTo(body + Engine::Vec2{0, -200}, 3);
    // The waits of 0.2 and 0.3 make up the half second, with the pointer off the unit for the
    // first of them.
    Headless.RunFor(0.2);
    Ui.MoveTo(body, 3);
    Headless.RunFor(0.3);
    EXPECT_TRUE(Ui.IsShown("CharacterInfo/Card")) << "held for half a second";
    Ui.Release();
    EXPECT_EQ(Director().CurrentSelectedTarget(), chosen) << "a hold chooses no target";

    // Off the unit and back within a tap's time, it is a tap.
    Ui.Tap("CombatHUD/CharacterInfo");
    Ui.PressAt(body);
    Ui.MoveTo(body + Engine::Vec2{0, -200}, 2);
    Ui.MoveTo(body, 2);
    Ui.Release();
    EXPECT_EQ(Director().CurrentSelectedTarget(), held);

    // The units go, as for a dialogue, before the hold is up, and the finger lifts meanwhile: when they come back, no
    // card opens by itself.
    Ui.PressAt(body);
    // Shorter than the hold needs, so no card is open when the overlay goes.
    Headless.RunFor(0.2);
    held->UI->Owner().SetActive(false);
    // The overlay is switched off at this moment, so the release happens while it cannot take
    // part.
    Ui.Release();
    Headless.RunFor(0.5);
    held->UI->Owner().SetActive(true);
    // Long enough for the card to open if the overlay were still counting the old press.
    Headless.RunFor(0.5);
    EXPECT_FALSE(Ui.IsShown("CharacterInfo/Card"));
}

TEST_F(BattleScreen, ARaidThatCannotArriveIsGivenUpOnResuming) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough}}});
    Root().CurrentBattleType = Model::VelmoraModel::CombatMissionType::HVTMission;
    CombatVisualization::SetResume(true);
    EnterArena();
    // The visualization goes away when the arena is left, so its absence marks the return to the
    // street.
    WaitUntil([] { return !CombatVisualization::Instance(); }, "the street");
    EXPECT_FALSE(Root().Combat);
}

TEST_F(BattleScreen, ARaidThatIsNoLongerSentIsGivenUpOnResumingOnline) {
    Begin({.Team = {c_temlow}, .Waves = {{c_tough}}});
    Root().CurrentBattleType = Model::VelmoraModel::CombatMissionType::HVTMission;
    // As for a raid that ended while the game was closed: the service never sends it again.
    const auto build = Kestrix::Sdk::BuildConfiguration::Active();
    build->OfflineMode = false;
    // Puts the shared configuration back on the way out, also when an ASSERT leaves the test
    // early, so that the tests after this one run offline again.
    const ScopeExit offline([build] { build->OfflineMode = true; });
    CombatVisualization::SetResume(true);
    EnterArena();
    Headless.RunFor(20);
    ASSERT_TRUE(CombatVisualization::Instance()) << "the raid is waited for a while";
    // Makes 31 seconds in all. The raid is still waited for after 20 and given up around this
    // point.
    Headless.RunFor(11);
    WaitUntil([] { return !CombatVisualization::Instance(); }, "the street");
    EXPECT_FALSE(Root().Combat);
}

}  // namespace
}  // namespace Velmora::Combat
