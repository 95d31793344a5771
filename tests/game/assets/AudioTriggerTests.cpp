/*
 * Checks how sounds and music are triggered from markup, and which listener is enabled. The
 * fixture supplies one sound and two music tracks, and Sounding lists the targets of the playing
 * events. Sounding also moves time on by 0.3 seconds, so each call is a step in the test and not a
 * mere look. Repeated calls are how the tests wait out a delay.
 */
#include <gmock/gmock.h>

#include "client/media/audio/AudioEventManager.h"
#include "client/media/music/MusicManager.h"
#include "engine/assets/markup/Loading.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/controls/Button.h"
#include "game/assets/AudioTriggers.h"
#include "support/client/TestSounds.h"
#include "support/engine/HeadlessEngine.h"

namespace {

using namespace Engine;
using namespace testing;
using Kestrix::Sdk::Audio::AudioEventManager;
using Kestrix::Sdk::Audio::Experimental::MusicManager;

class AudioTriggerTest : public Testing::EngineTest {
protected:
    AudioTriggerTest() {
        Headless.AddFiles({{"audio/events/Street/Hum.wav", Testing::SteadyWave(0.1f, 5)},
                           {"MusicTrackHolder.asset",
                            "<MusicTrackHolder><Tracks><T name='Day'/><T name='Night'/></Tracks></MusicTrackHolder>"}});
    }

    /// The target of each playing event, a moment from now.
    List<std::string> Sounding() {
        Headless.RunFor(0.3);
        // An event without a target is listed as "nowhere", which is how the button's click shows
        // up.
        return AudioEventManager::Instance()->PlayingEvents().Select(
            [](const auto& event) { return event->Target ? event->Target->Name() : "nowhere"; });
    }
};

TEST_F(AudioTriggerTest, AnObjectSoundsWhileItIsActiveAndAButtonWhenClicked) {
    const auto root = Headless.LoadMarkup(R"(<Object>
        <Object name="Lamp"><PlayAudioEvent audioEventName="Street/Hum" playPositional="true" delay="0.5"/></Object>
        <Object name="Tram"><PlayAudioEvent audioEventName="Street/Hum" playPositional="true"/></Object>
        <Button name="Bell" clickSound="Street/Hum"/>
    </Object>)");
    // Lamp's delay of 0.5 is not over after 0.3 seconds but is after 0.6, so it appears in the
    // second call.
    EXPECT_THAT(Sounding(), ElementsAre("Tram"));
    EXPECT_THAT(Sounding(), ElementsAre("Tram", "Lamp"));
    root->FindChild("Tram")->SetActive(false);
    EXPECT_THAT(Sounding(), ElementsAre("Lamp"));
    root->FindChild("Tram")->SetActive(true);
    root->GetComponentInChildren<Button>()->Click();
    // Tram is switched on before the click but listed after it, so its sound starts later than the
    // click's.
    EXPECT_THAT(Sounding(), ElementsAre("Lamp", "nowhere", "Tram"));
}

TEST_F(AudioTriggerTest, ASoundDisabledDuringItsDelayIsNotPlayedUntilItIsEnabledAgain) {
    const auto lamp = Headless.LoadMarkup(R"(<Object name="Lamp"><PlayAudioEvent audioEventName="Street/Hum"
        playPositional="true" delay="0.5"/></Object>)");
    const auto trigger = lamp->GetComponent<Velmora::Audio::PlayAudioEvent>();
    trigger->SetEnabled(false);
    // Three calls make 0.9 seconds, well past the delay of 0.5, so a delay that went on running
    // would be heard.
    for (int i = 0; i < 3; ++i) EXPECT_THAT(Sounding(), IsEmpty());
    trigger->SetEnabled(true);
    // The delay starts afresh on enabling: silent at 0.3 seconds, sounding at 0.6.
    EXPECT_THAT(Sounding(), IsEmpty());
    EXPECT_THAT(Sounding(), ElementsAre("Lamp"));
}

TEST_F(AudioTriggerTest, AClickSoundWithoutAButtonIsReportedAndSilent) {
    Headless.LoadMarkup(R"(<Object name="Sign"><PlayAudioEventOnClick audioEventName="Street/Hum"/></Object>)");
    EXPECT_TRUE(Logged.Mentions("PlayAudioEventOnClick on Sign has no button"));
    EXPECT_THAT(Sounding(), IsEmpty());
}

TEST_F(AudioTriggerTest, ASceneKeepsItsTrackIfThatPlaysAlready) {
    MusicManager& music = *MusicManager::Instance();
    for (const char* track : {"Day", "Night"}) music.StartTrack(track, false, false);
    // Both tracks play at this point. Keeping the playing track itself, and not its name, lets the
    // last check tell a track that went on from one started anew under the same name.
    const auto night = music.PlayingTracks()[1];
    Headless.LoadMarkup(
        "<Object><StartMusicTrack trackName='Night' stopOthers='true' dontStopIfSame='true'/></Object>");
    // Gives Day time to stop, so that Night alone is left.
    Headless.RunFor(0.5);
    EXPECT_THAT(music.PlayingTracks(), ElementsAre(night));
}

TEST_F(AudioTriggerTest, TheBuildRefusesUnknownSoundsAndTracks) {
    Headless.AddFiles({{"Bad.scene", R"(<Scene>
        <Button clickSound="Street/Hum"/>
        <Button clickSound="Street/Humm"/>
        <Object><StartMusicTrack trackName="Dusk"/></Object>
    </Scene>)"}});
    EXPECT_THAT(Markup::CheckAll(),
                UnorderedElementsAre(ContainsRegex("Bad.scene:3.*Street/Humm"), ContainsRegex("Bad.scene:4.*Dusk")));
}

TEST_F(AudioTriggerTest, CamerasHandTheListeningOnAndBack) {
    const std::string camera = "<Object with='AudioListener AudioListenerInstance'/>";
    // The order counts: popup is loaded last and takes the listening from street.
    const auto street = Headless.LoadMarkup(camera), popup = Headless.LoadMarkup(camera);
    // The parameter's type is generic, so the word template is needed for the angle brackets to be
    // read as a template call.
    const auto hears = [](const auto& object) { return object->template GetComponent<AudioListener>()->IsEnabled(); };
    EXPECT_FALSE(hears(street));
    popup->SetActive(false);
    EXPECT_TRUE(hears(street));
    // Popup is still inactive, so street must take the listening up again by itself.
    street->SetActive(false);
    street->SetActive(true);
    EXPECT_TRUE(hears(street));
}

}  // namespace
