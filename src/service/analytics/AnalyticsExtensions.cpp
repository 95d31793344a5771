/*
 * Packs an event as a leading 1, then its type, then its properties; the chained writes fix that
 * order in the payload, so a reader must follow it.
 */
#include "service/analytics/AnalyticsExtensions.h"

#include "service/messages/LumoMessageBuilder.h"

namespace Lumo::Sdk::Analytics {

Bytes AnalyticsExtensions::GetClientAnalyticsPayload(std::string_view eventType,
                                                     const AnalyticsEvent::Fields& properties) {
    constexpr int32_t leadingField = 1;
    return LumoMessageBuilder::Package(LumoMessageBuilder::DefaultBufferSize)
        .Write(leadingField)
        .Write(eventType)
        .Write(properties)
        .BuildCopy();
}

}  // namespace Lumo::Sdk::Analytics
