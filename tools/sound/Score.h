#pragma once

#include "core/Core.h"
#include "core/io/Files.h"

/// Turns the recipes in assets/sound into sound files. docs/sound.md describes their format. Times are in seconds.
namespace Sound {

struct Instrument {
    /// The gain of each sine, by its ratio to the note.
    OrderedMap<float, float> Partials;

    /// The gain of a band of noise around the note, and how narrow that band is.
    float Noise = 0;
    float Resonance = 1;

    float Attack = 0.004f;

    /// Until the fundamental has fallen to 1/e; 0 holds it. `Damping` makes higher partials fall sooner.
    float Decay = 0;
    float Damping = 0;
    float Release = 0.05f;

    /// The note begins at this multiple of its pitch and settles within about `GlideTime`.
    float Glide = 1;
    float GlideTime = 0.05f;

    /// Depths, as shares of the pitch and of the volume, at `Rate` Hz.
    float Vibrato = 0;
    float Tremolo = 0;
    float Rate = 5;

    /// How far apart the two channels are tuned, as a share of the pitch.
    float Detune = 0;

    static void Describe(TypeBuilder<Instrument>& type);
};

struct Note {
    Shared<Instrument> Voice;
    float Start = 0;
    float Length = 0;
    float Frequency = 0;
    float Gain = 1;
    float Pan = 0;
};

/// One sound file.
struct Piece {
    std::string Name;
    List<Note> Notes;

    /// Of the loudest tenth of a second, in decibels below full scale.
    float Level = -24;
    float Reverb = 0;

    /// The length of a loop, around whose end the notes wrap; 0 for a sound that plays once.
    float Loop = 0;

    /// In beats a minute. Notes are timed in beats, so by default in seconds.
    float Tempo = 60;

    static void Describe(TypeBuilder<Piece>& type);
};

/// Reads every recipe of the folder, in the order of their names. Throws "file:line: problem".
List<Piece> ReadScores(const Path& folder);

}  // namespace Sound
