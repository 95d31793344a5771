#pragma once

/// Entries of `Engine::Preferences`.
namespace Kestrix::Sdk::Utils::KxPreferenceKeys {

// 1 for on, which is also what an absent entry means, and 0 for off.
inline constexpr const char* MusicKey = "game_music";
inline constexpr const char* EffectsKey = "game_effects";

// Reserved: the client neither reads nor writes these.
inline constexpr const char* LanguageKey = "game_language";
inline constexpr const char* TeamMember1 = "team_member_1";
inline constexpr const char* TeamMember2 = "team_member_2";
inline constexpr const char* TeamMember3 = "team_member_3";
inline constexpr const char* TeamMember4 = "team_member_4";

}  // namespace Kestrix::Sdk::Utils::KxPreferenceKeys
