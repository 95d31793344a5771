#pragma once

#include "pipeline/CommandPipeline.h"

namespace Velmora::Guilds {

/// A discovery request for a routine to `co_await`. The answer may come after the routine has ended.
template <class Record>
class DiscoveryAnswer {
public:
    using RecordList = List<Shared<Record>>;

    static Shared<DiscoveryAnswer> ToQuery(Lumo::Sdk::CommandPipeline& pipeline, const std::string& name,
                                           List<std::string> parameters) {
        const auto answer = New<DiscoveryAnswer>();
        pipeline.Discover<Record>(name, std::move(parameters), Filling(answer));
        return answer;
    }

    static Shared<DiscoveryAnswer> ToFetch(Lumo::Sdk::CommandPipeline& pipeline, List<std::string> ids) {
        const auto answer = New<DiscoveryAnswer>();
        pipeline.GetDiscoverable<Record>(std::move(ids), Filling(answer));
        return answer;
    }

    bool IsDone() const { return _records.has_value(); }
    const RecordList& Records() const { return *_records; }

private:
    static Action<RecordList> Filling(const Shared<DiscoveryAnswer>& answer) {
        return [answer](RecordList records) { answer->_records = std::move(records); };
    }

    Optional<RecordList> _records;
};

/// Tells the engine's analytics how long a request took, in seconds of the engine's real-time clock.
class RequestTimer {
public:
    explicit RequestTimer(const char* eventName);

    void Report() const;

private:
    const char* _eventName;
    float _start;
};

List<std::string> AsDocumentIds(const List<Guid>& ids);

}  // namespace Velmora::Guilds
