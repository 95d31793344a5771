#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// Small facts about the player that belong to no other model, by key.
class BlackboardModel : public Model, public IAnalyzable {
public:
    /// In `LongValues`, with the team and the slot: the reference id of the character who stood there last.
    static constexpr const char* TeamContentsEntryFormat = "Team_{0}.Slot_{1}";
    /// In `BoolValues`.
    static constexpr const char* OpeningStoryTextShown = "OpeningTextShown";

    OrderedMap<std::string, int64_t> LongValues;
    OrderedMap<std::string, bool> BoolValues;
    OrderedMap<std::string, FixedPoint> FixedPointValues;
    OrderedMap<std::string, OptionalText> StringValues;
    /// The save-data fixes that are settled. Absent in old saves.
    Optional<List<std::string>> CompletedFixes;

    void Init() { CompletedFixes.emplace(); }

    // These replace the key's value, if it has one.
    void AddLong(std::string key, int64_t value) { LongValues.Set(std::move(key), value); }
    void AddBoolean(std::string key, bool value) { BoolValues.Set(std::move(key), value); }
    void AddFixedPoint(std::string key, FixedPoint value) { FixedPointValues.Set(std::move(key), value); }
    void AddString(std::string key, OptionalText value) { StringValues.Set(std::move(key), std::move(value)); }

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<BlackboardModel>& type);
};

}  // namespace Velmora::Model
