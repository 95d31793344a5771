/*
 * Collects the properties of one event, hands the event to a queue and packs it into bytes. The
 * constructor fills in what it can tell at creation; Send moves the event out, and whoever takes
 * it from the queue may add more before calling Finish.
 */
#include "client/media/analytics/ClientAnalyticsEvent.h"

#include <cstring>

#include "core/text/Strings.h"
#include "core/text/UtcText.h"
#include "engine/scene/Time.h"
#include "runtime/ConcurrentQueue.h"
#include "service/analytics/AnalyticsExtensions.h"

namespace Kestrix::Sdk::Analytics {
namespace {

// 2 + 8 + 4 + 4 bytes, as FormatSessionToken reads them.
constexpr size_t c_sessionTokenSize = 18;

template <class Integer>
int64_t LittleEndianAt(ByteView bytes, size_t offset) {
    Integer value;
    // Copied because the offsets are not aligned. A signed Integer keeps its sign when widened.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

ClientAnalyticsEvent::ClientAnalyticsEvent(std::string_view eventType, std::chrono::system_clock::time_point time,
                                           std::weak_ptr<Queue> queue, ByteView sessionToken)
    : _queue(std::move(queue)) {
    AddProperty("ClientEventType", eventType);
    AddProperty("Time", RoundTripText(time));
    AddProperty("TimeSinceStartup", Engine::Time::UnscaledNow());
    AddProperty("SessionToken", FormatSessionToken(sessionToken));
}

ClientAnalyticsEvent& ClientAnalyticsEvent::SetText(std::string_view propertyName, std::string_view text) {
    // Quotes get a backslash here, before the text is stored.
    _properties.Set(std::string(propertyName), Strings::Replace(text, "\"", "\\\""));
    return *this;
}

void ClientAnalyticsEvent::Send() {
    // Does nothing once the queue is gone. Otherwise this event is left empty, ready for reuse.
    if (const std::shared_ptr<Queue> queue = _queue.lock()) queue->Enqueue(std::exchange(*this, {}));
}

Bytes ClientAnalyticsEvent::Finish() const {
    return Lumo::Sdk::Analytics::AnalyticsExtensions::GetClientAnalyticsPayload(Name, _properties);
}

std::string ClientAnalyticsEvent::FormatSessionToken(ByteView sessionToken) {
    if (sessionToken.size() != c_sessionTokenSize) return "";
    // The lower half is added with its sign: the service matches sessions by this very text.
    const int64_t last = (LittleEndianAt<int32_t>(sessionToken, 10) << 32) + LittleEndianAt<int32_t>(sessionToken, 14);
    // The first two bytes read high byte first: 0x12, 0x34 give "1234". In the last group, halves
    // of 1 and -1 give 00000000ffffffff, where joining the bits would give 00000001ffffffff.
    return Format("{0:x4}-{1:x16}-{2:x16}", sessionToken[0] << 8 | sessionToken[1],
                  LittleEndianAt<int64_t>(sessionToken, 2), last);
}

}  // namespace Kestrix::Sdk::Analytics
