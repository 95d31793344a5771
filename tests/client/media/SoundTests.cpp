/*
 * Plays sounds and music through the audio managers on a headless engine and judges them by the
 * recorded samples. A test hands the engine its audio configuration as files, starts something by
 * name and asks for the level at a point of the audio clock, which runs frames until that point is
 * recorded. The waves are steady and differ in level, so a sum such as 0.1 + 0.2 tells which of
 * them sound together. One fixture serves events with their limits, fades and parameters, the
 * other the joining of music parts on bar lines. Each test supplies its files before it first
 * calls a manager.
 */
#include <gmock/gmock.h>

#include "client/media/audio/AudioComponentManager.h"
#include "client/media/audio/AudioEventManager.h"
#include "client/media/audio/AudioManager.h"
#include "client/media/music/MusicManager.h"
#include "engine/audio/Audio.h"
#include "support/client/TestSounds.h"
#include "support/engine/HeadlessEngine.h"

namespace {

using namespace Kestrix::Sdk::Audio;
using namespace Kestrix::Sdk::Audio::Experimental;
using Engine::SceneObject;
using Testing::SteadyWave;

// The level must lie within 0.002, far less than the 0.05 of the quietest wave, so a missing or an
// extra sound shows.
#define EXPECT_LEVEL(heard, level) EXPECT_NEAR(heard, level, 0.002)

class RecordedTest : public Testing::EngineTest {
protected:
    // Positions in the recording are taken as times of the clock, so it has to start before a test
    // runs its first frame.
    RecordedTest() { Engine::Audio::StartRecording(); }

    /// The left channel at that time of the audio clock, running on to there if need be.
    float LevelAt(double time) {
        // Left and right samples alternate, so the left one of a frame has an even index: 0.25 s
        // is frame 12000 and index 24000.
        const auto position = 2 * static_cast<size_t>(time * 48000);
        // A time already recorded is answered from the buffer and runs no frame, so asking for an
        // earlier time does not move the game on.
        while (_heard.size() <= position) {
            Headless.RunFrame();
            std::ranges::copy(Engine::Audio::TakeRecording(), std::back_inserter(_heard));
        }
        return _heard[position];
    }
    // The time counts from the clock at the moment of the call, so successive calls add up: each
    // one starts where the frames of the last one ended.
    float LevelIn(double seconds) { return LevelAt(Engine::Audio::Clock() + seconds); }

private:
    std::vector<float> _heard;
};

class SoundTest : public RecordedTest {
protected:
    // The arguments go into the sound bank and the configuration as they are, so they must be
    // valid markup. The clips are 'short' (0.1 for 0.5 s), 'long' (0.2 for 3 s) and the tick (0.3
    // for 0.2 s). 'Later' gets a name here but no clip.
    void Author(const std::string& sounds, const std::string& settings = "") {
        Headless.AddFiles({
            {"short.wav", SteadyWave(0.1f, 0.5f)},
            {"long.wav", SteadyWave(0.2f, 3)},
            {"audio/events/UI/Tick.wav", SteadyWave(0.3f, 0.2f)},
            {"audio/events/Bank.asset", "<SoundBank><Sounds>" + sounds + "</Sounds></SoundBank>"},
            {"audio/events/Asked.asset", "<SoundBank><Sounds><S name='A'/><S name='Later'/></Sounds></SoundBank>"},
            {"Effects.asset", "<AudioMixerGroup Parameter='SFXVolume'/>"},
            {"Mixer.asset", "<AudioMixer Groups='Effects'/>"},
            {"AudioConfigurationData.asset",
             "<AudioConfigurationData AudioMixer='Mixer' DefaultAudioMixerGroup='Effects' " + settings + "/>"},
            {"RuntimeParameterHolder.asset",
             "<RuntimeParameterHolder><Parameters><P definitionID='Duck' value='0.5' seek='0.8'/></Parameters>"
             "</RuntimeParameterHolder>"},
        });
    }

