#include <cstdlib>
#include <functional>
#include <optional>

#include "core/ScopeExit.h"
#include "core/io/Files.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Host.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/graphics/Label.h"
#include "runtime/BuildConfiguration.h"

namespace {

using namespace Engine;

/// One frame of the window, as long as nobody asks to quit and `isDone` is not.
void RunFrames(Host& host, Window& window, const std::function<bool()>& isDone) {
    FramePacer pacer;
    while (!Application::QuitRequested() && !isDone()) {
        const double seconds = pacer.WaitForNextFrame();
        for (InputEvent& event : window.PollEvents()) Input::Feed(std::move(event));
        host.RunFrame(seconds);
        Graphics::Present(window.PixelSize().x, window.PixelSize().y);
        window.Present();
    }
}

void RunUntilQuit(Host& host, Window& window, InstanceLock& lock) {
    RunFrames(host, window, [] { return false; });
    // The player has left: the quit's saves, and the end of the process, may wait for the disk unseen. A start
    // meanwhile waits for them.
    window.Hide();
    lock.TellSavingBeforeTheEnd();
    Application::Quit();
}

/// A copy that was closed still holds the data folder while its last saves wait for the disk. A start meanwhile says
/// so in a window of its own, which reads nothing of the data folder, and takes the folder once that copy has ended;
/// empty when the player closes the window first.
std::optional<InstanceLock> WaitForTheCopyThatSaves(const Path& dataFolder, const Path& folder) {
    Window window({.Title = "Velmora"});
    Host host({.DataFolder = dataFolder});
    Graphics::Start();
    const ScopeExit stopGraphics(Graphics::Stop);
    Scenes::Load("WaitingForAnotherCopy");
    const std::string holder = InstanceLock::HolderOf(folder);
    for (const Handle<Label>& label : Scenes::FindComponents<Label>()) {
        if (label->Owner().Name() != "Message") continue;
        label->SetText(
            Format("The copy of Velmora that was closed last{0} is still saving, and waits for the disk to "
                   "take what you did. This one goes on by itself once that copy has ended.",
                   holder.empty() ? "" : ", " + holder + ","));
    }
    std::optional<InstanceLock> lock;
    RunFrames(host, window, [&] {
        if (std::optional<InstanceLock> taken = InstanceLock::TryToTake(folder)) lock.emplace(std::move(*taken));
        return lock.has_value();
    });
    return lock;
}

/// The data folder, or empty when the player closed the window while another copy still saved.
std::optional<InstanceLock> LockTheDataFolder(const Path& dataFolder) {
    const Path folder = Folders::PersistentData();
    std::optional<InstanceLock> lock = InstanceLock::TryToTake(folder);
    if (lock) return lock;
    if (!InstanceLock::IsHolderSavingBeforeItsEnd(folder)) return InstanceLock(folder);
    return WaitForTheCopyThatSaves(dataFolder, folder);
}

}  // namespace

int main() try {
    Application::HandleSignals();
    const auto dataFolder = Folders::ReadOnlyData();
    std::optional<InstanceLock> lock = LockTheDataFolder(dataFolder);
    if (!lock) return EXIT_SUCCESS;
    Window window({.Title = "Velmora", .RememberedAs = "Window_"});
    Host host({.DataFolder = dataFolder});
    // A bad configuration ends the program here, with one line, and not somewhere inside the game.
    Kestrix::Sdk::BuildConfiguration::Active();

    Graphics::Start();
    const ScopeExit stopGraphics(Graphics::Stop);
    Audio::OpenDevice();
    Scenes::Load("Startup");
    RunUntilQuit(host, window, *lock);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    Application::ReportFailure(error.what());
    return EXIT_FAILURE;
}
