/*
 * Describes the machine and the user's settings from environment variables, the kernel, SDL and
 * values that other code hands in. Queries about the system read their source again on each call,
 * so their answers may change while the program runs. The graphics details and the reachability
 * override are plain globals without a lock, so setting them must not overlap with reading them on
 * another thread.
 */
#include "engine/platform/Device.h"

#include <SDL_cpuinfo.h>
#include <SDL_power.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>

namespace Engine::Device {
namespace {

std::string s_graphicsName;
int s_graphicsMegabytes = 0;
std::optional<NetworkReachability> s_reachability;

struct Locale {
    std::string Language;
    std::string Region;
};

/// Reads a name such as "pt_BR.UTF-8".
Locale UserLocale() {
    // The first variable that is set and not empty decides, even if its language turns out to be
    // unknown.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string name = value;
        // "pt_BR.UTF-8" is cut to "pt_BR" and gives "pt" and "BR"; a plain "de" gives "de" and no
        // region.
        name = name.substr(0, name.find_first_of(".@"));
        const std::size_t separator = name.find('_');
        return {name.substr(0, separator), separator == std::string::npos ? "" : name.substr(separator + 1)};
    }
    return {"C", ""};
}

utsname Kernel() {
    utsname kernel{};
    uname(&kernel);
    return kernel;
}

bool LeadsOutside(const ifaddrs& link) {
    // The system lists links without an address too, with a null pointer.
    const bool hasAddress =
        link.ifa_addr && (link.ifa_addr->sa_family == AF_INET || link.ifa_addr->sa_family == AF_INET6);
    return hasAddress && (link.ifa_flags & IFF_RUNNING) && !(link.ifa_flags & IFF_LOOPBACK);
}

}  // namespace

PlatformKind Platform() {
    return PlatformKind::Unknown;
}

std::string Model() {
    std::string product;
    // If the file cannot be read, `product` stays empty and the result is, for example, "PC
    // x86_64".
    std::getline(std::ifstream("/sys/class/dmi/id/product_name"), product);
    return product.empty() ? std::string("PC ") + Kernel().machine : product;
}

std::string OperatingSystem() {
    const utsname kernel = Kernel();
    return std::string(kernel.sysname) + " " + kernel.release + " " + kernel.machine;
}

std::string OperatingSystemFamily() {
    return Kernel().sysname;
}

std::string SystemLanguage() {
    static constexpr std::pair<std::string_view, std::string_view> c_languages[] = {
        {"C", "English"},     {"POSIX", "English"}, {"en", "English"}, {"de", "German"},
        {"es", "Spanish"},    {"fr", "French"},     {"it", "Italian"}, {"ja", "Japanese"},
        {"pt", "Portuguese"}, {"ru", "Russian"},    {"ko", "Korean"}};

    const Locale locale = UserLocale();
    // Only for Chinese does the region matter: "zh_TW" is traditional, while "zh_CN" and a bare
    // "zh" are simplified.
    if (locale.Language == "zh") {
        const bool traditional = locale.Region == "TW" || locale.Region == "HK" || locale.Region == "MO";
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const auto& [code, name] : c_languages) {
        if (code == locale.Language) return std::string(name);
    }
    return "Unknown";
}

std::string CountryCode() {
    return UserLocale().Region;
}

int SystemMemoryMegabytes() {
    return SDL_GetSystemRAM();
}

int GraphicsMemoryMegabytes() {
    return s_graphicsMegabytes;
}

std::string GraphicsDeviceName() {
    return s_graphicsName;
}

void SetGraphicsDevice(std::string name, int memoryMegabytes) {
    s_graphicsName = std::move(name);
    s_graphicsMegabytes = memoryMegabytes;
}

float BatteryLevel() {
    // Stays negative when SDL knows no charge, as on a machine without a battery, which then
    // counts as full; 42 percent gives 0.42.
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    return percent < 0 ? 1 : static_cast<float>(percent) / 100;
}

// Judges by the local links alone and contacts no server.
NetworkReachability Reachability() {
    if (s_reachability) return *s_reachability;

    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return NetworkReachability::NotReachable;
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> links(first, freeifaddrs);

    auto best = NetworkReachability::NotReachable;
    for (const ifaddrs* link = first; link; link = link->ifa_next) {
        if (!LeadsOutside(*link)) continue;
        // Linux's predictable interface names start with "ww" for mobile modems.
        const bool isModem = std::string_view(link->ifa_name).starts_with("ww");
        // Compares by enumerator value, so the order in which the links are listed does not
        // matter.
        best = std::max(best, isModem ? NetworkReachability::MobileData : NetworkReachability::LocalNetwork);
    }
    return best;
}

// An empty value brings back the real check.
void OverrideReachability(std::optional<NetworkReachability> reachability) {
    s_reachability = reachability;
}

}  // namespace Engine::Device
