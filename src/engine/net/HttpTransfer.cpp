#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <list>
#include <mutex>
#include <new>
#include <thread>

#include "core/logging/Console.h"

namespace Engine {
namespace {

constexpr long c_connectSeconds = 30;
constexpr long c_stallSeconds = 60;
constexpr long c_maxRedirects = 10;
constexpr long c_maxConnectionsPerHost = 8;

/// One transfer with its curl handle, which points back at it. It counts what its body holds into the total of all
/// transfers, which it shares with them.
class Download {
public:
    Download(std::shared_ptr<HttpTransfer> transfer, std::size_t& heldByAll)
        : _transfer(std::move(transfer)), _heldByAll(heldByAll) {
        Set(CURLOPT_URL, _transfer->Url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, c_maxRedirects);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_CONNECTTIMEOUT, c_connectSeconds);
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, c_stallSeconds);
        Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_transfer->MaxBodySize));
        Set(CURLOPT_ERRORBUFFER, _errorText);
        Set(CURLOPT_WRITEFUNCTION, &Download::OnData);
        Set(CURLOPT_WRITEDATA, this);
        if (const char* trusted = std::getenv("SSL_CERT_FILE"); trusted && *trusted) {
            Set(CURLOPT_CAINFO, trusted);
            Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        }
    }
    ~Download() {
        Release();
        curl_easy_cleanup(_handle);
    }
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    CURL* Handle() const { return _handle; }
    bool IsAborted() const { return _transfer->Aborted; }

    void Finish(CURLcode result) {
        Release();
        try {
            Report(result);
        } catch (const std::exception& error) {
            // Most likely the memory ran out on the way to the caller, who must hear of the transfer all the same.
            FailAgain(error.what());
        }
    }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(_handle, option, value);
    }

    static std::size_t OnData(char* data, std::size_t, std::size_t size, void* self) {
        return static_cast<Download*>(self)->Append(data, size) ? size : CURL_WRITEFUNC_ERROR;
    }

    void Report(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
        _response.Status = static_cast<int>(status);
        if (result != CURLE_OK) {
            // Gone with its memory, which assigning an empty list would keep for as long as the request lives.
            _response.Body = std::vector<std::uint8_t>();
            _response.Error = _failure ? _failure : *_errorText ? _errorText : curl_easy_strerror(result);
        } else if (status / 100 != 2) {
            _response.Error = "HTTP status " + std::to_string(status);
        }
        _transfer->OnDone(std::move(_response));
    }

    void FailAgain(const char* reason) {
        try {
            _transfer->OnDone({.Status = _response.Status, .Error = reason});
        } catch (const std::exception& error) {
            Console::LogError(std::string("A transfer cannot report its failure: ") + error.what());
        }
    }

    /// Called by curl, through which no exception may pass: it notes why it fails, and `Report` says so.
    bool Append(const char* data, std::size_t size) {
        auto& body = _response.Body;
        if (size > _transfer->MaxBodySize - body.size()) {
            _failure = "The response is too large";
            return false;
        }
        curl_off_t expected = 0;
        curl_easy_getinfo(_handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        if (!Reserve(body.size() + size, static_cast<std::size_t>(std::max(expected, curl_off_t{0})))) return false;
        body.insert(body.end(), data, data + size);

        if (expected > 0)
            _transfer->Progress = std::min(1.0f, static_cast<float>(body.size()) / static_cast<float>(expected));
        return true;
    }

    /// Grows the body to its announced length at once, or else by powers of two, never past the bound, and counts what
    /// it takes from the start. While the bytes are copied the old block lies beside the new one, and is counted too.
    bool Reserve(std::size_t size, std::size_t announced) {
        auto& body = _response.Body;
        if (size <= body.capacity()) return true;
        const std::size_t wanted = std::max({size, announced, std::bit_ceil(2 * body.capacity())});
        const std::size_t capacity = std::min(_transfer->MaxBodySize, wanted);
        if (capacity > HttpRequest::MaxBytesAtOnce - _heldByAll) {
            _failure = "Too much is being downloaded at once";
            return false;
        }
        try {
            body.reserve(capacity);
        } catch (const std::bad_alloc&) {
            _failure = "Out of memory for the response";
            return false;
        }
        _heldByAll += body.capacity() - _charged;
        _charged = body.capacity();
        return true;
    }

    void Release() { _heldByAll -= std::exchange(_charged, 0); }

    std::shared_ptr<HttpTransfer> _transfer;
    std::size_t& _heldByAll;
    std::size_t _charged = 0;
    CURL* _handle = curl_easy_init();
    HttpResponse _response;
    /// Why the body was refused, kept as static text, for noting it must not allocate.
    const char* _failure = nullptr;
    char _errorText[CURL_ERROR_SIZE]{};
};

class TransferThread {
public:
    static TransferThread& Instance() {
        static TransferThread s_instance;
        return s_instance;
    }

    void Start(std::shared_ptr<HttpTransfer> transfer) {
        const std::scoped_lock lock(_mutex);
        _waiting.emplace_back(std::move(transfer), _heldByAll);
        Wake();
    }

    void Wake() { curl_multi_wakeup(_multi); }

private:
    TransferThread() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, c_maxConnectionsPerHost);
        _thread = std::thread(&TransferThread::Run, this);
    }

    ~TransferThread() {
        _stopping = true;
        Wake();
        _thread.join();
        Drop([](const Download&) { return true; });
        curl_multi_cleanup(_multi);
    }

    void Run() {
        while (!_stopping) {
            AdoptWaiting();
            Drop([](const Download& download) { return download.IsAborted(); });
            int unfinished = 0;
            curl_multi_perform(_multi, &unfinished);
            FinishCompleted();
            curl_multi_poll(_multi, nullptr, 0, 60'000, nullptr);
        }
    }

    void AdoptWaiting() {
        const std::scoped_lock lock(_mutex);
        for (const Download& download : _waiting) curl_multi_add_handle(_multi, download.Handle());
        _running.splice(_running.end(), _waiting);
    }

    void FinishCompleted() {
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            const CURLMsg done = *message;
            Drop([&](Download& download) {
                if (download.Handle() != done.easy_handle) return false;
                download.Finish(done.data.result);
                return true;
            });
        }
    }

    template <class Predicate>
    void Drop(Predicate isOver) {
        _running.remove_if([&](Download& download) {
            if (!isOver(download)) return false;
            curl_multi_remove_handle(_multi, download.Handle());
            return true;
        });
    }

    CURLM* _multi = nullptr;
    std::mutex _mutex;
    /// By the bodies of the running transfers; touched on the transfer thread only.
    std::size_t _heldByAll = 0;
    std::list<Download> _waiting;
    std::list<Download> _running;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

}  // namespace

void StartTransfer(std::shared_ptr<HttpTransfer> transfer) {
    TransferThread::Instance().Start(std::move(transfer));
}

void AbortTransfer(HttpTransfer& transfer) {
    transfer.Aborted = true;
    TransferThread::Instance().Wake();
}

}  // namespace Engine
