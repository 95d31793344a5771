#pragma once

#include <array>
#include <chrono>

#include "engine/scene/Component.h"

namespace Velmora::Model {
class MemoryModel;
}

/// Texts and small changes that many screens need.
namespace Velmora::UXHelpers {

/// The two largest units, without those that are zero: "2d 3h", "5h", "4m 5s". Empty below one second.
std::string FormatTime(int64_t milliseconds);
/// Days, then hours, minutes and seconds in two digits.
std::array<std::string, 4> FormatTimeArray(int64_t milliseconds);
/// "02:04:05", without the whole days.
std::string FormatClock(int64_t milliseconds);
int32_t TimeToHours(int64_t milliseconds);

std::string DateTimeAgo(std::chrono::milliseconds age, double momentAgoLimitSeconds);
/// For the last day, the time on the device's clock.
std::string DateTimeAgoChat(std::chrono::milliseconds age);

/// 0.5 is "50%".
std::string FloatToPercentage(float value);
/// A line for each of its bonuses, every one with its line break.
std::string GetMemoryDescription(const Model::MemoryModel& memory, bool upgraded);

/// For what may be missing. Gives the object's flag afterwards, and false when there is none.
bool SceneObjectSetActive(const Handle<Engine::SceneObject>& object, bool active);
bool SceneObjectSetActive(const Handle<Engine::Component>& component, bool active);

/// Of a row of stars or pips.
void ShowFirst(const List<Handle<Engine::SceneObject>>& objects, int32_t count);
/// Of a set of alternatives; none for an index outside the list.
void ShowOnly(const List<Handle<Engine::SceneObject>>& objects, int32_t index);

/// Plays a sound event that comes from no place.
void PlaySound(const std::string& eventName);

}  // namespace Velmora::UXHelpers
