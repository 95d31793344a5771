// The guild controller's searches. A screen may outlive the controller, so no routine touches it after its first wait.
#include "core/text/Strings.h"
#include "engine/scene/Random.h"
#include "game/guilds/DiscoveryAnswer.h"
#include "game/guilds/GuildController.h"
#include "model/content/SocialTables.h"

namespace Velmora::Guilds {

using Engine::Routine;
using Model::GuildJoinType;
using Model::GuildPurpose;
using Model::GuildSearchParams;
using Model::GuildSearchParamsList;

namespace {

using GuildList = List<Shared<GuildDiscovery>>;
using Answer = DiscoveryAnswer<GuildDiscovery>;

// Serves twice: as the name of the query sent, and as the DiscoveryType by which
// CoDefaultGuildDiscovery picks its content rows.
constexpr const char* c_suggestionQuery = "GetDefaultBucket";
constexpr const char* c_singleSuggestionRow = "SingleGuildSuggestion";
constexpr int c_nameSearchLimit = 50;
constexpr float c_secondsBetweenReports = 0.5f;

// Lets the free functions and Suggestions write to the same log as the controller.
ILog& Log() {
    return LogManager::GetLogger<GuildController>();
}

/// Up to `limit` guilds of the answer that the results do not list yet.
void AddDiscoveryResults(std::string_view bucketId, GuildList& results, const GuildList& answer, int limit) {
    Log().Info("Bucket {0} found {1} guilds..", bucketId, answer.Count());
    // The limit counts what this answer adds, not the whole list. With 4 guilds listed, a limit of
    // 3 and an answer of 5 whose first is already listed, that one is skipped, the next three are
    // added and the loop stops at 7.
    const int countBefore = results.Count();
    for (const auto& guild : answer) {
        if (results.Count() - countBefore >= limit) break;
        if (!results.Any([&](const auto& listed) { return listed->GuildId == guild->GuildId; })) results.Add(guild);
    }
}

void LogSearch(std::string_view kind, const GuildSearchParams& row) {
    Log().Debug("{0} search {1}: MinMembers: {2}, MaxMembers: {3}, JoinType: {4}, Result limit: {5}, Purpose: {6}",
                kind, row.Id, row.MinMembers, row.MaxMembers, row.JoinType, row.ResultLimit, row.Purpose);
}

// The parameters go by position. CoSingleGuildDiscovery appends its own after these three, so a
// new one must not be put in between.
List<std::string> SuggestionParameters(const GuildSearchParams& row) {
    return {ToText(row.ResultLimit), ToText(row.MinMembers), ToText(row.MaxMembers)};
}

// The query has to fit the parameters that CoDiscoverGuildsByName adds under the same two
// conditions. With only a join type, for example, it sends four parameters to "GetByNameType".
const char* NameQuery(bool byPurpose, bool byJoinType) {
    if (byPurpose) return byJoinType ? "GetByName2Param" : "GetByNameAmbition";
    return byJoinType ? "GetByNameType" : "GetByName";
}

/// Gathers the answers to several requests in the order of their arrival. Those that come after its end are dropped.
/// The guilds that the player has asked to join are listed as they come, whatever the other answers have listed.
class Suggestions final : public Object {
public:
    GuildList Results;
    // Requests still unanswered; at zero the search is over. It is raised before a request goes
    // out, so that even an answer given during the call would count correctly.
    int Running = 0;

    void FetchRequested(Lumo::Sdk::CommandPipeline& pipeline, const List<std::string>& ids) {
        Log().Debug("Discovering guilds with pending requests: {0}", Strings::Join(ids, ","));
        ++Running;
        pipeline.GetDiscoverable<GuildDiscovery>(ids, Bind(this, [this](const GuildList& answer) {
                                                     Results.AddRange(answer);
                                                     --Running;
                                                 }));
    }

