#pragma once

#include <chrono>

#include "core/Core.h"

namespace Kestrix::Sdk::Containers {
template <class T>
class ConcurrentQueue;
}

namespace Kestrix::Sdk::Analytics {

/// One record of what the client saw or did:
///
///     ClientAnalyticsManager::Instance()->CreateEvent("Loading_Step").AddProperty("Step", step).Send();
class ClientAnalyticsEvent {
public:
    using Queue = Containers::ConcurrentQueue<ClientAnalyticsEvent>;

    /// Of every event; its kind is the property "ClientEventType".
    static constexpr std::string_view Name = "ClientAnalytics";

    ClientAnalyticsEvent() = default;
    ClientAnalyticsEvent(std::string_view eventType, std::chrono::system_clock::time_point time,
                         std::weak_ptr<Queue> queue, ByteView sessionToken);

    /// Stores the value's text with its quotes escaped. An absent value changes nothing.
    template <Printable T>
    ClientAnalyticsEvent& AddProperty(std::string_view propertyName, const T& value) {
        if constexpr (std::is_same_v<T, OptionalText>) {
            if (value.IsNull()) return *this;
        }
        return SetText(propertyName, ToText(value));
    }
    template <class T>
    ClientAnalyticsEvent& AddProperty(std::string_view propertyName, const Optional<T>& value) {
        return value ? AddProperty(propertyName, *value) : *this;
    }
    ClientAnalyticsEvent& AddMessage(const auto& value) { return AddProperty("Message", value); }

    /// Hands the event to the writer, if that is still there, and leaves this object empty.
    void Send();

    /// In the order first added.
    const OrderedMap<std::string, std::string>& Properties() const { return _properties; }
    std::string Message() const { return _properties.ValueOr("Message"); }
    /// The form in which it is stored and uploaded.
    Bytes Finish() const;

    /// Empty unless the token has 18 bytes.
    static std::string FormatSessionToken(ByteView sessionToken);

private:
    ClientAnalyticsEvent& SetText(std::string_view propertyName, std::string_view text);

    OrderedMap<std::string, std::string> _properties;
    std::weak_ptr<Queue> _queue;
};

}  // namespace Kestrix::Sdk::Analytics
