/*
 * Turns the recipe texts of a folder into pieces whose notes are timed in seconds. `ReadScores`
 * passes the lines of all files, in sorted order, to a single `Reader`, so instruments and phrases
 * carry over from one file to the next and must be defined before they are used. Settings of the
 * form `name=value` reach the structs through the field lists that `DESCRIBE` registers. Note
 * times stay in beats until the last line is read, and are then scaled by the tempo of the piece
 * that holds them.
 */
#include "sound/Score.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"

namespace Sound {
namespace {

using Words = List<std::string>;

/// How one line of notes is played. Times are in beats.
struct Line {
    float At = 0;
    float Step = 1;
    float Gain = 1;
    float Pan = 0;
    int Times = 1;

    static void Describe(TypeBuilder<Line>& type);
};

DESCRIBE(Line) {
    type.FIELDS(At, Step, Gain, Pan, Times);
}

Words WordsOf(std::string_view text) {
    return Strings::Split(text, ' ').Where([](const std::string& word) { return !word.empty(); });
}

/// Applies `name=value` words to the described fields of `target`; a map's value is `key:value,key:value`.
template <class T>
void Apply(std::span<const std::string> settings, T& target) {
    // Settings apply from left to right. Field names match in any case, and a word that does not
    // split into exactly two parts at "=" is refused, so `a=b=c` fails.
    for (const std::string& setting : settings) {
        const Words parts = Strings::Split(setting, '=');
        const auto& members = TypeOf<T>().Members();
        const auto member = std::ranges::find_if(
            members, [&](const MemberInfo& m) { return Strings::EqualsIgnoreCase(m.Name, parts[0]); });
        if (parts.Count() != 2 || member == members.end()) throw FormatException("Unknown setting " + setting);

        void* field = member->Address(&target);
        // For a map, `Put` gives the place that belongs to a key and `Parse` fills it:
        // `Partials=1:1,2:0.5` stores 1 under 1 and 0.5 under 2.
        if (const auto* map = member->Form->template As<MapShape>()) {
            for (const std::string& entry : Strings::Split(parts[1], ',')) {
                const Words pair = Strings::Split(entry, ':');
                map->Value().template As<ScalarShape>()->Parse(map->Put(field, pair[0]), pair[1]);
            }
        } else {
            member->Form->template As<ScalarShape>()->Parse(field, parts[1]);
        }
    }
}

/// "A4", "Bb3", "F#5", or a number of hertz.
float FrequencyOf(std::string_view pitch) {
    // A letter's index in this string is its distance from C in semitones, the spaces standing for
    // the black keys: C is 0, E 4, F 5, A 9.
    const size_t letter = std::string_view("C D EF G A B").find(pitch.at(0));
    if (letter == pitch.npos) return Strings::ParseFloat(pitch);
    const int accidental = pitch.at(1) == '#' ? 1 : pitch[1] == 'b' ? -1 : 0;
    const int octave = Strings::ParseInt(pitch.substr(accidental ? 2 : 1));
    // "Bb3" gives 11 - 1 - 9 + 12 * (3 - 4) = -11, which is about 233 Hz.
    const int semitonesAboveA4 = static_cast<int>(letter) + accidental - 9 + 12 * (octave - 4);
    return 440 * std::exp2(static_cast<float>(semitonesAboveA4) / 12);
}

class Reader {
public:
    List<Piece> Pieces;

    void Read(std::string_view text) {
        const size_t bar = text.find(" | ");
        const Words head = WordsOf(text.substr(0, bar));
        if (head.empty() || head[0].starts_with('#')) return;

        const std::span<const std::string> words = head;
        if (bar != text.npos) {
            // The rest of the line still begins with its "|", which `Play` removes along with the
            // other bar lines.
            Play(_instruments.At(head[0]), words.subspan(1), WordsOf(text.substr(bar)));
        } else if (head[0] == "instrument") {
            Instrument& instrument = *_instruments.Add(head[1], New<Instrument>());
            Apply(words.subspan(2), instrument);
        } else if (head[0] == "sound") {
            Pieces.Add({.Name = head[1]});
            Apply(words.subspan(2), Pieces.back());
            // Set after the piece is added, since adding may move the list's elements.
            _current = &Pieces.back().Notes;
        } else if (head[0] == "phrase") {
            _current = &_phrases.Add(head[1], {});
        } else if (head[0] == "with") {
            // The notes keep their own times, so phrases named together overlay each other instead
            // of following on.
            for (const std::string& phrase : words.subspan(1)) Current().AddRange(_phrases.At(phrase));
        } else {
            throw FormatException("Unknown statement " + head[0]);
        }
    }

private:
    List<Note>& Current() {
        if (!_current) throw FormatException("Notes must follow a sound or a phrase");
        return *_current;
    }

    /// Each word is a step: a pitch or a chord joined by "+", "-" to hold it, or "." for a rest. Bar lines are skipped.
    void Play(const Shared<Instrument>& voice, std::span<const std::string> settings, Words steps) {
        Line line;
        Apply(settings, line);
        steps.RemoveAll([](const std::string& step) { return step == "|"; });

        // `i` runs on through the repeats and sets the time, while `place` finds the word. With
        // At=4, Step=0.5 and Times=2, "A4 - . C5" plays A4 at beat 4 for one beat, C5 at 5.5 for
        // half a beat, and A4 again at 6.
        for (int i = 0; i < steps.Count() * line.Times; ++i) {
            const int place = i % steps.Count();
            if (steps[place] == "." || steps[place] == "-") continue;
            // A hold ends with the last word and does not reach into the next repeat.
            int held = 1;
            while (steps.HasIndex(place + held) && steps[place + held] == "-") ++held;
            for (const std::string& pitch : Strings::Split(steps[place], '+')) {
                Current().Add({voice, line.At + static_cast<float>(i) * line.Step, static_cast<float>(held) * line.Step,
                               FrequencyOf(pitch), line.Gain, line.Pan});
            }
        }
    }

    OrderedMap<std::string, Shared<Instrument>> _instruments;
    OrderedMap<std::string, List<Note>> _phrases;
    // Points into `Pieces` or `_phrases`, so it must be set anew whenever either of them grows.
    List<Note>* _current = nullptr;
};

}  // namespace

DESCRIBE(Instrument) {
    type.FIELDS(Partials, Noise, Resonance, Attack, Decay, Damping, Release, Glide, GlideTime, Vibrato, Tremolo, Rate,
                Detune);
}

// `Name` and `Notes` are left out, so a setting cannot reach them.
DESCRIBE(Piece) {
    type.FIELDS(Level, Reverb, Loop, Tempo);
}

List<Piece> ReadScores(const Path& folder) {
    List<Path> files(std::filesystem::directory_iterator(folder), {});
    // A directory is listed in no particular order; sorting decides which definitions come first.
    std::ranges::sort(files);

    Reader reader;
    for (const Path& file : files) {
        for (int number = 1; const std::string& line : Strings::Split(Files::ReadText(file), '\n')) {
            try {
                reader.Read(line);
            } catch (const std::exception& error) {
                throw FormatException(Format("{0}:{1}: {2}", file.native(), number, error.what()));
            }
            ++number;
        }
    }

    // At a tempo of 120 the factor is 0.5, so beat 3 starts at 1.5 s. `Loop` and the instrument's
    // times are not scaled.
    for (Piece& piece : reader.Pieces) {
        for (Note& note : piece.Notes) {
            note.Start *= 60 / piece.Tempo;
            note.Length *= 60 / piece.Tempo;
        }
    }
    return reader.Pieces;
}

}  // namespace Sound
