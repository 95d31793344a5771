#pragma once

/// The keys under which the shell keeps things in `Engine::Preferences`.
namespace Velmora::ShellPreferences {

/// In Base64. It is the player's only credential: never log it.
inline constexpr const char* DeviceToken = "DeviceToken";
inline constexpr const char* PlayerId = "Player_ID";
inline constexpr const char* PlayerFullName = "Player_FullName";
inline constexpr const char* PreferredLanguage = "PreferredLanguage";
/// Only in builds with the debug menu: "Play" plays the tutorial, and anything else skips it.
inline constexpr const char* FTUEChoice = "FTUEChoice";

}  // namespace Velmora::ShellPreferences
