/*
 * Reads scores, renders them to samples and measures the result. Small recipes test pitch, timing
 * and errors, while the shipped ones are checked for loudness, peaks and smooth ends. The last
 * test needs no rendering: it matches note times in the scores with the bars that the music asset
 * gives each part.
 */
#include <gmock/gmock.h>

#include <regex>

#include "sound/Synthesiser.h"
#include "support/core/Failure.h"
#include "support/core/TemporaryFolder.h"

namespace Sound {
namespace {

List<Piece> Read(std::string_view recipe) {
    const Testing::TemporaryFolder folder;
    Files::Write(folder / "Test.score", AsBytes(recipe));
    // The folder lasts until the pieces have been read and is then removed.
    return ReadScores(folder.Root());
}

// The largest jump between neighbouring samples, which serves as the measure of what is normal
// within that sound.
float SteepestStep(const Channel& channel) {
    float steepest = 0;
    for (size_t i = 1; i < channel.size(); ++i) steepest = std::max(steepest, std::abs(channel[i] - channel[i - 1]));
    return steepest;
}

TEST(Sound, NotesHaveTheirPitchAndTheirPlace) {
    // At 120 a beat lasts 0.5 s. After one beat of rest, A4 sounds for two, from 0.5 to 1.5, where
    // the next note starts.
    const Piece piece = Read("instrument sine partials=1:1\nsound a tempo=120\n sine | . A4 - | Bb3+100").front();
    EXPECT_FLOAT_EQ(piece.Notes[1].Start, 1.5f);
    EXPECT_NEAR(piece.Notes[1].Frequency, 233.08, 0.01);

    const Channel left = Render(piece)[0];
    // Counts the rises through zero in the one second that A4 fills, which for a sine equals its
    // frequency in hertz.
    int crossings = 0;
    for (int i = SampleRate / 2 + 1; i < SampleRate * 3 / 2; ++i) crossings += left[i - 1] < 0 && left[i] >= 0;
    EXPECT_NEAR(crossings, 440, 1);
    EXPECT_EQ(left, Render(piece)[0]);

    EXPECT_THAT(Testing::FailureOf([] { Read("\nsound a loud=1"); }),
                testing::EndsWith("Test.score:2: Unknown setting loud=1"));
}

TEST(Sound, NoShippedSoundClipsClicksOrMissesItsLevel) {
    for (const Piece& piece : ReadScores(SOUND_RECIPES)) {
        SCOPED_TRACE(piece.Name);
        const Stereo sound = Render(piece);
        EXPECT_NEAR(LevelOf(sound), piece.Level, 1);
        EXPECT_THAT(piece.Level, testing::AllOf(testing::Ge(-42), testing::Le(-18)));

        for (const Channel& channel : sound) {
            EXPECT_LE(std::max(std::ranges::max(channel), -std::ranges::min(channel)), Ceiling + 1e-6f);
            if (piece.Loop > 0) {
                // Playback jumps from the last sample to the first, and would click if that jump
                // were steeper than those within the sound.
                EXPECT_LE(std::abs(channel.back() - channel.front()), SteepestStep(channel));
            } else {
                // A sound that plays once must start and end near silence, or its edges would
                // click.
                EXPECT_LT(std::abs(channel.front()) + std::abs(channel.back()), 1e-4f);
            }
        }
    }
}

/// The attributes of every part of the shipped music tracks.
List<std::map<std::string, std::string>> MusicParts() {
    const std::string holder = Files::ReadText(Path(SOUND_RECIPES).parent_path() / "audio/MusicTrackHolder.asset");
    const std::regex part("<Part ([^>]*)/>");
    const std::regex attribute(R"re((\w+)="([^"]*)")re");
    List<std::map<std::string, std::string>> parts;
    for (auto found = std::sregex_iterator(holder.begin(), holder.end(), part); found != std::sregex_iterator();
         ++found) {
        // Kept in a variable because the iterators below point into it and would dangle on a
        // temporary.
        const std::string text = (*found)[1];
        parts.Add({});
        for (auto pair = std::sregex_iterator(text.begin(), text.end(), attribute); pair != std::sregex_iterator();
             ++pair) {
            parts.back()[(*pair)[1]] = (*pair)[2];
        }
    }
    return parts;
}

TEST(Sound, MusicPartsFillTheBarsThatTheirTracksGiveThem) {
    // A track starts the next part on the bar line that ends these bars: a part that is short leaves a gap there, and
    // one that is long plays on over its successor.
    std::map<std::string, Piece> pieces;
    for (const Piece& piece : ReadScores(SOUND_RECIPES)) pieces.emplace(piece.Name, piece);
    const auto parts = MusicParts();
    // Without this, a pattern that found no parts would let the loop below pass with nothing
    // checked.
    ASSERT_GE(parts.Count(), 10u);
    for (const auto& part : parts) {
        SCOPED_TRACE(part.at("clip"));
        const auto piece = pieces.find("music/" + part.at("clip"));
        ASSERT_NE(piece, pieces.end());
        const float tempo = std::stof(part.at("tempo"));
        EXPECT_FLOAT_EQ(piece->second.Tempo, tempo);

        float end = 0;
        for (const Note& note : piece->second.Notes) end = std::max(end, note.Start + note.Length);
        // Four beats to a bar: 2 s at a tempo of 120.
        const float bar = 4 * 60 / tempo;
        const float bars = std::stof(part.at("activeBars"));
        // The last note must end within the last bar. For 8 bars at 120 that means after 14 s and
        // by 16 s.
        EXPECT_LE(end, bars * bar + 1e-3f);
        EXPECT_GT(end, (bars - 1) * bar);
    }
}

}  // namespace
}  // namespace Sound
