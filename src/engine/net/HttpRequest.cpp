/*
 * Runs a GET either as a local file read or as a background transfer and hands the outcome to the
 * main thread. Both ways post a task that ends in `State::Complete`, which the first outcome wins,
 * be it a response or an abort. The tasks hold the state weakly, so one that runs after the
 * request is destroyed does nothing. `GetBlocking` skips the posting and waits for the answer
 * itself.
 */
#include "engine/net/HttpRequest.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <utility>

#include "core/text/Format.h"
#include "engine/net/HttpTransfer.h"
#include "engine/platform/MainThread.h"

namespace Engine {
namespace {

std::optional<std::string> LocalPath(std::string_view url, const HttpOptions& options) {
    constexpr std::string_view c_fileScheme = "file://";
    if (url.starts_with(c_fileScheme)) url.remove_prefix(c_fileScheme.size());
    if (!options.AllowLocalFiles || !url.starts_with('/')) return std::nullopt;
    return std::string(url);
}

HttpResponse ReadLocalFile(const std::string& path, std::size_t maxSize) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return {.Error = error.message()};
    // Checked before the memory is taken. A file of exactly `maxSize` bytes passes, and an empty
    // one succeeds with an empty body.
    if (size > maxSize) return {.Error = "The file is too large"};

    std::vector<std::uint8_t> bytes(size);
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return {.Error = "Cannot read the file"};
    return {.Status = 200, .Body = std::move(bytes)};
}

std::shared_ptr<HttpTransfer> Fetch(const std::string& url, const HttpOptions& options,
                                    std::function<void(HttpResponse)> onDone) {
    auto transfer = std::make_shared<HttpTransfer>(url, options.MaxBodySize, std::move(onDone));
    StartTransfer(transfer);
    return transfer;
}

}  // namespace

struct HttpRequest::State {
    std::string Url;
    Callback OnDone;
    std::shared_ptr<HttpTransfer> Transfer{};
    HttpResponse Response{};
    bool Done = false;

    void Complete(HttpResponse response) {
        if (std::exchange(Done, true)) return;
        Response = std::move(response);
        // The callback may destroy the request. It is moved out first, and the posted task's own
        // reference keeps the state and its response alive until it returns.
        if (const Callback onDone = std::exchange(OnDone, {})) onDone(Response);
    }
};

HttpRequest::HttpRequest(std::string url, Callback onDone, HttpOptions options)
    : _state(std::make_shared<State>(std::move(url), std::move(onDone))) {
    // A strong reference in the transfer's callback would form a cycle, as the state owns the
    // transfer.
    const std::weak_ptr<State> weak = _state;
    if (const auto path = LocalPath(_state->Url, options)) {
        // Not left to a thread, so that offline play takes the same number of frames on every run.
        MainThread::Post([weak, path = *path, options] {
            if (const auto state = weak.lock()) state->Complete(ReadLocalFile(path, options.MaxBodySize));
        });
        return;
    }
    _state->Transfer = Fetch(_state->Url, options, [weak](HttpResponse response) {
        // The state is touched only inside the posted task, so its fields need no lock.
        MainThread::Post([weak, response = std::move(response)]() mutable {
            if (const auto state = weak.lock()) state->Complete(std::move(response));
        });
    });
}

HttpRequest::~HttpRequest() {
    Abort();
}

const std::string& HttpRequest::Url() const {
    return _state->Url;
}

bool HttpRequest::IsDone() const {
    return _state->Done;
}

float HttpRequest::Progress() const {
    // Also 1 after a failure or an abort. A local file stays at 0 until it is read.
    if (_state->Done) return 1;
    return _state->Transfer ? _state->Transfer->Progress.load() : 0;
}

const HttpResponse& HttpRequest::Response() const {
    return _state->Response;
}

void HttpRequest::Abort() {
    if (_state->Done) return;
    if (_state->Transfer) AbortTransfer(*_state->Transfer);
    // Cleared before `Complete`, which would otherwise call it. A response that was already posted
    // then finds `Done` set.
    _state->OnDone = {};
    _state->Complete({.Error = "Request aborted"});
}

HttpResponse HttpRequest::GetBlocking(const std::string& url, HttpOptions options) {
    if (const auto path = LocalPath(url, options)) return ReadLocalFile(*path, options.MaxBodySize);
    // Shared because `std::function` needs a callable that can be copied, and a promise cannot be.
    const auto answer = std::make_shared<std::promise<HttpResponse>>();
    Fetch(url, options, [answer](HttpResponse response) { answer->set_value(std::move(response)); });
    return answer->get_future().get();
}

// Works byte by byte, so a space gives "%20" and a UTF-8 "é" gives "%C3%A9". A slash becomes
// "%2F", so pass single parts of an address, not a whole one.
std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                std::string_view("-._~").find(c) != std::string_view::npos;
        escaped += unreserved ? std::string(1, c) : Format("%{0:X2}", static_cast<unsigned char>(c));
    }
    return escaped;
}

}  // namespace Engine
