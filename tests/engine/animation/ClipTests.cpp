/*
 * Plays clips and timelines on staged objects and checks the fields, events and errors that come
 * of it. Clip tests write a clip file, stage a ClipPlayer that names it, then step time by frames
 * or by Advance. TimelineTest does the same with a Director, whose outputs drive an object of
 * their own name or one bound to them. Puppet notes the events it hears, so their order and number
 * can be compared.
 */
#include "AnimationTest.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Director.h"
#include "engine/assets/Resources.h"
#include "engine/ui/WidgetGroup.h"
#include "support/core/Failure.h"

namespace Engine {

// Puppet comes from a shared header but is registered in this one source file; the animator and
// tween tests, which also write it in markup, rely on that. Glass is registered too, as tracks
// reach into it by a path such as Eye.Shine.
REGISTER_TYPE(Puppet);
REGISTER_TYPE(Puppet::Glass);

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using ClipTest = AnimationTest;

TEST_F(ClipTest, AClipDrivesAnyDescribedFieldAndStopsOnItsLastKeys) {
    Headless.AddFiles({{"Moves.clip", R"(<Clips><Clip name="Wave">
        <Track field="Level" keys="0: 2; 1: 10" ease="InQuad"/>
        <Track field="Count" keys="0: 0; 1: 9"/>
        <Track field="Eye.Shine" keys="0.25: 1; 0.75: 0"/>
        <Track field="Tint.a" keys="0: 1; 1: 0"/>
        <Track target="Hand" field="Puppet.Tint" keys="0: #000000; 1: #FF0000"/>
        <Track target="Arm/Hand" field="Position" keys="0: 0; 1: 4 0 0" relative="true"/>
        <Track target="Arm" field="Active" keys="0: true; 0.75: false"/>
    </Clip></Clips>)"}});
    Stage("<ClipPlayer clip='Moves#Wave'/>");
    // Set before playing, because the relative track adds to the place it finds: halfway, 2 0 0 on
    // top of 0 1 0.
    Hand->SetLocalPosition({0, 1, 0});
    ClipPlayer& player = *Root->GetComponent<ClipPlayer>();

    ASSERT_TRUE(player.Play());
    EXPECT_EQ(Doll->Level, 2) << "the first keys show at once";
    Run(0.5);
    // InQuad squares the time: 2 + 8 * 0.5 * 0.5 = 4.
    EXPECT_EQ(Doll->Level, 4);
    // Halfway from 0 to 9 is 4.5, which an int field gets rounded, not cut to 4.
    EXPECT_EQ(Doll->Count, 5);
    EXPECT_EQ(Doll->Eye.Shine, 0.5f);
    EXPECT_EQ(Doll->Tint, Color::White.WithAlpha(0.5f));
    EXPECT_EQ(Hand->GetComponent<Puppet>()->Tint, (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(Hand->LocalPosition(), Vec3(2, 1, 0));
    EXPECT_TRUE(player.IsPlaying() && Hand->IsActiveInHierarchy());

    // Run rounds up to whole frames, here ten, or 0.625 seconds. That ends at 1.125, past the last
    // keys, and the values there stay. The Hand is inactive through Arm, whose key at 0.75
    // switched it off.
    Run(0.6);
    EXPECT_EQ(Doll->Level, 10);
    EXPECT_FALSE(player.IsPlaying() || Hand->IsActiveInHierarchy());
}

TEST_F(ClipTest, AClipFadesAndMovesWidgets) {
    Headless.AddFiles({{"In.clip", R"(<Clip><Track field="Alpha" keys="0: 0; 1: 1"/>
        <Track target="Frame" field="Offset.y" keys="0: -24; 1: 0" relative="true"/></Clip>)"}});
    const Handle<SceneObject> root = Headless.LoadMarkup(R"(<Panel alpha="1">
        <ClipPlayer clip="In" playOnEnable="true"/><Panel name="Frame" anchor="center" size="80" offset="5 2"/></Panel>)");
    // Played again on top of playOnEnable. The relative offset must still count from the authored
    // 2, giving 2 - 12 = -10; counted from a frame already moved by -24, it would end at -34.
    root->GetComponent<ClipPlayer>()->Play();
    Run(0.5);
    EXPECT_EQ(root->GetComponent<WidgetGroup>()->Alpha(), 0.5f);
    EXPECT_EQ(root->FindChild("Frame")->LocalPosition(), Vec3(5, -10, 0));
}

TEST_F(ClipTest, APlayerGivenAFreshClipEachTimeKeepsNoneOfTheEarlierOnes) {
    Stage("<ClipPlayer/>");
    ClipPlayer& player = *Root->GetComponent<ClipPlayer>();
    std::weak_ptr<AnimationClip> first;
    for (int time = 0; time < 3; ++time) {
        // Held by this scope alone apart from the player, so once a later clip takes the name
        // "Exit", a first clip still alive would mean that the player kept it.
        const auto clip = New<AnimationClip>();
        if (time == 0) first = clip.Pointer();
        player.AddClip(clip, "Exit");
        ASSERT_TRUE(player.PlayNamed("Exit"));
        Run(1);
    }
    EXPECT_TRUE(first.expired());
}

TEST_F(ClipTest, EachEventComesOnceALoopHoweverTheFramesFall) {
    Headless.AddFiles({{"Talk.clip", R"(<Clip loop="true" length="1">
        <Event time="1" method="Jump" argument="3"/><Event time="0" method="Knock"/>
        <Event time="0.5" method="Say" argument="so"/><Event time="0.5" method="Unheard"/>
    </Clip>)"}});
    Stage("<ClipPlayer clip='Talk'/>");
    ClipPlayer& player = *Root->GetComponent<ClipPlayer>();
    player.Play();
    // Steps of zero must not repeat an event, neither the one at 0 nor the one at 0.5. The last
    // step goes from 0.75 to 1.75, over the end of the loop, and so meets "jump 3" at 1, then
    // "knock" and "so" of the second round.
    for (const float seconds : {0.f, 0.5f, 0.f, 0.25f, 1.f}) player.Advance(seconds);
    EXPECT_THAT(Doll->Heard, ElementsAre("knock", "so", "jump 3", "knock", "so"));
}

TEST_F(ClipTest, BadTracksAreLoggedOnceAndAnEventMayDestroyThePlayer) {
    Headless.AddFiles({{"Odd.clip", R"(<Clip>
        <Track target="Tail" field="Scale" keys="0: 1"/><Track field="Label" keys="0: 1"/><Track field="Level.y" keys="0: 1"/>
        <Track field="Level" keys="0: 0; 1: 1"/><Event time="0.5" method="Vanish"/><Event time="0.5" method="Knock"/>
    </Clip>)"}});
    Stage("<ClipPlayer clip='Odd' playOnEnable='true'/>");
    // There is no object Tail, Label is a string, and a float has no y. Frames go on after the
    // first, yet each of these is logged once. Vanish then destroys the root while a second event
    // of the same moment is still waiting.
    Run(1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Tail"), HasSubstr("Label"), HasSubstr("Level")));
    EXPECT_FALSE(Root);
}

TEST_F(ClipTest, ABadFileNamesItsLine) {
    int count = 0;
    // The element type is deduced from the first entry, which is why that one spells out
    // std::tuple and the others can be plain braces. Each text has its mistake on the second line,
    // so a report that gave the line of the root element would fail.
    for (const auto& [extension, text, problem] : {
             std::tuple(".clip", "<Clip>\n<Track field='A' keys='1: 0; 0: 1'/></Clip>", "in order"),
             {".clip", "<Clip>\n<Track field='A' keys='0: 1' speed='2'/></Clip>", "speed"},
             {".clip", "<Clip>\n<Track field='A' keys='0: 1' ease='Wobbly'/></Clip>", "Wobbly"},
             {".animator", "<Animator><State name='A'>\n<To state='B'/></State></Animator>", "no state"},
             {".animator", "<Animator><State name='A'>\n<To state='A' when='Go'/></State></Animator>", "no parameter"},
             {".animator", "<Animator>\n<State name='A' behaviours='Puppet'/></Animator>", "behaviour"},
             {".timeline", "<Timeline><Output>\n<Play clip='Lost'/></Output></Timeline>", "Lost"},
         }) {
        // A name of its own for each case, as the file is looked up by name without its extension.
        const std::string name = "Bad" + std::to_string(++count);
        Headless.AddFiles({{name + extension, text}});
        EXPECT_THAT(Testing::FailureOf([&] { Resources::Require<Asset>(name); }),
                    testing::AllOf(HasSubstr(name + extension + ":2"), HasSubstr(problem)));
    }
}

class TimelineTest : public AnimationTest {
protected:
    // Arm finds its object by name, while Lead names none and has to be bound by the test. High
    // comes in at 2 and fades over Low until 3; its event at 0.5 falls at 2.5 on the timeline.
    TimelineTest() {
        Headless.AddFiles({{"Poses.clip", R"(<Clips><Clip name="Low"><Track field="Level" keys="0: 1"/></Clip>
                               <Clip name="High"><Track field="Level" keys="0: 3"/><Event time="0.5" method="Knock"/></Clip></Clips>)"},
                           {"Scene.timeline", R"(<Timeline clips="Poses">
                               <Output name="Arm"><Track field="Position.x" keys="0: 0; 4: 8"/><Active from="1" to="3"/></Output>
                               <Output name="Lead"><Play clip="Low"/><Play clip="High" at="2" fade="1"/></Output>
                           </Timeline>)"}});
        Stage("<Director timeline='Scene'/>");
        Stagehand = Root->GetComponent<Director>();
    }

    Handle<Director> Stagehand;
};

// Jumps back and forth, so each pose has to follow from the time alone. At 2.5 the fade is half
// done and Level is (1 + 3) / 2 = 2; at 1 the active span has just begun, its start included. That
// 2.5 is also the moment of High's event, which must stay silent here.
TEST_F(TimelineTest, ScrubsBothWaysWithoutEvents) {
    Stagehand->Bind("Lead", Root);
    for (const auto& [time, level, active] :
         {std::tuple(3.5f, 3.f, false), {2.5f, 2.f, true}, {0.5f, 1.f, false}, {1.f, 1.f, true}}) {
        Stagehand->SetTime(time);
        Stagehand->Evaluate();
        EXPECT_EQ(Hand->Position().x, time * 2);
        EXPECT_NEAR(Doll->Level, level, 1e-5) << time;
        EXPECT_EQ(Hand->IsActiveInHierarchy(), active) << time;
    }
    EXPECT_TRUE(Doll->Heard.empty());
}

TEST_F(TimelineTest, PlaysToItsEndOnWhateverIsBound) {
    EXPECT_THAT(Stagehand->StreamNames(), ElementsAre("Arm", "Lead"));
    Stagehand->Bind("Lead", Hand);
    Stagehand->Play();
    Run(1);
    // Bound anew while playing: the Hand keeps the 1 that Low gave it, and High with its event
    // goes to the root's puppet.
    Stagehand->Bind("Lead", Root);
    Run(4);
    EXPECT_FALSE(Stagehand->IsPlaying());
    EXPECT_EQ(Stagehand->Time(), 4);
    EXPECT_EQ(Doll->Level, 3);
    EXPECT_EQ(Hand->GetComponent<Puppet>()->Level, 1);
    EXPECT_THAT(Doll->Heard, ElementsAre("knock"));

    // Playing after the end starts over from 0.
    Stagehand->Play();
    Run(0.5);
    EXPECT_EQ(Stagehand->Time(), 0.5f);
}

}  // namespace
}  // namespace Engine
