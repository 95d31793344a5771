/*
 * Accepts TCP connections on the loopback interface and runs a handler for each on its own thread,
 * over TLS if a certificate was given. Accepted sockets do not block: reads and writes go through
 * `Transfer`, which tries, waits briefly and tries again. The end of a connection travels as an
 * `Ended` exception up to the connection's thread, which swallows it and cuts the socket.
 * `PumpUntil` lets a test wait for the results while posted tasks keep running.
 */
#include "support/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <sstream>

#include "core/Errors.h"
#include "engine/platform/MainThread.h"
#include "support/net/TestCertificate.h"

namespace Testing {

ServerConnection::ServerConnection(int socket, SSL_CTX* tls) : _socket(socket) {
    const int on = 1;
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (!tls) return;
    _tls = SSL_new(tls);
    SSL_set_fd(_tls, _socket);
    // The handshake is not made here but within the first `SSL_read` or `SSL_write`, on the thread
    // that calls it.
    SSL_set_accept_state(_tls);
}

ServerConnection::~ServerConnection() {
    // `SSL_free` accepts the null of a plain connection. It leaves the socket open, because
    // `SSL_set_fd` does not hand over ownership.
    SSL_free(_tls);
    close(_socket);
}

std::size_t ServerConnection::Transfer(const std::function<long()>& attempt, short readiness) {
    for (;;) {
        {
            // An SSL object must not be used by two threads at once. The lock covers one attempt
            // and not the wait below, so a writer can get in while a reader waits for data.
            const std::scoped_lock lock(_tlsMutex);
            // `SSL_get_error` also looks at this thread's error queue, where an older error would
            // distort its answer.
            ERR_clear_error();
            const long moved = attempt();
            if (moved > 0) return static_cast<std::size_t>(moved);
            const int reason = _tls ? SSL_get_error(_tls, static_cast<int>(moved)) : 0;
            const bool wouldBlock =
                _tls ? reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE : moved < 0 && errno == EAGAIN;
            if (!wouldBlock) throw Ended{};
        }
        pollfd socket{_socket, readiness, 0};
        // The wait is limited because readiness can miss the moment to retry: TLS may need the
        // other direction, or another thread's call may already have taken the bytes off the
        // socket.
        poll(&socket, 1, 20);
    }
}

std::string ServerConnection::Read(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t done = 0; done < size;) {
        const auto attempt = [&]() -> long {
            return _tls ? SSL_read(_tls, &bytes[done], static_cast<int>(size - done))
                        : read(_socket, &bytes[done], size - done);
        };
        done += Transfer(attempt, POLLIN);
    }
    return bytes;
}

RequestHead ServerConnection::ReadRequestHead() {
    // Reading single bytes stops exactly after the blank line, so whatever follows the head is
    // left for the next `Read`.
    std::string text;
    while (!text.ends_with("\r\n\r\n")) text += Read(1);

    RequestHead head;
    std::istringstream lines(text);
    std::string method, version, name, value;
    lines >> method >> head.Target >> version;
    // The name ends at the first colon and the value at the carriage return, so "Host:
    // localhost:80" becomes "host" with "localhost:80". At the closing blank line only whitespace
    // is left, and the loop ends.
    while (std::getline(lines >> std::ws, name, ':') && std::getline(lines, value, '\r')) {
        for (char& c : name) c = static_cast<char>(std::tolower(c));
        head.Headers[name] = value.erase(0, value.find_first_not_of(' '));
    }
    return head;
}

void ServerConnection::Write(std::string_view bytes) {
    // Held for the whole text, since `Transfer` may move it in several parts, between which
    // another writer could otherwise put its own bytes.
    const std::scoped_lock lock(_writeMutex);
    const auto attempt = [&]() -> long {
        return _tls ? SSL_write(_tls, bytes.data(), static_cast<int>(bytes.size()))
                    : write(_socket, bytes.data(), bytes.size());
    };
    while (!bytes.empty()) bytes.remove_prefix(Transfer(attempt, POLLOUT));
}

void ServerConnection::Cut() {
    // The descriptor is shut down but not closed, so threads still using it see the connection end
    // and cannot meet a reused number.
    shutdown(_socket, SHUT_RDWR);
}

LoopbackServer::LoopbackServer(const TestCertificate* certificate, Handler serve)
    : _serve(std::move(serve)), _listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Writing to a connection that the client has closed would otherwise kill the process.
    // Ignored, the signal becomes a failed write and so `Ended`.
    std::signal(SIGPIPE, SIG_IGN);
    // The port stays 0, which lets the system choose a free one; `getsockname` then writes the
    // choice back into `address`.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(_listener, generic, size) != 0 || listen(_listener, SOMAXCONN) != 0 ||
        getsockname(_listener, generic, &size) != 0) {
        throw IOException("Cannot listen on the loopback interface");
    }
    _port = ntohs(address.sin_port);

    if (certificate) {
        _tls = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_file(_tls, certificate->File().c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(_tls, certificate->File().c_str(), SSL_FILETYPE_PEM);
    }
    // Started last, because `Accept` uses the listener and the TLS context.
    _acceptor = std::thread(&LoopbackServer::Accept, this);
}

LoopbackServer::~LoopbackServer() {
    // Shutting the listener down makes `accept4` fail, which ends the acceptor. Once it is joined,
    // both lists stop growing and can be walked without the lock. Cutting the connections then
    // wakes their handlers, so that joining those threads does not wait for the clients.
    shutdown(_listener, SHUT_RDWR);
    _acceptor.join();
    for (const auto& connection : _connections) connection->Cut();
    for (std::thread& thread : _threads) thread.join();
    close(_listener);
    SSL_CTX_free(_tls);
}

std::size_t LoopbackServer::ConnectionCount() const {
    const std::scoped_lock lock(_mutex);
    // Ended connections stay in the list, so this counts all that were accepted.
    return _connections.size();
}

void LoopbackServer::Accept() {
    for (int socket; (socket = accept4(_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
        const std::scoped_lock lock(_mutex);
        const auto connection = _connections.emplace_back(std::make_shared<ServerConnection>(socket, _tls));
        _threads.emplace_back([this, connection] {
            try {
                _serve(connection);
            } catch (const ServerConnection::Ended&) {
                // The usual way for a conversation to end.
            }
            // The list still holds the connection after its handler returns, so the client would
            // not see it end without this cut.
            connection->Cut();
        });
    }
}

bool PumpUntil(const std::function<bool()>& condition) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 20s;
    for (; steady_clock::now() < deadline; std::this_thread::sleep_for(1ms)) {
        Engine::MainThread::RunPosted();
        if (condition()) return true;
    }
    return false;
}

}  // namespace Testing
