#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct ssl_st;
struct ssl_ctx_st;

namespace Testing {

class TestCertificate;

struct RequestHead {
    std::string Target;
    /// By lower-case name.
    std::map<std::string, std::string> Headers;
};

/// An accepted connection, plain or TLS. One thread may read while others write or cut it.
class ServerConnection {
public:
    /// Thrown by a read or write once either side has ended the connection.
    struct Ended {};

    ServerConnection(int socket, ssl_ctx_st* tls);
    ~ServerConnection();

    std::string Read(std::size_t size);
    RequestHead ReadRequestHead();
    void Write(std::string_view bytes);
    void Cut();

private:
    /// Moves at least one byte, waiting for the socket as long as it takes.
    std::size_t Transfer(const std::function<long()>& attempt, short readiness);

    int _socket;
    ssl_st* _tls = nullptr;
    std::mutex _tlsMutex;
    std::mutex _writeMutex;
};

/// Listens on a free port of 127.0.0.1 and serves each connection on a thread of its own.
class LoopbackServer {
public:
    using Handler = std::function<void(const std::shared_ptr<ServerConnection>&)>;

    /// Speaks TLS when given a certificate. A connection is cut when its handler returns.
    LoopbackServer(const TestCertificate* certificate, Handler serve);
    ~LoopbackServer();

    int Port() const { return _port; }
    bool IsSecure() const { return _tls != nullptr; }
    std::size_t ConnectionCount() const;

private:
    void Accept();

    Handler _serve;
    ssl_ctx_st* _tls = nullptr;
    int _listener;
    int _port = 0;
    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<ServerConnection>> _connections;
    std::vector<std::thread> _threads;
    std::thread _acceptor;
};

/// Runs the tasks posted to the main thread until `condition` holds; false after 20 seconds of real time.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition);

}  // namespace Testing