    static AudioEventManager& Sounds() { return *AudioEventManager::Instance(); }
};

// The first entry has probability 0 and must stay silent, or 0.24 s would give 0.3. 'short' gives
// 0.1 until 0.5 s, and 'long' at half volume adds 0.1 from 0.25 s to 3.25 s. The event lasts as
// long as its longest layer, not its first.
TEST_F(SoundTest, LayersSoundTogetherAfterTheirDelaysAndThenTheEventEnds) {
    Author(
        "<S name='A' clip='long' probability='0'/><S name='A' clip='short'/>"
        "<S name='A' clip='long' volume='0.5' delay='0.25'/>");
    Sounds().PlayEvent("A");
    EXPECT_LEVEL(LevelAt(0.24), 0.1);
    EXPECT_LEVEL(LevelAt(0.26), 0.2);
    EXPECT_LEVEL(LevelAt(0.52), 0.1);
    EXPECT_TRUE(Sounds().IsEventPlaying("A"));
    EXPECT_LEVEL(LevelAt(3.4), 0);
    EXPECT_FALSE(Sounds().IsEventPlaying("A"));
}

// 'Later' has no clip and 'Unheard' is named nowhere, so neither may leave a playing event behind.
// The tick is found by its path below the events folder and gives 0.3 * 0.5 = 0.15.
TEST_F(SoundTest, AClipInTheFolderIsAnEventAndASoundWithoutOneIsSilent) {
    Author("<S name='UI/Tick' volume='0.5'/>");
    for (const char* name : {"Later", "Unheard", "UI/Tick"}) Sounds().PlayEvent(name);
    EXPECT_EQ(Sounds().PlayingEvents().Count(), 1);
    EXPECT_LEVEL(LevelAt(0.1), 0.15);
}

TEST_F(SoundTest, StartsAreLimitedInNumberAndInRate) {
    Author("<S name='A' clip='short'/><S name='B' clip='long' minimumDelay='1'/>");
    for (int i = 0; i < 5; ++i) Sounds().PlayEvent("A");
    // Five starts give three times 0.1, so without a maximumInstance of its own a sound gets three
    // instances.
    EXPECT_LEVEL(LevelAt(0.3), 0.3);
    // The clock counts from 0, so a sound that has never started waits for its minimum delay too.
    LevelAt(0.6);
    Sounds().PlayEvent("B");
    EXPECT_LEVEL(LevelIn(0.1), 0);
    // The start at 1.2 s counts, the one at 1.8 s comes only 0.6 s later and is refused, and the
    // one at 2.4 s counts again. Two long clips make 0.4. A refused start must not begin the wait
    // anew, or the one at 2.4 s would fail too.
    for (const double time : {1.2, 1.8, 2.4}) {
        LevelAt(time);
        Sounds().PlayEvent("B");
    }
    EXPECT_LEVEL(LevelIn(0.1), 0.4);
}

TEST_F(SoundTest, AFadingSoundIsLeftWhereItStartedUntilTheFadeIsOver) {
    Author("<S name='A' clip='long' fadeIn='1'/>");
    const auto speaker = SceneObject::Create("Speaker");
    Sounds().PlayEvent("A", speaker);
    Headless.RunFor(0.1);
    // An assertion that ends the test, because the next line takes the first element and would
    // read past an empty list.
    ASSERT_EQ(Sounds().PlayingEvents().Count(), 1);
    const SceneObject& source = Sounds().PlayingEvents()[0]->PlayingComponents[0]->Source->Owner();
    // The speaker moves about 0.1 s into the fade of 1 s. The source is still at the origin after
    // 0.6 s and has caught up after 1.6 s.
    speaker->SetPosition({5, 0, 0});
    Headless.RunFor(0.5);
    EXPECT_EQ(source.Position(), Engine::Vec3(0));
    Headless.RunFor(1);
    EXPECT_EQ(source.Position(), Engine::Vec3(5, 0, 0));
}

TEST_F(SoundTest, FadesInAndOutAlsoWithoutAnEventOrHalfWay) {
    Author("<S name='A' clip='long' loop='true' fadeIn='1' fadeOut='1'/><S name='B' clip='long' fadeIn='1'/>");
    Sounds().PlayEvent("A");
    // Half of the fade to 0.2 gives 0.1. The level is still moving here, hence the wider
    // tolerance.
    EXPECT_NEAR(LevelAt(0.5), 0.1, 0.015);
    Sounds().StopEvent("A", true);
    // The fade out goes on from the half volume reached so far and at the full rate of 1 per
    // second: 0.1 falls to 0.05 in 0.25 s and is gone after 0.5 s. Starting again from full volume
    // would give 0.15 here.
    EXPECT_NEAR(LevelIn(0.25), 0.05, 0.02);
    EXPECT_LEVEL(LevelIn(0.4), 0);
    EXPECT_FALSE(Sounds().IsEventPlaying("A"));

    // Played as a component, without an event around it, the sound must still get its fade and
    // reach its full 0.2.
    AudioComponentManager::Instance()->PlayComponent("B");
    EXPECT_LEVEL(LevelIn(1.2), 0.2);
}

TEST_F(SoundTest, AStolenSourceBelongsToItsNewSoundAlone) {
    // With a pool of one source, B can only sound by taking the source on which A is still fading
    // out.
    Author("<S name='A' clip='short' volume='0.1' fadeOut='0.3'/><S name='B' clip='long'/>",
           "OneShotAudioSourcePoolSize='1'");
    Sounds().PlayEvent("A");
    Sounds().StopEvent("A", true);
    Sounds().PlayEvent("B");
    EXPECT_FALSE(Sounds().IsEventPlaying("A"));
    // If the fade of A still worked on the source, B would be silent from about 0.3 s on. Both
    // readings at the full 0.2 rule that out.
    EXPECT_LEVEL(LevelAt(0.2), 0.2);
    EXPECT_LEVEL(LevelAt(1), 0.2);
    EXPECT_TRUE(Sounds().IsEventPlaying("B"));
}

TEST_F(SoundTest, ARandomisedLoopComesAgainAfterItsPauseUntilStopped) {
    Author(
        "<S name='A' clips='short short' loop='true' randomizeLoops='true' delayBetweenLoopsMin='1'"
        " delayBetweenLoopsMax='1' fadeOut='0'/>");
    Sounds().PlayEvent("A");
    // The clip plays for 0.5 s and pauses for 1 s, so rounds begin at 0, 1.5 and 3 s. At 1 s there
    // is silence, yet the event has to count as playing.
    EXPECT_LEVEL(LevelAt(1), 0);
    EXPECT_TRUE(Sounds().IsEventPlaying("A"));
    EXPECT_LEVEL(LevelAt(1.8), 0.1);
    Sounds().StopEvent("A", false);
    EXPECT_FALSE(Sounds().IsEventPlaying("A"));
    // Without the stop the third round would sound from 3 to 3.5 s.
    EXPECT_LEVEL(LevelAt(3.3), 0);
}

TEST_F(SoundTest, StoppingByNameChoosesByTarget) {
    // The limit is raised to 9, since the usual one would refuse the fourth start.
    Author("<S name='A' clip='short' loop='true' maximumInstance='9'/>");
    const auto left = SceneObject::Create("Left"), right = SceneObject::Create("Right");
    for (const auto& target : {left, right, {}, {}}) Sounds().PlayEvent("A", target);
    // A stop without a target takes events without one. Were it to take the oldest instead, the
    // events of left and right would go first and one without a target would be left over.
    Sounds().StopEvent("A", false);
    Sounds().StopEvent("A", false);
    Sounds().StopEvent("A", left.Get());
    Headless.RunFor(0.3);
    ASSERT_EQ(Sounds().PlayingEvents().Count(), 1);
    EXPECT_EQ(Sounds().PlayingEvents()[0]->Target, right);
}

TEST_F(SoundTest, ParametersAndTheMixerChangeTheLevel) {
    Author("<S name='A' clip='long' loop='true'/>");
    Sounds().PlayEvent("A");
    LevelAt(0.1);
    Sounds().ApplyParameter("A", "Duck", false);
    // The parameter halves the level from 0.2 to 0.1, but gradually, so after 0.3 s it has to be
    // on its way and not yet there.
    EXPECT_THAT(LevelIn(0.3), testing::AllOf(testing::Gt(0.11), testing::Lt(0.19)));
    EXPECT_LEVEL(LevelIn(1), 0.1);
    // The parameter is applied once but ended twice. The second end must do nothing, and the level
    // returns to exactly 0.2.
    for (int i = 0; i < 2; ++i) Sounds().ApplyParameter("A", "Duck", true);
    EXPECT_LEVEL(LevelIn(1), 0.2);

    // SFXVolume is the parameter of the group Effects, which the configuration makes the default,
    // so muting it silences a sound that names no group.
    AudioManager::Instance()->SetMute("SFXVolume", true);
    EXPECT_LEVEL(LevelIn(0.1), 0);
    AudioManager::Instance()->SetMute("SFXVolume", false);
    EXPECT_LEVEL(LevelIn(0.1), 0.2);
    EXPECT_THROW(AudioManager::Instance()->TransitionToSnapshot("None", 1), InvalidOperationException);
}

TEST_F(SoundTest, AParameterAppliedTwiceStepsItsValueTwiceAPass) {
    Author("<S name='A' clip='long' loop='true'/>");
    Sounds().PlayEvent("A");
    Headless.RunFrames(2);
    // Both are applied before the next pass, so they work on the value together and their targets
    // multiply: 0.5 * 0.5 = 0.25.
    for (int i = 0; i < 2; ++i) Sounds().ApplyParameter("A", "Duck", false);
    const AudioEvent& event = *Sounds().PlayingEvents().front();
    // From 1 to 0.25 takes five passes of 50 ms at two steps each, and ten at one.
    Headless.RunFor(0.35);
    EXPECT_FLOAT_EQ(event.Volume.Current, 0.25f);
    // A parameter that has reached its target leaves the active list.
    EXPECT_THAT(event.ActiveParameters, testing::IsEmpty());
}

TEST_F(SoundTest, OfTwoEntriesWithOneKeyTheFirstCountsAndTheOtherIsReportedOnce) {
    // Each holder has one key twice with different content, so the level tells which entry was
    // used. The warning about Duck can come from this holder alone, as the one in Author lists
    // Duck once.
    Headless.AddFiles({
        {"AudioComponentHolder.asset",
         "<AudioComponentHolder><Components><C guidHash='-7' clip='long'/><C guidHash='-7' clip='short'/>"
         "</Components></AudioComponentHolder>"},
        {"AudioEventHolder.asset",
         "<AudioEventHolder><Events><E definitionID='Twice'><Components><R guidHash='-7'/></Components></E>"
         "<E definitionID='Twice'/></Events></AudioEventHolder>"},
        {"RuntimeParameterHolder.asset",
         "<RuntimeParameterHolder><Parameters><P definitionID='Duck' value='0.5'/><P definitionID='Duck' value='2'/>"
         "</Parameters></RuntimeParameterHolder>"},
    });
    Author("");
    for (int i = 0; i < 2; ++i) Sounds().PlayEvent("Twice");
    // Two events with the first clip give 2 * 0.2. The second component would give 0.2 in all, and
    // the second, empty event silence.
    EXPECT_LEVEL(LevelAt(0.1), 0.4);
    Sounds().ApplyParameter("Twice", "Duck", false);
    // The parameter reaches one of the two events: 0.1 + 0.2 = 0.3. With the duplicate value of 2
    // the level would rise instead.
    EXPECT_LEVEL(LevelIn(0.5), 0.3);
    Sounds().ApplyParameter("Twice", "Duck", true);
    EXPECT_LEVEL(LevelIn(0.5), 0.4);

    const auto warnings = Logged.Entries.Where([](const auto& entry) { return entry.Type == LogType::Warning; });
    EXPECT_THAT(warnings.Select(&Console::Entry::Message),
                testing::UnorderedElementsAre(
                    "AudioEventDatabase has duplicate event names! Duplicates of Twice are excluded from runtime "
                    "dictionary.",
                    "AudioComponentDatabase has duplicate GUIDs. Duplicates of -7 are excluded from runtime "
                    "dictionary.",
                    "RuntimeParameterHolder has duplicate parameter names! Duplicates of Duck are excluded from "
                    "runtime dictionary."));
}

TEST_F(SoundTest, SamplesAreFreedWithTheLastSourceThatPlaysThem) {
    Author("<S name='A' clip='short' dynamicUnload='true'/>");
    const auto clip = Engine::Resources::Require<Engine::AudioClip>("short");
    Sounds().PlayEvent("A");
    // This one starts 0.3 s late and plays until 0.8 s. At 0.7 s the first is over but the samples
    // are still needed, and by 1 s nobody uses them.
    Sounds().PlayEvent("A", 0.3f, nullptr);
    LevelAt(0.7);
    EXPECT_TRUE(clip->IsAudioDataLoaded());
    LevelAt(1);
    EXPECT_FALSE(clip->IsAudioDataLoaded());
}

/// At 120 beats a minute a bar takes 2 s, and a track that is started at 0 has its bar lines at 2.5 + 2k.
class MusicTest : public RecordedTest {
protected:
    // The settings become attributes of the track and moreParts further entries in its list. The
    // waves are as long as their bars, 2 s for one and 6 s for three, so parts that join properly
    // leave neither a gap nor an overlap.
    void Start(const std::string& settings = "", const std::string& moreParts = "") {
        const std::string parts = R"(<Parts>
            <P clip='intro' tempo='120' activeBars='1' partIntensity='Start'/>
            <P clip='low' tempo='120' activeBars='3' partIntensity='Low'/>
            <P clip='high' tempo='120' activeBars='3' partIntensity='High'/>)" +
                                  moreParts + "</Parts>";
        Headless.AddFiles(
            {{"intro.wav", SteadyWave(0.1f, 2)},
             {"low.wav", SteadyWave(0.2f, 6)},
             {"high.wav", SteadyWave(0.4f, 6)},
             {"fill.wav", SteadyWave(0.05f, 2)},
             {"MusicTrackHolder.asset", "<MusicTrackHolder><Tracks><T name='Theme' " + settings + ">" + parts +
                                            "</T><T name='Empty'/></Tracks></MusicTrackHolder>"}});
        Music().StartTrack("Theme", false, false);
    }

