#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/text/Format.h"
#include "core/text/OptionalText.h"
#include "service/analytics/AnalyticsEvent.h"

namespace Lumo::Sdk::Analytics {

/// Takes named values, as text.
class IRecordable {
public:
    virtual ~IRecordable() = default;

    template <Printable T>
    void RecordField(std::string_view key, const T& value) {
        RecordText(key, ToText(value));
    }
    /// Absent text records nothing.
    void RecordField(std::string_view key, const OptionalText& value) {
        if (!value.IsNull()) RecordText(key, value);
    }

private:
    virtual void RecordText(std::string_view key, std::string value) = 0;
};

/// The fields recorded about one command or model. The client discards them: analytics of the rules are gathered where
/// the service runs the same commands.
class Recordable : public IRecordable {
public:
    /// The class name of what the record describes.
    std::string ParentName;

    void RecordFields(const Recordable& other) {
        for (const auto& [key, value] : other._fields) RecordField(key, value);
    }
    bool HasRecords() const { return !_fields.empty(); }
    AnalyticsEvent::Fields PopRecords() { return std::exchange(_fields, {}); }

protected:
    AnalyticsEvent::Fields _fields;

private:
    void RecordText(std::string_view, std::string) override {}
};

namespace KeyHelpers {

inline std::string GetDeltaKey(std::string_view key) {
    return std::string(key) + "_delta";
}

}  // namespace KeyHelpers

namespace RecordableExtensions {

/// Records a value that has changed, unless it changed to its type's default.
template <class T>
void RecordChange(IRecordable& recordable, std::string_view key, const T& oldValue, const T& newValue) {
    if constexpr (std::is_same_v<T, std::string>) {
        // The default of text is absence, which a plain string does not have.
        if (newValue != oldValue) recordable.RecordField(key, newValue);
    } else if (!(newValue == T{}) && !(newValue == oldValue)) {
        recordable.RecordField(key, newValue);
    }
}

/// Records the difference of a value that has changed; integer differences wrap.
template <class T>
    requires std::is_arithmetic_v<T>
void RecordDelta(IRecordable& recordable, std::string_view key, T oldValue, T newValue) {
    if (oldValue == newValue) return;
    if constexpr (std::is_integral_v<T>) {
        using Unsigned = std::make_unsigned_t<T>;
        const auto delta = static_cast<Unsigned>(static_cast<Unsigned>(newValue) - static_cast<Unsigned>(oldValue));
        recordable.RecordField(KeyHelpers::GetDeltaKey(key), static_cast<T>(delta));
    } else {
        recordable.RecordField(KeyHelpers::GetDeltaKey(key), static_cast<T>(newValue - oldValue));
    }
}

}  // namespace RecordableExtensions

}  // namespace Lumo::Sdk::Analytics
