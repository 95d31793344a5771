#include <cstdlib>

#include "core/ScopeExit.h"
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
#include "runtime/BuildConfiguration.h"

namespace {

using namespace Engine;

void RunUntilQuit(Host& host, Window& window) {
    FramePacer pacer;
    while (!Application::QuitRequested()) {
        const double seconds = pacer.WaitForNextFrame();
        for (InputEvent& event : window.PollEvents()) Input::Feed(std::move(event));
        host.RunFrame(seconds);
        Graphics::Present(window.PixelSize().x, window.PixelSize().y);
        window.Present();
    }
    // The player has left: the quit's saves, and the end of the process, may wait for the disk unseen.
    window.Hide();
    Application::Quit();
}

}  // namespace

int main() try {
    Application::HandleSignals();
    const auto dataFolder = Folders::ReadOnlyData();
    const InstanceLock lock(Folders::PersistentData());
    Window window({.Title = "Velmora", .RememberedAs = "Window_"});
    Host host({.DataFolder = dataFolder});
    // A bad configuration ends the program here, with one line, and not somewhere inside the game.
    Kestrix::Sdk::BuildConfiguration::Active();

    Graphics::Start();
    const ScopeExit stopGraphics(Graphics::Stop);
    Audio::OpenDevice();
    Scenes::Load("Startup");
    RunUntilQuit(host, window);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    Application::ReportFailure(error.what());
    return EXIT_FAILURE;
}