    // Looks 10 ms to either side of the line, so a change that comes early or late by more than
    // that fails. The line is printed with a failure, as callers check many in a loop.
    void ExpectChange(double barLine, float before, float after) {
        EXPECT_LEVEL(LevelAt(barLine - 0.01), before) << barLine;
        EXPECT_LEVEL(LevelAt(barLine + 0.01), after) << barLine;
    }

    static MusicManager& Music() { return *MusicManager::Instance(); }
};

TEST_F(MusicTest, PartsJoinOnTheirBarsAndOneMayFollowItselfForEver) {
    Start();
    ExpectChange(2.5, 0, 0.1f);
    ExpectChange(4.5, 0.1f, 0.2f);
    // The intro takes 2.5 to 4.5 s and the low part 4.5 to 10.5 s, which then follows itself every
    // 6 s. A gap would read 0 at the line and an overlap 0.4.
    for (double line = 10.5; line < 50; line += 6) {
        ExpectChange(line, 0.2f, 0.2f);
        EXPECT_LEVEL(LevelAt(line + 1), 0.2);
    }
}

TEST_F(MusicTest, AnOrdinaryChangeWaitsForThePartAndARapidOneForTheBar) {
    Start();
    LevelAt(5);
    Music().SetIntensity(PartIntensity::High, false);
    // The change was asked for at 5 s, but the low part runs on to its end at 10.5 s.
    ExpectChange(10.5, 0.2f, 0.4f);

    Music().SetIntensity(PartIntensity::Low, true);
    // The high part would last until 16.5 s, so the change falls on a bar line within it. Just
    // after the line both parts sound, 0.4 + 0.2, and by 14.8 s the high one is gone.
    ExpectChange(14.5, 0.4f, 0.6f);
    EXPECT_LEVEL(LevelAt(14.8), 0.2);
}

