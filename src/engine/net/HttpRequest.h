#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct HttpOptions {
    /// Also accept an absolute path or a "file://" address. Never set it for an address that came from a service.
    bool AllowLocalFiles = false;
    /// A larger body fails the request, as soon as its length is announced or has arrived. The default suits a data
    /// file; whoever expects more says so.
    std::size_t MaxBodySize = std::size_t{64} << 20;
};

struct HttpResponse {
    /// 0 when no response arrived; 200 for a local file that was read.
    int Status = 0;
    std::vector<std::uint8_t> Body{};
    /// Empty exactly when the whole body arrived with a 2xx status.
    std::string Error{};

    bool IsSuccess() const { return Error.empty(); }
    std::string_view Text() const { return {reinterpret_cast<const char*>(Body.data()), Body.size()}; }
};

/// One HTTP(S) GET that runs in the background over shared keep-alive connections, with no response cache. Certificates
/// and host names are verified (`SSL_CERT_FILE` replaces the system's store) and redirects stay on http(s).
///
/// It completes on the main thread, in `MainThread::RunPosted`, never inside the constructor. Destroying it aborts it;
/// the callback may do so.
///
/// All unfinished requests together hold at most `MaxBytesAtOnce` of their bodies: the one that would pass it fails, as
/// does one for which the memory runs out. That leaves room for one data file at its bound as it grows, and keeps a
/// service whose downloads never end from taking more, however many it names at once.
class HttpRequest {
public:
    static constexpr std::size_t MaxBytesAtOnce = std::size_t{96} << 20;

    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpRequest(std::string url, Callback onDone = {}, HttpOptions options = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const;
    bool IsDone() const;
    /// From 0 to 1.
    float Progress() const;
    /// Meaningful once done.
    const HttpResponse& Response() const;

    /// An unfinished request is done at once, with an error, and its callback is never called.
    void Abort();

    /// Waits for the answer on the calling thread, which may be any.
    static HttpResponse GetBlocking(const std::string& url, HttpOptions options = {});

private:
    struct State;
    std::shared_ptr<State> _state;
};

/// Percent-encodes everything but letters, digits and "-._~".
std::string EscapeUrl(std::string_view text);

}  // namespace Engine
