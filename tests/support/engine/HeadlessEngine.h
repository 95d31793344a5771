#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Host.h"
#include "engine/scene/SceneObject.h"
#include "support/core/CapturedLog.h"
#include "support/engine/TemporaryDevice.h"

namespace Testing {

/// The whole engine without a window: in temporary folders, with a seeded generator, and on a frame clock and a wall
/// clock that only the test advances.
class HeadlessEngine {
public:
    static constexpr double FrameTime = 1.0 / 30;

    /// Pass `Engine::Folders::ReadOnlyData()` for what the asset build made.
    explicit HeadlessEngine(const Path& dataFolder = {});
    ~HeadlessEngine();

    void RunFrame(double seconds = FrameTime);
    void RunFrames(int count);
    void RunFor(double seconds);
    /// False when the condition does not come true within that much of the engine's time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 30);

    /// Ends the Host and starts another on the same folders, as when the program is started again.
    void Restart();

    /// Makes files loadable, given as path and contents. Themes and layer names are read once: add them first.
    void AddFiles(std::map<std::string, std::string> files);
    /// Loads, additively, a scene that holds this markup, and returns its first root.
    Handle<Engine::SceneObject> LoadMarkup(const std::string& markup);

    TemporaryDevice Device;

private:
    Engine::HostOptions _options;
    std::optional<Engine::Host> _host;
    int _inlineScenes = 0;
};

/// A test on a headless engine. It fails when an error is logged and not taken.
class EngineTest : public ::testing::Test {
private:
    struct StrictLog : CapturedLog {
        ~StrictLog();
    };

protected:
    explicit EngineTest(const Path& dataFolder = {}) : Headless(dataFolder) {}

    /// The errors logged so far, which then no longer fail the test.
    List<std::string> TakeErrors();

    StrictLog Logged;
    HeadlessEngine Headless;
};

}  // namespace Testing
