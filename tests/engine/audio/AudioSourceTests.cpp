#include <gmock/gmock.h>

#include <thread>

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "support/core/ScopedVariable.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {
namespace {

using namespace Testing;

/// A mono 16-bit WAV file at 8 kHz that stays at half of full scale.
std::string Wav(std::uint32_t frames) {
    std::string file;
    const auto put = [&](auto... numbers) {
        (file.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...);
    };
    file += "RIFF", put(36 + 2 * frames);
    file += "WAVEfmt ", put(16, short{1}, short{1}, 8000, 16000, short{2}, short{16});
    file += "data", put(2 * frames);
    for (std::uint32_t i = 0; i < frames; ++i) put(short{0x4000});
    return file;
}

struct AudioTest : EngineTest {
    AudioTest() {
        Headless.AddFiles({{"Hum.wav", Wav(4000)},
                           {"Broken.wav", Wav(10).substr(0, 30)},
                           {"Master.asset", "<AudioMixerGroup Volume='-20'/>"},
                           {"Music.asset", "<AudioMixerGroup Parent='Master' Parameter='MusicVolume'/>"},
                           {"Mixer.asset", R"(<AudioMixer Groups="Master Music">
                                                <Snapshots>
                                                  <Item Name="Normal"/>
                                                  <Item Name="Quiet"><Levels><Item Group="Music" Volume="-40"/></Levels></Item>
                                                </Snapshots>
                                              </AudioMixer>)"}});
        Source->Clip = Resources::Require<AudioClip>("Hum");
        Audio::StartRecording();
    }

    /// The gains of the left and right ear once any change has settled.
    Vec2 Heard() {
        Headless.RunFrame();
        const std::vector<float> stereo = Audio::TakeRecording();
        return Vec2(stereo.end()[-2], stereo.back()) * 2.f;
    }

    Handle<AudioSource> Source = SceneObject::Create("Source")->AddComponent<AudioSource>();
};

MATCHER_P2(Gains, left, right, "") {
    *result_listener << arg.x << ", " << arg.y;
    return glm::distance(arg, Vec2(left, right)) < 0.001f;
}

TEST_F(AudioTest, AClipKnowsItsLengthUnloadedAndPlaysOnWhenUnloaded) {
    EXPECT_FALSE(Source->Clip->IsAudioDataLoaded());
    EXPECT_EQ(Source->Clip->Length(), 0.5f);
    Source->Play();
    Source->Clip->UnloadAudioData();
    EXPECT_FALSE(Source->Clip->IsAudioDataLoaded());
    EXPECT_THAT(Heard(), Gains(1, 1));

    Source->Owner().Destroy();
    EXPECT_THAT(Heard(), Gains(0, 0));
}

TEST_F(AudioTest, ADamagedFileIsAnErrorAndASilentClip) {
    Source->Clip = Resources::Require<AudioClip>("Broken");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Broken")));
    Source->Loop = true;
    Source->Play();
    EXPECT_THAT(Heard(), Gains(0, 0));
}

TEST_F(AudioTest, StartsAndEndsOnTheScheduledSamplesAndCountsAsPlayingMeanwhile) {
    Source->Loop = true;
    Source->PlayScheduled(0.1234);
    Source->SetScheduledEnd(0.9);
    Headless.RunFrame();
    EXPECT_TRUE(Source->IsPlaying());
    Headless.RunFrames(29);
    EXPECT_FALSE(Source->IsPlaying());
    EXPECT_DOUBLE_EQ(Audio::Clock(), 1);

    const std::vector<float> stereo = Audio::TakeRecording();
    const auto start = std::ranges::find(stereo, 0.5f);
    EXPECT_EQ((start - stereo.begin()) / 2, 5923);
    EXPECT_EQ((std::find(start, stereo.end(), 0.f) - stereo.begin()) / 2, 43'200);
}

TEST_F(AudioTest, GroupsScaleTheSoundAndAParameterHoldsAgainstSnapshots) {
    const auto mixer = Resources::Require<AudioMixer>("Mixer");
    Source->Output = Resources::Require<AudioMixerGroup>("Music");
    Source->Loop = true;
    Source->SetVolume(7);
    Source->Play();
    EXPECT_THAT(Heard(), Gains(0.1f, 0.1f));

    mixer->TransitionTo(*mixer->FindSnapshot("Quiet"), 1);
    Headless.RunFor(0.5);
    EXPECT_NEAR(*mixer->GetFloat("MusicVolume"), -20, 0.01);
    mixer->SetFloat("MusicVolume", AudioMixerGroup::Silence);
    EXPECT_EQ(Heard(), Vec2(0));

    mixer->TransitionTo(*mixer->FindSnapshot("Normal"), 0);
    EXPECT_EQ(Heard(), Vec2(0));
    mixer->ClearFloat("MusicVolume");
    mixer->SetFloat("", -80);
    mixer->SetFloat("Unknown", -80);
    EXPECT_THAT(Heard(), Gains(0.1f, 0.1f));
    EXPECT_FALSE(mixer->GetFloat("Unknown"));
    EXPECT_FALSE(mixer->FindSnapshot("Unknown"));
}

TEST_F(AudioTest, APlacedSoundIsHeardFromItsDirectionAndDistance) {
    const auto listener = SceneObject::Create("Ears")->AddComponent<AudioListener>();
    listener->Owner().SetEulerAngles({0, 90, 0});
    Source->Loop = true;
    Source->SpatialBlend = 1;
    Source->MaxDistance = 11;
    Source->Play();

    Source->Owner().SetPosition({4, 0, 0});
    EXPECT_THAT(Heard(), Gains(0.25f, 0.25f));
    Source->Rolloff = AudioRolloff::Linear;
    Source->Owner().SetPosition({0, 0, 6});
    EXPECT_THAT(Heard(), Gains(0.5f, 0));
    Source->Spread = 180;
    EXPECT_THAT(Heard(), Gains(0.5f, 0.5f));

    listener->SetEnabled(false);
    Source->SetPan(5);
    EXPECT_THAT(Heard(), Gains(0, 1));
}

TEST_F(AudioTest, TheClockRunsWithADeviceAndWithoutOne) {
    {
        const ScopedVariable driver("SDL_AUDIODRIVER", "none");
        Audio::OpenDevice();
        Headless.RunFor(1);
        EXPECT_DOUBLE_EQ(Audio::Clock(), 1);
    }
    const ScopedVariable driver("SDL_AUDIODRIVER", "dummy");
    Audio::OpenDevice();
    Source->Clip = New<AudioClip>(Wav(100));
    Source->Play();
    for (int wait = 0; wait < 10'000 && Source->IsPlaying(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(Source->IsPlaying());
    EXPECT_GT(Audio::Clock(), 1);
}

}  // namespace
}  // namespace Engine