    void Query(Lumo::Sdk::CommandPipeline& pipeline, const Shared<GuildSearchParams>& row) {
        LogSearch("Default", *row);
        ++Running;
        // Holds the row as well, since its id and limit are needed only when the answer comes.
        const auto onAnswer = [this, row](const GuildList& answer) {
            AddDiscoveryResults(row->Id, Results, answer, row->ResultLimit);
            --Running;
        };
        pipeline.Discover<GuildDiscovery>(c_suggestionQuery, SuggestionParameters(*row), Bind(this, onAnswer));
    }
};

}  // namespace

Routine GuildController::CoDefaultGuildDiscovery(SearchCallback callback) {
    // Lives in the routine's own frame. If the screen ends the routine, this goes with it and late
    // answers find nothing to write to.
    Suggestions search;
    if (!_player->GuildJoinRequests.empty())
        search.FetchRequested(*_pipeline, AsDocumentIds(_player->GuildJoinRequests.Keys()));
    for (const auto& row : _pipeline->ContentManager().Table<GuildSearchParamsList>()) {
        // A row without a type is passed over in silence; one with an unknown type is logged and
        // skipped, and the other searches go on.
        if (row->DiscoveryType == c_suggestionQuery) {
            search.Query(*_pipeline, row);
        } else if (!row->DiscoveryType.empty()) {
            _log.Error("Unsupported search {0} with type {1}", row->Id, row->DiscoveryType);
        }
    }
    _log.Trace("Waiting for guild discovery...");

    for (int reported = 0; search.Running > 0;) {
        co_await Engine::Seconds(c_secondsBetweenReports);
        // `exchange` stores the new count and returns the old one, so a report is made only when
        // something was added. With counts of 0, 4, 4 and 9 at four successive ticks, the second
        // and the fourth report.
        if (std::exchange(reported, search.Results.Count()) != search.Results.Count()) callback(search.Results, false);
    }
    // Comes even if nothing was found or no request was made, so a screen can rely on it to stop
    // waiting.
    callback(search.Results, true);
}

Routine GuildController::CoSingleGuildDiscovery(Action<Shared<GuildDiscovery>> callback) {
    const auto row = _pipeline->ContentManager().Table<GuildSearchParamsList>().Find(c_singleSuggestionRow);
    if (!row) co_return callback(nullptr);

    LogSearch("Single guild", *row);
    List<std::string> parameters = SuggestionParameters(*row);
    // Join type and purpose follow the three common parameters as quoted text, whereas the search
    // by name sends them as numbers.
    parameters.AddRange({Format("'{0}'", row->JoinType), Format("'{0}'", row->Purpose)});
    const auto answer = Answer::ToQuery(*_pipeline, c_suggestionQuery, parameters);
    _log.Trace("Waiting for guild discovery...");
    co_await answer;

    const GuildList& found = answer->Records();
    // The empty answer is sorted out first, as there would be no index to draw.
    callback(found.empty() ? nullptr : found[Engine::Random::Range(0, found.Count())]);
}

// The callback is taken by value because it is called after the wait, when the caller's own may be
// gone.
Routine GuildController::CoDiscoverGuildsByName(SearchCallback callback, std::string name, GuildPurpose purpose,
                                                GuildJoinType joinType, int32_t levelRestriction) {
    const bool byPurpose = purpose != GuildPurpose::None;
    const bool byJoinType = joinType != GuildJoinType::None;
    List<std::string> parameters{ToText(c_nameSearchLimit), GuildDiscovery::SimplifyName(name),
                                 ToText(levelRestriction)};
    // The join type goes before the purpose when both are given, which makes five parameters in
    // all.
    if (byJoinType) parameters.Add(ToText(static_cast<int32_t>(joinType)));
    if (byPurpose) parameters.Add(ToText(static_cast<int32_t>(purpose)));

    const RequestTimer timer("GuildSearch");
    const auto answer = Answer::ToQuery(*_pipeline, NameQuery(byPurpose, byJoinType), parameters);
    co_await answer;
    timer.Report();

    GuildList results;
    // With the answer's own size as the limit, only duplicates are left out. "1" is just the label
    // in the log line.
    AddDiscoveryResults("1", results, answer->Records(), answer->Records().Count());
    callback(results, true);
}

void GuildController::GetGuildInfoById(Guid id, Action<Shared<GuildDiscovery>, bool> callback) {
    // Without a callback a cached record does not end the call: the guild is fetched again and the
    // cache renewed.
    if (const auto cached = _guildInfos.ValueOr(id); cached && callback) return callback(cached, true);

    const auto onAnswer = [this, id, callback, timer = RequestTimer("GuildInfoById")](const GuildList& answer) {
        timer.Report();
        // Anything but exactly one record counts as not found. A miss is not cached, so the next
        // call asks again.
        const bool found = answer.Count() == 1;
        if (found) _guildInfos.Set(id, answer.front());
        if (callback) callback(found ? answer.front() : nullptr, found);
    };
    _pipeline->GetDiscoverable<GuildDiscovery>({id.ToString()}, Bind(this, onAnswer));
}

}  // namespace Velmora::Guilds
