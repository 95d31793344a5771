/*
 * Turns durations, ages, ratios and stats into texts, and switches scene objects on and off. The
 * duration formatters split their milliseconds through Parts and differ in the units they show.
 * The two age formatters share DaysAgo for anything older than a day, and each words the last day
 * in its own way.
 */
#include "game/ux/UXHelpers.h"

#include "client/media/audio/AudioEventManager.h"
#include "core/text/Strings.h"
#include "engine/platform/WallClock.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "model/character/memories/MemoryModel.h"
#include "model/character/stats/StatList.h"

namespace Velmora::UXHelpers {
namespace {

using namespace std::chrono;

/// The parts of a negative duration are all zero or negative.
struct Parts {
    int32_t Days, Hours, Minutes, Seconds;

    // Each smaller unit is taken from what the larger ones leave: 93784000 ms are 93784 s, or 1
    // day, 2 hours, 3 minutes and 4 seconds. Fractions of a second are cut off.
    explicit Parts(int64_t milliseconds) {
        const auto total = static_cast<int32_t>(milliseconds / 1000);
        Days = total / 86400;
        Hours = total % 86400 / 3600;
        Minutes = total % 3600 / 60;
        Seconds = total % 60;
    }
};

/// Nothing for a day or less.
Optional<std::string> DaysAgo(milliseconds age) {
    const int64_t whole = floor<days>(age).count();
    // Goes from the largest unit down, with years of 365 days and months of 30: 800 days give 2
    // years, 400 the single year, 59 the single month.
    if (whole >= 2 * 365) return Texts().GetText("LOC_UI_TIME_AGO_YEARS{years}", whole / 365);
    if (whole >= 365) return Texts().GetText("LOC_UI_TIME_AGO_YEAR");
    if (whole >= 2 * 30) return Texts().GetText("LOC_UI_TIME_AGO_MONTHS{months}", whole / 30);
    if (whole >= 30) return Texts().GetText("LOC_UI_TIME_AGO_MONTH");
    // Compares the exact age, not the whole days: 48 hours sharp still read as yesterday, a
    // millisecond more as 2 days.
    if (age > days(2)) return Texts().GetText("LOC_UI_TIME_AGO_DAYS{days}", whole);
    if (age > days(1)) return Texts().GetText("LOC_UI_TIME_AGO_YESTERDAY");
    return {};
}

}  // namespace

std::string FormatTime(int64_t milliseconds) {
    const Parts time(milliseconds);
    List<std::string> units;
    if (time.Days > 0) units.Add(Format("{0}d", time.Days));
    if (time.Hours > 0) units.Add(Format("{0}h", time.Hours));
    // Minutes give way to days, and seconds to days or hours, so 1 day, 2 hours and 3 minutes read
    // "1d 2h".
    if (time.Minutes > 0 && time.Days == 0) units.Add(Format("{0}m", time.Minutes));
    if (time.Seconds > 0 && time.Days == 0 && time.Hours == 0) units.Add(Format("{0}s", time.Seconds));
    return Strings::Join(units, " ");
}

std::array<std::string, 4> FormatTimeArray(int64_t milliseconds) {
    const Parts time(milliseconds);
    return {ToText(time.Days), ToText(time.Hours, "00"), ToText(time.Minutes, "00"), ToText(time.Seconds, "00")};
}

std::string FormatClock(int64_t milliseconds) {
    const auto parts = FormatTimeArray(milliseconds);
    return Format("{0}:{1}:{2}", parts[1], parts[2], parts[3]);
}

int32_t TimeToHours(int64_t milliseconds) {
    const Parts time(milliseconds);
    return time.Days * 24 + time.Hours;
}

std::string DateTimeAgo(milliseconds age, double momentAgoLimitSeconds) {
    // Tested first, so a large limit also covers ages that would otherwise read as hours or days.
    if (duration<double>(age).count() < momentAgoLimitSeconds) return Texts().GetText("LOC_UI_TIME_AGO_MOMENT");
    if (const auto text = DaysAgo(age)) return *text;
    // The comparison is strict: one hour sharp falls through and reads as 60 minutes.
    if (age > 1h) return Texts().GetText("LOC_UI_TIME_AGO_HOURS{hours}", age / 1h);
    if (age > 1min) return Texts().GetText("LOC_UI_TIME_AGO_MINUTES{minutes}", age / 1min);
    if (age > 1s) return Texts().GetText("LOC_UI_TIME_AGO_SECONDS{seconds}", age / 1s);
    return Texts().GetText("LOC_UI_TIME_AGO_SECOND");
}

std::string DateTimeAgoChat(milliseconds age) {
    if (const auto text = DaysAgo(age)) return *text;

    const Engine::WallClock::TimePoint now = Engine::WallClock::UtcNow();
    // The local time now, less the age, is the local time of sending, and taking off its whole
    // days leaves the time of day. At 09:10 UTC with an offset of 2 hours, an age of 30 minutes
    // gives 10:40.
    const auto sent = floor<milliseconds>(now) + Engine::WallClock::LocalOffset(now) - age;
    const hh_mm_ss clock(sent - floor<days>(sent));
    return Texts().GetText("LOC_UI_TIME_HH:MM(hours){minutes}", clock.hours().count(),
                           ToText(clock.minutes().count(), "00"));
}

std::string FloatToPercentage(float value) {
    return ToText(value * 100, "0") + "%";
}

std::string GetMemoryDescription(const Model::MemoryModel& memory, bool upgraded) {
    std::string lines;
    const Model::StatList stats = memory.GetMemoryStats(Game().Content(), upgraded);
    for (const Model::StatListEntry& entry : stats.Entries) lines += Texts().GetStatEntry(entry) + "\n";
    return lines;
}

bool SceneObjectSetActive(const Handle<Engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
    return object && object->IsActiveSelf();
}

bool SceneObjectSetActive(const Handle<Engine::Component>& component, bool active) {
    return component && SceneObjectSetActive(Handle(&component->Owner()), active);
}

void ShowFirst(const List<Handle<Engine::SceneObject>>& objects, int32_t count) {
    // A count of zero or less hides the whole row, and one beyond its length shows it all.
    for (int i = 0; i < objects.Count(); ++i) objects[i]->SetActive(i < count);
}

void ShowOnly(const List<Handle<Engine::SceneObject>>& objects, int32_t index) {
    for (int i = 0; i < objects.Count(); ++i) objects[i]->SetActive(i == index);
}

void PlaySound(const std::string& eventName) {
    // Without a manager the sound is dropped silently.
    if (const auto sounds = Kestrix::Sdk::Audio::AudioEventManager::Instance()) sounds->PlayEvent(eventName);
}

}  // namespace Velmora::UXHelpers
