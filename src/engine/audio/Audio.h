#pragma once

#include <vector>

/// The sound output of this run of the engine. Until a device is opened nothing is heard, and the audio clock follows
/// the frames' real time.
namespace Engine::Audio {

/// Starts playing through the system's device. Where there is none, that is logged and the game plays silently.
void OpenDevice();

/// Seconds of sound made so far.
double Clock();

/// Without a device: from now on each frame renders its stretch of sound into a buffer.
void StartRecording();
/// The interleaved left and right samples recorded since the last call.
std::vector<float> TakeRecording();

}  // namespace Engine::Audio
