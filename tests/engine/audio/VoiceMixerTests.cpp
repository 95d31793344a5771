/*
 * Feeds short hand-written sounds straight into a VoiceMixer and compares the rendered samples,
 * with no engine or device involved. Render asks for seven frames at a time, so voices must carry
 * their position and fades across block borders. Times are counted in frames of the mixer's own
 * clock, which advances by rendering or by Skip.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Samples.h"
#include "engine/audio/VoiceMixer.h"

namespace Engine {
namespace {

std::shared_ptr<const Samples> Sound(std::vector<float> values, int rate = VoiceMixer::Rate, int channels = 1) {
    const SoundFormat format{rate, channels, std::ssize(values) / channels};
    return std::make_shared<Samples>(format, std::move(values));
}

/// One channel of the next frames, rendered in blocks of an awkward size.
std::vector<float> Render(VoiceMixer& mixer, std::size_t frames, int channel = 0) {
    std::vector<float> stereo(2 * frames), heard;
    for (std::size_t done = 0; done < frames; done += 7)
        mixer.Render(std::span(stereo).subspan(2 * done, 2 * std::min<std::size_t>(7, frames - done)));
    for (std::size_t frame = 0; frame < frames; ++frame) heard.push_back(stereo[2 * frame + channel]);
    return heard;
}

TEST(VoiceMixer, ScheduledSoundsJoinWithoutAGap) {
    VoiceMixer mixer;
    // The later sound is started first, so order of calls must not matter. The other one covers
    // frames 5 to 7, and this one follows at 8.
    const auto second = mixer.Start(Sound({0.5f, 0.25f}), {}, 8);
    mixer.Start(Sound({0.1f, 0.2f, 0.3f}), {}, 5);
    EXPECT_TRUE(mixer.IsPlaying(second));

    EXPECT_EQ(Render(mixer, 11), (std::vector<float>{0, 0, 0, 0, 0, 0.1f, 0.2f, 0.3f, 0.5f, 0.25f, 0}));
    EXPECT_FALSE(mixer.IsPlaying(second));
    EXPECT_EQ(mixer.Clock(), 11);
}

TEST(VoiceMixer, ResamplesLoopsAndPlaysBackwards) {
    // A 24 kHz sound advances half a sample per frame, which gives the values in between; when
    // looping, the step after 1 blends towards the first sample, giving 0.5. Pitch 2 at 24 kHz
    // lands on whole samples again. A negative pitch starts at the last sample and runs down.
    const struct {
        int Rate;
        VoiceSettings Settings;
        std::vector<float> Expected;
    } cases[] = {
        {24'000, {.Loop = true}, {0, 0.25f, 0.5f, 0.75f, 1, 0.5f, 0, 0.25f}},
        {24'000, {.Pitch = 2}, {0, 0.5f, 1, 0, 0, 0, 0, 0}},
        {48'000, {.Pitch = -1}, {1, 0.5f, 0, 0, 0, 0, 0, 0}},
        {48'000, {.Pitch = -1, .Loop = true}, {1, 0.5f, 0, 1, 0.5f, 0, 1, 0.5f}},
    };
    for (const auto& [rate, settings, expected] : cases) {
        VoiceMixer mixer;
        mixer.Start(Sound({0, 0.5f, 1}, rate), settings, 0);
        EXPECT_EQ(Render(mixer, 8), expected);
    }
}

TEST(VoiceMixer, KeepsStereoChannelsApartAndLimitsTheSum) {
    VoiceMixer mixer;
    mixer.Start(Sound({0.1f, 0.5f, 0.2f, -0.75f}, VoiceMixer::Rate, 2), {.RightGain = 0.5f}, 0);
    mixer.Start(Sound({0, -0.9f}), {}, 0);
    // The right ear gets 0.5 * 0.5 = 0.25, then -0.75 * 0.5 - 0.9 = -1.275, which is limited to
    // -1.
    EXPECT_EQ(Render(mixer, 2, 1), (std::vector<float>{0.25f, -1}));
}

TEST(VoiceMixer, ChangesStopsAndScheduledEndsDoNotClick) {
    VoiceMixer mixer;
    const auto stopped = mixer.Start(Sound({0.5f}), {.Loop = true}, 0);
    const auto ended = mixer.Start(Sound({0.25f}), {.Loop = true}, 0);
    mixer.EndAt(ended, 2000);

    std::vector<float> heard = Render(mixer, 100);
    mixer.Change(stopped, {.LeftGain = 0.5f, .Loop = true});
    std::ranges::copy(Render(mixer, 400), std::back_inserter(heard));
    mixer.Stop(stopped);
    // A stopped voice no longer counts as playing, although its fade is still to be rendered.
    EXPECT_FALSE(mixer.IsPlaying(stopped));
    std::ranges::copy(Render(mixer, 1600), std::back_inserter(heard));

    // The levels settle at 0.5 * 0.5 + 0.25 = 0.5 after the change and at 0.25 after the stop. A
    // scheduled end fades beforehand, so frame 2000 is the first silent one.
    EXPECT_EQ(heard[499], 0.5f);
    EXPECT_EQ(heard[1000], 0.25f);
    EXPECT_GT(heard[1999], 0);
    EXPECT_EQ(heard[2000], 0);
    EXPECT_FALSE(mixer.IsPlaying(ended));
    // No two neighbouring samples may differ by more than 0.005; a larger step would be heard as a
    // click.
    EXPECT_EQ(std::ranges::adjacent_find(heard, [](float a, float b) { return std::abs(a - b) > 0.005f; }),
              heard.end());
}

TEST(VoiceMixer, TheLeastImportantVoiceIsNotHeardButKeepsItsTime) {
    VoiceMixer mixer;
    const auto crowdedOut = mixer.Start(Sound(std::vector(10, 0.5f)), {.Priority = 200}, 0);
    // These voices fill every audible place and add up to 0.25, so hearing the crowded-out voice
    // as well would give 0.75. It has 10 samples and still ends on time, after 9 rendered frames
    // and 1 skipped.
    for (std::size_t i = 0; i < VoiceMixer::MaxAudibleVoices; ++i) mixer.Start(Sound({1.f / 128}), {.Loop = true}, 0);

    EXPECT_EQ(Render(mixer, 9), std::vector(9, 0.25f));
    EXPECT_TRUE(mixer.IsPlaying(crowdedOut));
    mixer.Skip(1);
    EXPECT_FALSE(mixer.IsPlaying(crowdedOut));
}

}  // namespace
}  // namespace Engine
