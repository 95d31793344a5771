/*
 * Plays generated WAV files through an AudioSource and measures what comes out of the mixer. The
 * fixture builds a source with a half-second clip and starts recording; Heard then runs a frame
 * and turns the last recorded samples into a gain for each ear. On that basis the tests cover
 * loading and unloading of samples, scheduling, mixer groups, and placement in space. The final
 * test opens audio devices and watches the clock instead.
 */
#include <gmock/gmock.h>

#include <limits>
#include <thread>

#include "core/io/Bytes.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Samples.h"
#include "support/core/ScopedVariable.h"
#include "support/core/TemporaryFolder.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {
namespace {

using namespace Testing;

/// A mono WAV file at 8 kHz with those samples: 16-bit ones, or 32-bit floating-point ones.
template <class Sample>
std::string Wav(const std::vector<Sample>& samples) {
    constexpr auto size = std::uint32_t{sizeof(Sample)};
    const auto bytes = size * std::uint32_t(samples.size());
    std::string file;
    // Writes the raw bytes of each argument, so its C++ type decides the width of the field: int
    // and uint32_t give four bytes, short gives two.
    const auto put = [&](auto... numbers) {
        (file.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...);
    };
    // The RIFF size leaves out its own first 8 bytes: of the 44 header bytes 36 remain, plus the
    // samples.
    file += "RIFF", put(36 + bytes);
    // Format 3 means floating point and 1 means integer PCM. Then come the channel count, sample
    // rate, bytes per second, bytes per frame and bits per sample.
    file += "WAVEfmt ", put(16, short(size == 4 ? 3 : 1), short{1}, 8000, 8000 * size, short(size), short(8 * size));
    file += "data", put(bytes);
    for (const Sample sample : samples) put(sample);
    return file;
}

/// A mono 16-bit WAV file at 8 kHz that stays at that share of full scale.
std::string Wav(std::uint32_t frames, float level = 0.5f) {
    // The default level of 0.5 becomes 16384. A level of 1 would give 32768, which does not fit a
    // short.
    return Wav(std::vector<short>(frames, short(level * 32768)));
}

struct AudioTest : EngineTest {
    AudioTest() {
        // Hum lasts 4000 / 8000 = 0.5 seconds. Broken is cut at byte 30, in the middle of its
        // format chunk. Music has Master as parent, so Master's -20 dB applies to it too.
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
        // Only the last stereo pair of the frame counts, which leaves fades time to finish. The
        // clips stand at half of full scale, so doubling makes an unchanged sound read as 1.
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
    // The voice already playing keeps its samples, so unloading the clip does not silence it.
    Source->Clip->UnloadAudioData();
    EXPECT_FALSE(Source->Clip->IsAudioDataLoaded());
    EXPECT_THAT(Heard(), Gains(1, 1));

    Source->Owner().Destroy();
    EXPECT_THAT(Heard(), Gains(0, 0));
}

TEST_F(AudioTest, AClipThatNothingHasPlayedForAWhileLetsGoOfItsSamples) {
    Source->Loop = true;
    Source->Play();
    // A looping voice counts as use, however long it runs.
    Headless.RunFor(AudioClip::IdleSeconds + 1);
    EXPECT_TRUE(Source->Clip->IsAudioDataLoaded()) << "while a voice plays it";

    Source->Stop();
    // Playing again restarts the idle time. The clip ends after 0.5 seconds, so the first check
    // comes IdleSeconds - 1.5 after its end, although a full IdleSeconds after the Stop. Two
    // seconds later it has been idle for IdleSeconds + 0.5 and is unloaded.
    Headless.RunFor(1);
    Source->Loop = false;
    Source->Play();
    Headless.RunFor(AudioClip::IdleSeconds - 1);
    EXPECT_TRUE(Source->Clip->IsAudioDataLoaded());
    Headless.RunFor(2);
    EXPECT_FALSE(Source->Clip->IsAudioDataLoaded());
    Source->Play();
    EXPECT_THAT(Heard(), Gains(1, 1));
}

TEST_F(AudioTest, AClipOnDiskIsReadAgainWheneverItIsDecoded) {
    const TemporaryFolder folder;
    Files::Write(folder / "Tone.wav", AsBytes(Wav(4000)));
    Resources::Mount(New<FolderSource>(folder.Root()));
    Source->Clip = Resources::Require<AudioClip>("Tone");
    Source->Loop = true;
    Source->Play();
    EXPECT_THAT(Heard(), Gains(1, 1));

    // Unloading between Stop and Play forces a new decode; otherwise the samples in memory would
    // hide the change on disk.
    const auto playAgain = [&] {
        Source->Stop();
        Source->Clip->UnloadAudioData();
        Source->Play();
    };
    Files::Write(folder / "Tone.wav", AsBytes(Wav(4000, 0.25f)));
    playAgain();
    EXPECT_THAT(Heard(), Gains(0.5f, 0.5f));

    // With the file gone, playing reports one error that names the clip and stays silent.
    std::filesystem::remove(folder / "Tone.wav");
    playAgain();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Tone")));
    EXPECT_THAT(Heard(), Gains(0, 0));
}

TEST(SoundFile, DecodesSixteenBitsExactlyAndClipsWhatIsOutOfRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Sixteen-bit values are divided by 32768, so 0x4000 gives 0.5 and 0x7FFF falls just short of
    // 1. Floats are clipped to that same range, -2 to -1 and 2 to 32767/32768, and NaN becomes 0.
    const std::string files[] = {Wav(std::vector<short>{0x4000, -0x8000, 0x7FFF, 1}),
                                 Wav(std::vector<float>{0.5f, -2, 2, nan})};
    const std::vector<std::vector<float>> expected = {{0.5f, -1, 32767.f / 32768, 1.f / 32768},
                                                      {0.5f, -1, 32767.f / 32768, 0}};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const Samples sound = DecodeSound(AsBytes(files[i]));
        std::vector<float> heard;
        for (std::int64_t at = 0; at < sound.Format.Frames; ++at) heard.push_back(sound.At(at));
        EXPECT_EQ(heard, expected[i]);
    }
}

TEST_F(AudioTest, ADamagedFileIsAnErrorAndASilentClip) {
    Source->Clip = Resources::Require<AudioClip>("Broken");
    // The error comes from loading, before anything is played, and Require still returns a clip
    // that can be assigned.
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
    // One frame of 1/30 second has passed and the start lies at 0.1234, so a source still waiting
    // counts as playing.
    EXPECT_TRUE(Source->IsPlaying());
    Headless.RunFrames(29);
    EXPECT_FALSE(Source->IsPlaying());
    EXPECT_DOUBLE_EQ(Audio::Clock(), 1);

    const std::vector<float> stereo = Audio::TakeRecording();
    const auto start = std::ranges::find(stereo, 0.5f);
    // The recording interleaves two channels, so an index is halved to get a frame. At 48 kHz,
    // 0.1234 seconds is 5923.2, which starts on frame 5923, and 0.9 seconds is frame 43200.
    EXPECT_EQ((start - stereo.begin()) / 2, 5923);
    EXPECT_EQ((std::find(start, stereo.end(), 0.f) - stereo.begin()) / 2, 43'200);
}

TEST_F(AudioTest, GroupsScaleTheSoundAndAParameterHoldsAgainstSnapshots) {
    const auto mixer = Resources::Require<AudioMixer>("Mixer");
    Source->Output = Resources::Require<AudioMixerGroup>("Music");
    Source->Loop = true;
    // A volume of 7 is held to 1: what is heard is just Master's -20 dB, a gain of 0.1.
    Source->SetVolume(7);
    Source->Play();
    EXPECT_THAT(Heard(), Gains(0.1f, 0.1f));

    mixer->TransitionTo(*mixer->FindSnapshot("Quiet"), 1);
    Headless.RunFor(0.5);
    // Halfway through the transition from 0 to -40 dB the level is -20, so levels move evenly in
    // decibels.
    EXPECT_NEAR(*mixer->GetFloat("MusicVolume"), -20, 0.01);
    mixer->SetFloat("MusicVolume", AudioMixerGroup::Silence);
    EXPECT_EQ(Heard(), Vec2(0));

    // The value set by hand outlasts even an immediate snapshot change. ClearFloat hands the level
    // back to the snapshot, and the 0.1 returns.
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
    // Turned by 90 degrees, the listener faces along +x, with +z to its left.
    listener->Owner().SetEulerAngles({0, 90, 0});
    Source->Loop = true;
    Source->SpatialBlend = 1;
    Source->MaxDistance = 11;
    Source->Play();

    Source->Owner().SetPosition({4, 0, 0});
    // Straight ahead at distance 4, both ears get 1/4.
    EXPECT_THAT(Heard(), Gains(0.25f, 0.25f));
    Source->Rolloff = AudioRolloff::Linear;
    Source->Owner().SetPosition({0, 0, 6});
    // Linear falloff gives (11 - 6) / (11 - 1) = 0.5 at distance 6, and the sound lies fully to
    // the left. A spread of 180 then brings it to both ears equally.
    EXPECT_THAT(Heard(), Gains(0.5f, 0));
    Source->Spread = 180;
    EXPECT_THAT(Heard(), Gains(0.5f, 0.5f));

    // Without an enabled listener, distance and direction no longer matter and the pan takes over.
    // The pan of 5 is held to 1, fully right.
    listener->SetEnabled(false);
    Source->SetPan(5);
    EXPECT_THAT(Heard(), Gains(0, 1));
}

TEST_F(AudioTest, TheClockRunsWithADeviceAndWithoutOne) {
    {
        // With no device the frames drive the clock, so one second of frames moves it by exactly
        // one second.
        const ScopedVariable driver("SDL_AUDIODRIVER", "none");
        Audio::OpenDevice();
        Headless.RunFor(1);
        EXPECT_DOUBLE_EQ(Audio::Clock(), 1);
    }
    const ScopedVariable driver("SDL_AUDIODRIVER", "dummy");
    Audio::OpenDevice();
    Source->Clip = New<AudioClip>(Wav(100));
    Source->Play();
    // SDL's dummy driver takes the samples at its own pace, so the test sleeps instead of running
    // frames. The clip lasts 12.5 milliseconds; the loop gives up after some 10 seconds.
    for (int wait = 0; wait < 10'000 && Source->IsPlaying(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(Source->IsPlaying());
    EXPECT_GT(Audio::Clock(), 1);
}

}  // namespace
}  // namespace Engine
