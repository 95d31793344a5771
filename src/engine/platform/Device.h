#pragma once

#include <optional>
#include <string>

namespace Engine {

enum class PlatformKind { Unknown, Android, IPhone };
enum class NetworkReachability { NotReachable, MobileData, LocalNetwork };

/// Facts about the machine.
namespace Device {

/// A desktop is `Unknown`.
PlatformKind Platform();
std::string Model();
std::string OperatingSystem();
std::string OperatingSystemFamily();

/// The English name of the user's language: "English", "German", "ChineseSimplified"..., or "Unknown".
std::string SystemLanguage();
/// The two capital letters of the user's region, or empty.
std::string CountryCode();

int SystemMemoryMegabytes();
/// 0 when the driver does not tell.
int GraphicsMemoryMegabytes();
/// Empty until a window has been opened.
std::string GraphicsDeviceName();
void SetGraphicsDevice(std::string name, int memoryMegabytes);

/// From 0 to 1; a machine without a battery is always full.
float BatteryLevel();

NetworkReachability Reachability();
/// For tests; none goes back to asking the system.
void OverrideReachability(std::optional<NetworkReachability> reachability);

}  // namespace Device
}  // namespace Engine
