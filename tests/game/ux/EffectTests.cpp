/*
 * Drives text counts, fill bars, typewriter text, chat links, joined routines, scene lights and
 * cameras through a simulated scene and checks what ends up on screen. A test loads markup, looks
 * components up by the names given there, then steps the clock with RunFor, RunFrame or RunFrames
 * and reads labels, sizes or shader globals. Timed expectations are cumulative, so changing one
 * wait shifts each later check in that test. Some checks deliberately follow a call with no frame
 * between, which makes the immediate effect part of what is tested. The light tests read shader
 * globals, which reflect all the active settings together rather than one component.
 */
#include "client/media/audio/AudioEventManager.h"
#include "core/ScopeExit.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/ux/animation/Join.h"
#include "game/ux/effects/CountEffects.h"
#include "game/ux/effects/TextTypeWriterEffect.h"
#include "game/ux/effects/ValueBar.h"
#include "game/ux/look/SceneSettings.h"
#include "support/engine/UiTest.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Velmora;

using WidgetEffectTest = UiTest;

TEST_F(WidgetEffectTest, ACountEndsOnItsValueHoweverItIsCutShort) {
    // The curve stops at 0.5, so following it to its last key would leave a count to 150 at 75.
    // Expecting 150 proves that the end value is written for itself and not read off the curve.
    Headless.LoadMarkup(
        R"(<Canvas><Label name="Sum"><TextNumberAnimationEffect label="#." animationCurve="0 0; 1 0.5"/></Label></Canvas>)");
    const auto count = Ui.Get<TextNumberAnimationEffect>("Sum");
    const auto label = Ui.Get<Label>("Sum");

    label->SetText("40/200");
    count->DelayToStart = 0.3f;
    // The number takes the place of "xxx" and the rest of the pattern stays, so 150 reads
    // "150/200". With the delay of 0.3, the check after 0.2 + 0.6 seconds falls 0.5 seconds into
    // the count.
    count->Animate(0, 150, "xxx/200");
    Headless.RunFor(0.2);
    EXPECT_EQ(label->Text(), "40/200") << "a number is left as it is until the count begins";
    Headless.RunFor(0.6);
    EXPECT_THAT(label->Text(), ::testing::MatchesRegex("[34][0-9]/200"));
    Headless.RunFor(0.7);
    EXPECT_EQ(label->Text(), "150/200");

    count->DelayToStart = 0;
    count->Animate(0, 80);
    // No frame runs before the next check, so switching the object off must itself write the end
    // value; a routine that merely stopped would leave the old text.
    label->Owner().SetActive(false);
    EXPECT_EQ(label->Text(), "80");

    label->Owner().SetActive(true);
    count->AnimationLength = 0;
    count->Animate(0, 9);
    Headless.RunFrames(2);
    EXPECT_EQ(label->Text(), "9");
}

TEST_F(WidgetEffectTest, AValueBarRefillsAtEachWholeNumber) {
    Headless.LoadMarkup(R"(<Canvas><Use template="widgets/ValueBar" name="Bar"/></Canvas>)");
    const auto bar = Ui.Get<ValueBar>("Bar");
    std::string events;
    List<float> fillsAtRefill;
    bar->OnBarRefill.Add([&](ValueBar&) {
        // The trailing space here and its absence after "stop" let one string comparison check the
        // number of events and their order together.
        events += "refill ";
        fillsAtRefill.Add(Ui.Get<SlicedFillBar>("Bar")->FillAmount());
    });
    bar->OnAnimationStop.Add([&](ValueBar&) { events += "stop"; });

    // Going from 0.6 to 2.3 passes 1 and 2, hence two refills, and what remains after the second
    // is 0.3.
    bar->SetupValueAnimationSpeed(0.6f, 2.3f, 2);
    Headless.RunFor(1.5);
    EXPECT_EQ(events, "refill refill stop");
    // A refill is told before the bar is emptied for the next unit.
    EXPECT_TRUE(fillsAtRefill.All([](float fill) { return fill > 0.9f; })) << fillsAtRefill.Count();
    EXPECT_NEAR(Ui.Get<SlicedFillBar>("Bar")->FillAmount(), 0.3, 1e-4);
    // A whole number must show a full bar. Taking only the fraction, as 2.3 leaves 0.3, would show
    // 1 as empty.
    bar->SetupValue(1);
    Headless.RunFrames(2);
    EXPECT_EQ(Ui.Get<SlicedFillBar>("Bar")->FillAmount(), 1);
}

TEST_F(WidgetEffectTest, ASlicedFillNarrowsFromTheRightOnceItHasItsSize) {
    // Inside the bar's padding of 4 the fill is 192 by 28.
    Headless.LoadMarkup(
        R"(<Canvas><Use template="widgets/ValueBar" name="Bar" anchor="center" width="200"/></Canvas>)");
    const auto fill = Ui.Get<SlicedFillBar>("Bar");
    const auto& image = Ui.Get<Image>("Bar/Fill")->GetWidget();
    // A quarter of the full 192 is 48. The full width has to be remembered from then on: were it
    // read again from the narrowed image, the later amounts would shrink with each step.
    fill->SetFillAmount(0.25f);
    Headless.RunFrame();
    EXPECT_EQ(image.Size(), Vec2(48, 28))
        << "an amount set before the bar knows its full width is applied at the end of its first frame";
    EXPECT_EQ(Ui.Get<Image>("Bar/Fill")->FillAmount(), 1) << "the image is narrowed, not clipped";
    const float left = image.WorldCorners()[0].x;

    struct Case {
        float Amount;
        float Width;
    };
    // An amount of 1.5 gives 288, so the fill itself sets no upper limit. Starting from 0 also
    // shows that an empty bar can grow back.
    for (const auto [amount, width] : {Case{0, 0}, Case{1, 192}, Case{0.5f, 96}, Case{1.5f, 288}}) {
        fill->SetFillAmount(amount);
        Headless.RunFrame();
        EXPECT_EQ(image.Size(), Vec2(width, 28)) << amount;
        EXPECT_EQ(image.WorldCorners()[0].x, left) << amount;
        EXPECT_EQ(fill->FillAmount(), amount);
    }

    // The limit belongs to the value bar: 2.5 gives 192, neither the 480 of an unlimited fill nor
    // the 96 of its fraction.
    Ui.Get<ValueBar>("Bar")->SetupValue(2.5f);
    Headless.RunFrame();
    EXPECT_EQ(image.Size(), Vec2(192, 28)) << "a value bar shows no more than one whole bar";
}

TEST_F(WidgetEffectTest, ASkippedTypewriterStillCallsBackOnce) {
    Headless.LoadMarkup(
        R"(<Canvas><Label name="Note" text="Ten signs."><TextTypeWriterEffect numberCharactersPerBatch="3" pauseBetweenCharacters="0.2"/></Label></Canvas>)");
    int endings = 0;
    Ui.Get<TextTypeWriterEffect>("Note")->StartEffect(true, [&] { ++endings; });
    // Three signs show at once and three more after 0.2 seconds, which makes six of the ten at
    // 0.3.
    Headless.RunFor(0.3);
    EXPECT_EQ(Ui.Get<Label>("Note")->VisibleCharacters(), 6);
    Ui.Get<TextTypeWriterEffect>("Note")->SkipEffect();
    EXPECT_EQ(Ui.Get<Label>("Note")->VisibleCharacters(), 10);
    // Runs past the moment when the typing would have ended unskipped, so that a second callback
    // from it would be counted.
    Headless.RunFor(1);
    EXPECT_EQ(endings, 1);
}

TEST_F(WidgetEffectTest, EachStartOfTheTypingStartsItsLoop) {
    Headless.LoadMarkup(
        R"(<Canvas><Label name="Note" text="Ten signs."><TextTypeWriterEffect numberCharactersPerBatch="1" pauseBetweenCharacters="0.2"/></Label></Canvas>)");
    const auto sounds = Kestrix::Sdk::Audio::AudioEventManager::Instance();
    const auto loops = [&] {
        return sounds->PlayingEvents().Count(
            [](const auto& event) { return event->DefinitionID == "SFX_GeneralFX_CaseFileFlow_DataScrollLoop"; });
    };
    const auto typewriter = Ui.Get<TextTypeWriterEffect>("Note");
    typewriter->StartEffect(true);
    Headless.RunFor(0.3);
    // One sign per 0.2 seconds leaves most of the text untyped here, so this start interrupts the
    // first. Both loops are expected to be playing afterwards, with the flag given as true and as
    // false.
    typewriter->StartEffect(false);
    Headless.RunFrame();
    EXPECT_EQ(loops(), 2);
}

TEST_F(WidgetEffectTest, AChatLinkOpensOnlyWebAddresses) {
    Headless.LoadMarkup(R"(<Canvas><Label name="Line" anchor="center" rich="true" with="RichTextLinker"/></Canvas>)");
    List<std::string> opened;
    Application::OverrideUrlOpener([&](const std::string& url) { opened.Add(url); });
    // The opener is set for the whole application, so it must be put back even when the test
    // leaves early; the recorder holds a reference to a local list.
    const ScopeExit restore([] { Application::OverrideUrlOpener({}); });

    // Refused in turn are two other schemes behind the right prefix, another prefix, and a prefix
    // with no address. The last link has an underscore of its own, so the prefix must be cut at
    // the first one only.
    for (const char* link : {"WEB_file:///etc/passwd", "WEB_mailto:a@example.com", "Character_0011", "WEB",
                             "WEB_https://example.com/a_b"}) {
        Ui.Get<Label>("Line")->SetText(Format(R"(<link="{0}">followed</link>)", link));
        Headless.RunFrame();
        Ui.Tap("Line");
    }
    EXPECT_THAT(opened, ::testing::ElementsAre("https://example.com/a_b"));
}

TEST_F(WidgetEffectTest, AJoinEndsAfterItsLongestTaskOrWhenItsTasksAreStopped) {
    Headless.LoadMarkup(R"(<Canvas><Label name="Owner"/><Label name="Tasks"/></Canvas>)");
    const auto owner = Ui.Get<Label>("Owner");
    // The lambda captures nothing and takes its seconds by value, so the suspended routine keeps
    // its own copy and depends on nothing from the call.
    const auto wait = [](float seconds) -> Routine { co_await Seconds(seconds); };
    const RoutineHandle join = owner->StartRoutine(Join::WaitAll(owner, wait(0.6f), wait(0.2f)));
    Headless.RunFor(0.5);
    EXPECT_TRUE(join.IsRunning());
    Headless.RunFor(0.25);
    EXPECT_FALSE(join.IsRunning());

    const auto tasks = Ui.Get<Label>("Tasks");
    // Here the tasks run on another object than the join. Switching that object off ends the 5
    // second wait unfinished, and the join must notice this rather than wait forever on its still
    // active owner.
    const RoutineHandle stopped = owner->StartRoutine(Join::WaitAll(tasks, wait(5)));
    Headless.RunFor(0.2);
    tasks->Owner().SetActive(false);
    Headless.RunFrames(2);
    EXPECT_FALSE(stopped.IsRunning());
}

using SceneLookTest = UiTest;

TEST_F(SceneLookTest, TheLastLightsToGoLeaveTheFiguresToTheScenesLight) {
    const auto stage = Headless.LoadMarkup(
        R"(<Object><SceneShaderSettings characterProbeLightMasterIntensity="2" characterDirectionalLightA.color="#8C806B"/></Object>)");
    EXPECT_EQ(ShaderGlobals().GetFloat("_CharacterProbeLightMasterIntensity"), 2);
    stage->SetActive(false);
    // Read without a frame between, so the reset happens while the object is being switched off.
    EXPECT_EQ(ShaderGlobals().GetFloat("_CharacterProbeLightMasterIntensity"), 1);
    EXPECT_EQ(ShaderGlobals().GetColor("_CharacterDirectionalLightAColor"), Color::Clear);
}

TEST_F(SceneLookTest, LightsStackAndOverridesGiveWay) {
    Headless.LoadMarkup(R"(
        <Object name="Street"><SceneShaderSettings characterProbeLightMasterIntensity="1"/>
          <Object name="Stage"><SceneShaderSettings characterProbeLightMasterIntensity="2"/></Object>
          <Object name="Wide" active="false"><SceneShaderSettingsCameraOverride targetSettings="#.." characterProbeLightMasterIntensity="3"/></Object>
          <Object name="Close" active="false"><SceneShaderSettingsCameraOverride targetSettings="#.." characterProbeLightMasterIntensity="4"/></Object>
        </Object>)");
    const auto street = Scenes::FindObject("Street");
    // Each step builds on the one before. Wide changes Street, but Stage lies above it, so 2 stays
    // until Stage goes and 3 appears. Close, the later override, gives 4 and hands back to Wide's
    // 3. When Wide goes too, its 3 stays in force and Street's own 1 does not return.
    const std::tuple<const char*, bool, float> steps[] = {
        {"Wide", true, 2},   {"Stage", false, 3}, {"Close", true, 4},
        {"Close", false, 3}, {"Wide", false, 3},  {"Stage", true, 2},
    };
    for (const auto& [name, active, intensity] : steps) {
        street->FindChild(name)->SetActive(active);
        EXPECT_EQ(ShaderGlobals().GetFloat("_CharacterProbeLightMasterIntensity"), intensity) << name << active;
    }

    // The lights in force before come back when those above them go, though they are disabled themselves.
    const auto pair = Headless.LoadMarkup(R"(
        <Object><Object name="Day"><SceneShaderSettings characterProbeLightMasterIntensity="5"/></Object>
          <Object name="Dusk"><SceneShaderSettings characterProbeLightMasterIntensity="6"/></Object></Object>)");
    pair->FindChild("Day")->SetActive(false);
    EXPECT_EQ(ShaderGlobals().GetFloat("_CharacterProbeLightMasterIntensity"), 6);
    // Stage is still active with 2 from the steps above, yet the disabled Day's 5 is what returns.
    pair->FindChild("Dusk")->SetActive(false);
    EXPECT_EQ(ShaderGlobals().GetFloat("_CharacterProbeLightMasterIntensity"), 5);

    const List<Shared<Texture>> maps{New<Texture>(), New<Texture>()};
    ApplyLightmaps(maps, maps);
    // Applying the same maps twice must replace the list; appending would give 4.
    ApplyLightmaps(maps, maps);
    EXPECT_EQ(RenderSettings::Current().Lightmaps.Count(), 2);
}

TEST_F(SceneLookTest, CamerasFitTheScreenAndBillboardsStayUpright) {
    Screen::SetSize({1024, 768});
    Headless.LoadMarkup(R"(
        <Object name="Set">
          <Object name="Eye" tag="MainCamera" rotation="45 30 0"><Camera/><CameraScaleAdjuster camera="#." scaler="#Page" referenceFov="40"/></Object>
          <Object name="Stage"><Camera fieldOfView="90"/><CameraScaler camera="#."/></Object>
          <Object name="Sign" with="RotateToFaceCamera"/>
          <Canvas name="Page"/>
        </Object>)");
    Headless.RunFrame();
    const auto stage = Scenes::FindObject("Stage")->GetComponent<Camera>();
    // The angle itself is scaled: 16:9 is 4/3 times as wide as this 4:3 screen, and 40 * 4/3 =
    // 53.33. Scaling the tangent of the half angle would give about 51.8.
    EXPECT_NEAR(Camera::Main()->FieldOfView, 53.33, 0.01);
    // At 90 degrees the tangent of the half angle is 1, so this entry is one over the aspect. It
    // comes to about 0.511, where the plain 4:3 screen would give 0.75.
    EXPECT_NEAR(stage->Projection()[0][0], 0.90909 / 1.77867, 1e-4);
    // The sign takes the camera's turn of 30 degrees and leaves out its tilt of 45, which is what
    // keeps it upright.
    EXPECT_LT(Angle(Scenes::FindObject("Sign")->Rotation(), Euler(0, 30, 0)), 0.1);

    Screen::SetSize({2000, 1000});
    Headless.RunFrame();
    // Negative because the viewport starts beyond the left edge of this wider screen; the new size
    // is picked up within one frame.
    EXPECT_NEAR(stage->Viewport.X, -0.0157, 1e-4);
}

}  // namespace

}  // namespace Testing
