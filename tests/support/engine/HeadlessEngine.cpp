/*
 * The engine runs here on clocks that stand still until RunFrame moves them, the wall clock and
 * the host's frame time by the same step. The other ways of running frames all go through it, so
 * the two clocks never drift apart. Restart replaces the host but leaves the folders, the wall
 * clock and the mounted files' sources to their own owners.
 */
#include "support/engine/HeadlessEngine.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/Scenes.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace std::chrono_literals;

// A fixed noon, so that results do not depend on the day of the run.
constexpr auto c_startOfTests = std::chrono::sys_days(2024y / 3 / 4) + 12h;

class MemorySource final : public AssetSource {
public:
    explicit MemorySource(std::map<std::string, std::string> files) : _files(std::move(files)) {}

    std::vector<std::string> List() const override {
        std::vector<std::string> paths;
        for (const auto& [path, contents] : _files) paths.push_back(path);
        return paths;
    }
    // Throws std::out_of_range for a path that was not given.
    std::string Read(const std::string& path) const override { return _files.at(path); }

private:
    std::map<std::string, std::string> _files;
};

}  // namespace

HeadlessEngine::HeadlessEngine(const Path& dataFolder) : _options{dataFolder, 1} {
    // `Device` is constructed before this body runs; only the read-only folder is replaced, and
    // the other two stay as they are.
    if (!dataFolder.empty()) Folders::Override({Folders::PersistentData(), Folders::TemporaryCache(), dataFolder});
    WallClock::Freeze(c_startOfTests);
    Screen::SetSize({1280, 720});
    Application::SetPaused(false);
    Application::SetHidden(false);
    Restart();
}

HeadlessEngine::~HeadlessEngine() {
    // The host ends while the wall clock is still frozen and `Device` still exists.
    _host.reset();
    WallClock::Release();
}

void HeadlessEngine::Restart() {
    // The old host has to be gone before the preferences are read again, and the new one must
    // start after that.
    _host.reset();
    Preferences::Reload();
    _host.emplace(_options);
}

void HeadlessEngine::RunFrame(double seconds) {
    WallClock::Advance(std::chrono::round<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
    _host->RunFrame(seconds);
}

void HeadlessEngine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void HeadlessEngine::RunFor(double seconds) {
    // Rounds up to whole frames: 0.11 s is 3.3 frames and runs 4. The small subtraction keeps a
    // quotient a hair above 3 from costing a fourth frame.
    RunFrames(int(std::ceil(seconds / FrameTime - 1e-6)));
}

bool HeadlessEngine::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is checked before the time, so one that comes true in the last frame still
    // counts, and zero seconds checks it once without a frame.
    for (double spent = 0; !condition(); spent += FrameTime) {
        if (spent >= seconds) return false;
        RunFrame();
    }
    return true;
}

void HeadlessEngine::AddFiles(std::map<std::string, std::string> files) {
    Resources::Mount(New<MemorySource>(std::move(files)));
}

Handle<SceneObject> HeadlessEngine::LoadMarkup(const std::string& markup) {
    // The counter gives each scene a path of its own, so that no earlier markup is loaded in its
    // place.
    const std::string name = "Inline" + std::to_string(++_inlineScenes);
    AddFiles({{name + ".scene", "<Scene>" + markup + "</Scene>"}});
    const Handle<Scene> scene = Scenes::Load(name, LoadMode::Additive);
    return scene->Roots().empty() ? nullptr : scene->Roots().front().get();
}

// `Logged` is declared before `Headless` and so destroyed after it: errors logged while the engine
// shuts down fail the test too.
EngineTest::StrictLog::~StrictLog() {
    for (const std::string& error : Errors()) ADD_FAILURE() << "Logged: " << error;
}

List<std::string> EngineTest::TakeErrors() {
    List<std::string> errors = Logged.Errors();
    // Clears ordinary messages and warnings as well as errors.
    Logged.Entries.clear();
    return errors;
}

}  // namespace Testing
