#include "engine/platform/Application.h"

#include <SDL_error.h>
#include <SDL_messagebox.h>
#include <SDL_misc.h>
#include <strings.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <iostream>
#include <string_view>
#include <thread>

#include "core/logging/Console.h"
#include "engine/platform/Preferences.h"

namespace Engine::Application {
namespace {

bool s_paused = false;
bool s_hidden = false;
std::atomic<bool> s_quitRequested = false;
std::function<void(const std::string&)> s_urlOpener;

bool MayOpen(const std::string& url) {
    constexpr std::array<std::string_view, 4> c_schemes{"http://", "https://", "mailto:", "market://"};
    const auto startsWith = [&](std::string_view scheme) {
        return strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
    };
    return std::ranges::any_of(c_schemes, startsWith) &&
           std::ranges::none_of(url, [](unsigned char c) { return c < ' '; });
}

/// Where the box runs in a process of its own, as on X11, which the game would wait for as long as it is shown, and
/// which would outlive the game: it runs in a group of its own under a child that the end of the game ends, group
/// and all, and the game ends it as soon as it is asked to quit.
void ShowBoxBesideTheGame(const std::string& reason) {
    const pid_t game = getpid();
    const pid_t box = fork();
    if (box < 0) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velmora", reason.c_str(), nullptr);
        return;
    }
    if (box == 0) {
        setpgid(0, 0);
        struct sigaction endTheGroup{};
        endTheGroup.sa_handler = [](int) { kill(0, SIGKILL); };
        sigaction(SIGTERM, &endTheGroup, nullptr);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != game) _exit(EXIT_SUCCESS);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velmora", reason.c_str(), nullptr);
        _exit(EXIT_SUCCESS);
    }
    // Either side may come first.
    setpgid(box, box);
    while (waitpid(box, nullptr, WNOHANG) == 0) {
        if (QuitRequested()) {
            kill(-box, SIGKILL);
            waitpid(box, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

std::string Version() {
    return VELMORA_VERSION;
}

std::string PackageId() {
    return "velmora";
}

Event<bool>& PauseChanged() {
    static Event<bool> s_event;
    return s_event;
}

bool IsPaused() {
    return s_paused;
}

void SetPaused(bool paused) {
    if (paused == s_paused) return;
    s_paused = paused;
    PauseChanged().Raise(paused);
    if (paused) Preferences::Save();
}

bool IsHidden() {
    return s_hidden;
}

void SetHidden(bool hidden) {
    s_hidden = hidden;
}

void HandleSignals() {
    struct sigaction action{};
    action.sa_handler = [](int) { s_quitRequested = true; };
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void RequestQuit() {
    s_quitRequested = true;
}

bool QuitRequested() {
    return s_quitRequested;
}

Event<>& Quitting() {
    static Event<> s_event;
    return s_event;
}

void Quit() {
    try {
        Quitting().Raise();
    } catch (const std::exception& error) {
        Console::LogException(error);
    }
    Preferences::Save();
    s_quitRequested = false;
}

void ReportFailure(const std::string& reason) {
    std::cerr << PackageId() << ": " << reason << '\n';
    ShowBoxBesideTheGame(reason);
}

void OpenUrl(const std::string& url) {
    if (!MayOpen(url)) {
        Console::LogWarning("Refused to open the address " + url);
    } else if (s_urlOpener) {
        s_urlOpener(url);
    } else if (SDL_OpenURL(url.c_str()) != 0) {
        Console::LogWarning("Could not open " + url + ": " + SDL_GetError());
    }
}

void OverrideUrlOpener(std::function<void(const std::string&)> opener) {
    s_urlOpener = std::move(opener);
}

}  // namespace Engine::Application
