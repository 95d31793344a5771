#pragma once

#include <functional>

/// The way back from a worker thread to the frame loop.
namespace Engine::MainThread {

/// From any thread. Tasks run in the order posted.
void Post(std::function<void()> task);

/// Runs the tasks posted before this call; one that throws is logged. The frame loop calls it once a frame.
void RunPosted();

}  // namespace Engine::MainThread