TEST_F(MusicTest, ATransitionLiesOverTheLastBarAndASingleIntensityStays) {
    Start("singleIntensity='true'", "<P clip='fill' activeBars='1' partType='Transition' partIntensity='Low'/>");
    Music().SetIntensity(PartIntensity::High, true);
    // The low part lasts from 4.5 to 10.5 s and then repeats, so its last bars begin at 8.5 and
    // 14.5 s. The fill adds 0.05 there and ends with the part. The high intensity asked for above
    // is not heard.
    for (const double lastBar : {8.5, 14.5}) {
        ExpectChange(lastBar, 0.2f, 0.25f);
        ExpectChange(lastBar + 2, 0.25f, 0.2f);
    }
}

TEST_F(MusicTest, APartNeedNotFollowItself) {
    Start("allowConsequtivePlays='false'", "<P clip='high' tempo='120' activeBars='3' partIntensity='Low'/>");
    // Two parts of the same intensity, 0.2 and 0.4, have to alternate, so readings 6 s apart add
    // up to 0.6 whichever comes first. A repeat would give 0.4 or 0.8. The order in which the two
    // calls run does not matter, since a past time is read from the recording.
    for (double time = 5; time < 30; time += 6) EXPECT_LEVEL(LevelAt(time) + LevelAt(time + 6), 0.6);
}

TEST_F(MusicTest, ATrackThatIsStoppedWhileFadingInStillEnds) {
    Start("initialFadeIn='6' initialFadeOut='6'");
    // The fade counts from the start of the track and not from its first bar line: 3 of 6 s give
    // half of 0.1.
    EXPECT_NEAR(LevelAt(3), 0.05, 0.003);
    const Handle<MusicTrack> track = Music().PlayingTracks()[0];
    // Neither the track that is already playing nor an unknown name may replace or stop what
    // plays.
    Music().StartTrack("Theme", true, true);
    Music().StartTrack("Unheard", false, false);
    EXPECT_THAT(Music().PlayingTracks(), testing::ElementsAre(track));

    // A track without parts still takes over from the old one, whose fade out of 6 s begins at
    // about 3 s and is over by 9.3 s. The handle turns empty once the old track is gone.
    Music().StartTrack("Empty", true, true);
    EXPECT_LEVEL(LevelAt(9.3), 0);
    EXPECT_FALSE(track);
}

}  // namespace
