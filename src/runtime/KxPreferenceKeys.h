#pragma once

/// Entries of `Engine::Preferences`.
namespace Kestrix::Sdk::Utils::KxPreferenceKeys {

// 1 for on, which is also what an absent entry means, and 0 for off.
inline constexpr const char* S_MusicKey = "game_music";
inline constexpr const char* S_EffectsKey = "game_effects";

// Reserved: the client neither reads nor writes these.
inline constexpr const char* S_LanguageKey = "game_language";
inline constexpr const char* S_TeamMember1 = "team_member_1";
inline constexpr const char* S_TeamMember2 = "team_member_2";
inline constexpr const char* S_TeamMember3 = "team_member_3";
inline constexpr const char* S_TeamMember4 = "team_member_4";

}  // namespace Kestrix::Sdk::Utils::KxPreferenceKeys
