/*
 * Renders the pieces of a recipe folder in parallel, one WAV file per piece, and exits with 2 for
 * wrong usage or 1 for an exception.
 */
#include <cstdio>
#include <future>

#include "sound/Synthesiser.h"

int main(int argc, char** argv) {
    if (argc != 3) return std::fputs("usage: make_sounds <recipe folder> <output folder>\n", stderr), 2;
    try {
        const List<Sound::Piece> pieces = Sound::ReadScores(argv[1]);
        List<std::future<void>> jobs;
        for (const Sound::Piece& piece : pieces) {
            jobs.Add(std::async(std::launch::async, [&piece, output = Path(argv[2])] {
                Sound::WriteWave(output / (piece.Name + ".wav"), Sound::Render(piece));
            }));
        }
        // `get` rethrows what a job threw, which brings it to the handler below.
        for (std::future<void>& job : jobs) job.get();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
