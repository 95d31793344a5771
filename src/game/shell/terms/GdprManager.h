#pragma once

#include <cstdint>

#include "engine/routines/Routine.h"

namespace Velmora {

/// Where a player stands with the terms at one moment. New terms are announced for some days before they take effect,
/// and may be put off for a day at a time until they do. Times are Unix milliseconds, and 0 is never.
struct GdprManager {
    /// Of the running session. With the debug menu a day is a minute, and the announcement lasts five.
    static GdprManager OfPlayer();

    // At the address that the texts or the settings give, else in the game's own reader.
    static void OpenTermsOfUse();
    static void OpenPrivacyPolicy();

    int64_t Now = 0;
    int64_t TermsUpdated = 0;
    int64_t Accepted = 0;
    int64_t Postponed = 0;
    int64_t Day = 86'400'000;
    int32_t WarningDays = 30;

    bool IsFirstTime() const { return Accepted == 0; }
    bool NewTermsInUse() const { return Now >= TermsUpdated; }
    bool HasAcceptedNewTerms() const { return Accepted >= TermsUpdated - Day * WarningDays; }
    /// Whole days.
    int32_t GetDaysUntilChange() const { return int32_t((TermsUpdated - Now) / Day); }
    bool Show30DaysWarning() const;
    bool NeedToShow() const;
};

/// Ends when the player's account is not marked for deletion and the terms need no answer, asking as needed.
Engine::Routine GdprCheck();

}  // namespace Velmora
