/*
 * Runs secure WebSocket links on one shared background thread and reports to the main thread. A
 * link opens through a chain of asynchronous steps (host lookup, TCP connection, TLS handshake,
 * WebSocket upgrade), each started by the one before; then a read loop and at most one write at a
 * time run side by side. The owner's calls are posted to the background thread and handler calls
 * are posted the other way, so the link's state needs no lock. Pending steps share ownership of
 * the link, which may therefore outlive its owner until they end.
 */
#include "engine/net/WebSocket.h"

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cstdlib>
#include <deque>
#include <thread>

#include "core/Errors.h"
#include "core/logging/Console.h"
#include "engine/net/WebSocketAddress.h"
#include "engine/platform/MainThread.h"

namespace Engine {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

// Spans the whole opening, from the host lookup to the end of the upgrade, not each step.
constexpr std::chrono::seconds c_openTimeout{30};
constexpr std::size_t c_readSize = 16 * 1024;

/// The one thread on which all sockets work.
class SocketThread {
public:
    static asio::io_context& Context() {
        static SocketThread s_instance;
        return s_instance._context;
    }

private:
    // OpenSSL cleans up at exit; set up before this object, it does so after the thread has stopped.
    SocketThread() { OPENSSL_init_ssl(0, nullptr); }
    ~SocketThread() {
        // Steps still queued are never run after this; without it the work guard would keep `run`
        // going and the join would wait forever.
        _context.stop();
        _thread.join();
    }

    asio::io_context _context;
    asio::executor_work_guard<asio::io_context::executor_type> _keepRunning{_context.get_executor()};
    // Declared last, so that the context and its guard exist before the thread starts to use them.
    std::thread _thread{[this] { _context.run(); }};
};

std::string HeaderText(const std::string& text) {
    // A semicolon would start another cookie: the value "1; b=2" would otherwise pass for two.
    // Control characters, spaces, DEL and bytes beyond ASCII are refused as well.
    const auto breaksHeader = [](unsigned char c) { return c <= ' ' || c == ';' || c >= 0x7F; };
    // The text may be a credential, so the message leaves it out.
    if (std::ranges::any_of(text, breaksHeader))
        throw ArgumentException("A WebSocket cookie or sub-protocol has an illegal character");
    return text;
}

std::string CookieHeader(const WebSocketRequest& request) {
    std::string header;
    // The pairs (a, 1) and (b, 2) become "a=1; b=2".
    for (const auto& [name, value] : request.Cookies)
        header += (header.empty() ? "" : "; ") + HeaderText(name) + "=" + HeaderText(value);
    return header;
}

std::string TrustedCertificatesFile() {
    const char* file = std::getenv("SSL_CERT_FILE");
    return file ? file : "";
}

}  // namespace

/// The public functions are for the main thread, which alone touches `_handlers`; the rest runs on the socket thread.
class WebSocket::Connection : public std::enable_shared_from_this<Connection> {
public:
    // Checks the address and the header texts here, on the caller's thread, so that bad input
    // throws to the caller instead of reaching `OnError`.
    Connection(const WebSocketRequest& request, WebSocketHandlers handlers)
        : _handlers(std::move(handlers)),
          _address(WebSocketAddress::Parse(request.Url)),
          _subProtocol(HeaderText(request.SubProtocol)),
          _cookies(CookieHeader(request)) {
        _stream.binary(true);
        // Each outgoing message travels as a single frame.
        _stream.auto_fragment(false);
        _stream.read_message_max(request.MaxMessageSize);
    }

    // Kept apart from the constructor, because `shared_from_this` works only once a shared pointer
    // owns the object.
    void Open() {
        asio::post(_context, [self = shared_from_this()] { self->Resolve(); });
    }

    // Returns before anything is sent. Posted calls run in the order they were made, which keeps
    // the messages in order; after the link has closed they are dropped silently.
    void Send(std::vector<std::uint8_t> message) {
        asio::post(_context, [self = shared_from_this(), message = std::move(message)]() mutable {
            if (self->_closed) return;
            self->_outgoing.push_back(std::move(message));
            // A length of one means that no write is under way. With more in the queue, `Written`
            // gets to this message in its turn.
            if (self->_open && self->_outgoing.size() == 1) self->WriteNext();
        });
    }

    void Abort() {
        // Cleared at once on the main thread, so notifications already posted find nothing to
        // call, even while the link is still closing.
        _handlers = {};
        asio::post(_context, [self = shared_from_this()] { self->Close(); });
    }

private:
    /// The completion of one step: goes on with `next`, or reports that `what` failed. A step that throws, most likely
    /// for want of memory for a large message, fails the link rather than the thread of every socket.
    template <class... Results>
    auto Then(const char* what, void (Connection::*next)(Results...)) {
        // The captured pointer keeps the connection and its buffers alive while the step is
        // pending. `what` is kept as a bare pointer, so it must be a literal or live as long.
        return [self = shared_from_this(), what, next](ErrorCode error, auto&&... results) {
            // Closing makes the pending steps complete with an error, which is not worth a report.
            if (self->_closed) return;
            if (error) return self->Fail(std::string(what) + ": " + self->Explain(error));
            try {
                // A step without parameters ignores what the operation yields, as `Secure` does
                // with the endpoint and `Written` with the byte count.
                if constexpr (sizeof...(Results) == 0) {
                    (self.get()->*next)();
                } else {
                    (self.get()->*next)(results...);
                }
            } catch (const std::exception& failure) {
                self->Fail(std::string(what) + ": " + failure.what());
            }
        };
    }

    void Resolve() {
        _deadline.expires_after(c_openTimeout);
        _deadline.async_wait([self = shared_from_this()](ErrorCode cancelled) {
            // The timer may have expired just before `Opened` cancels it, and its completion then
            // arrives without an error; `_open` tells that case apart.
            if (!cancelled && !self->_open) self->Fail("Timed out connecting to " + self->_address.Authority);
        });
        _resolver.async_resolve(_address.Host, _address.Port, Then("Cannot find the host", &Connection::Connect));
    }

    void Connect(const tcp::resolver::results_type& endpoints) {
        asio::async_connect(Socket(), endpoints, Then("Cannot connect", &Connection::Secure));
    }

    void Secure() {
        ErrorCode ignored, error;
        // Without it small messages may wait a little, and the link works all the same.
        Socket().set_option(tcp::no_delay(true), ignored);  // NOLINT(bugprone-unused-return-value)
        // A named file is loaded instead of the default locations, not in addition to them.
        if (_trustedFile.empty() ? _tls.set_default_verify_paths(error) : _tls.load_verify_file(_trustedFile, error))
            return Fail("Cannot read the trusted certificates: " + error.message());

        // Set on the connection itself, because it copied its verify mode from the context when it
        // was created.
        SSL_set_verify(Tls(), SSL_VERIFY_PEER, nullptr);
        if (!ExpectHost()) return Fail("Cannot verify the host name " + _address.Host);
        _stream.next_layer().async_handshake(asio::ssl::stream_base::client,
                                             Then("TLS handshake failed", &Connection::Upgrade));
    }

    // The first call succeeds only if the host is an IP address, which is then matched against the
    // addresses in the certificate. A name is matched as a name and also sent in the TLS hello
    // (SNI), which does not allow addresses.
    bool ExpectHost() {
        const char* host = _address.Host.c_str();
        if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(Tls()), host)) return true;
        return SSL_set1_host(Tls(), host) && SSL_set_tlsext_host_name(Tls(), host);
    }

    void Upgrade() {
        _stream.set_option(websocket::stream_base::decorator(
            [subProtocol = _subProtocol, cookies = _cookies](websocket::request_type& request) {
                request.set(http::field::connection, "keep-alive, Upgrade");
                if (!subProtocol.empty()) request.set(http::field::sec_websocket_protocol, subProtocol);
                if (!cookies.empty()) request.set(http::field::cookie, cookies);
            }));
        _stream.async_handshake(_response, _address.Authority, _address.Target,
                                Then("WebSocket handshake failed", &Connection::Opened));
    }

    void Opened() {
        // A server may leave the choice out, and the link opens all the same.
        const auto chosen = _response[http::field::sec_websocket_protocol];
        if (!chosen.empty() && chosen != _subProtocol)
            return Fail("The server chose a sub-protocol that was not offered");
        _open = true;
        _deadline.cancel();
        Read();
        // Starts on the messages that `Send` queued while the link was opening.
        WriteNext();
    }

    // Only one read may be pending, since each one overwrites `_chunk`; `Received` copies the
    // bytes out before it reads again.
    void Read() { _stream.async_read_some(asio::buffer(_chunk), Then("Connection lost", &Connection::Received)); }

    void Received(std::size_t size) {
        // Text counts here too, though it is not kept. A binary message of 40,000 bytes takes at
        // least three reads of up to 16,384, and their sizes add up to 40,000.
        if (size > 0) Notify(&WebSocketHandlers::OnBytesReceived, size);
        if (_stream.got_binary()) {
            _incoming.insert(_incoming.end(), _chunk.begin(), _chunk.begin() + size);
            // Checked even after a read of no bytes, which can still end a message. The exchange
            // leaves the buffer empty for the next one.
            if (_stream.is_message_done()) Notify(&WebSocketHandlers::OnMessage, std::exchange(_incoming, {}));
        }
        Read();
    }

    void WriteNext() {
        // The write uses the memory of the front message, which must stay in place until
        // `Written`. Appending to a deque does not move its elements, so `Send` may go on
        // queueing.
        if (!_outgoing.empty())
            _stream.async_write(asio::buffer(_outgoing.front()), Then("Cannot send", &Connection::Written));
    }

    void Written() {
        _outgoing.pop_front();
        WriteNext();
    }

    std::string Explain(ErrorCode error) {
        // A rejected certificate says more than the general handshake error it causes. The verdict
        // stays OK for failures that have nothing to do with certificates.
        if (const long verdict = SSL_get_verify_result(Tls()); verdict != X509_V_OK)
            return X509_verify_cert_error_string(verdict);
        if (error == websocket::error::upgrade_declined) return "HTTP status " + std::to_string(_response.result_int());
        return error.message();
    }

    void Fail(std::string description) {
        if (_closed) return;
        // Closing first makes the remaining steps return early, so that no second error or later
        // message follows this one.
        Close();
        Notify(&WebSocketHandlers::OnError, std::move(description));
    }

    // Ends the link without notifying anyone. It may run twice, when `Abort` follows a failure,
    // and the second run changes nothing.
    void Close() {
        _closed = true;
        _deadline.cancel();
        _resolver.cancel();
        // A socket that cannot close is done with all the same.
        ErrorCode ignored;
        Socket().close(ignored);  // NOLINT(bugprone-unused-return-value)
    }

    template <class Handler, class Argument>
    void Notify(Handler WebSocketHandlers::* member, Argument argument) {
        // Holds the connection weakly, so a queued notification does not prolong its life and does
        // nothing once it is gone.
        MainThread::Post([weak = weak_from_this(), member, argument = std::move(argument)]() mutable {
            const auto self = weak.lock();
            // A copy, because the handler may destroy the socket and with it the handlers.
            if (const Handler handler = self ? self->_handlers.*member : Handler()) handler(std::move(argument));
        });
    }

    tcp::socket& Socket() { return _stream.next_layer().next_layer(); }
    SSL* Tls() { return _stream.next_layer().native_handle(); }

    WebSocketHandlers _handlers;
    const WebSocketAddress _address;
    const std::string _subProtocol;
    const std::string _cookies;
    const std::string _trustedFile = TrustedCertificatesFile();

    asio::io_context& _context = SocketThread::Context();
    // Must precede `_stream`, whose TLS layer is built from it.
    asio::ssl::context _tls{asio::ssl::context::tls_client};
    tcp::resolver _resolver{_context};
    asio::steady_timer _deadline{_context};
    websocket::stream<asio::ssl::stream<tcp::socket>, /*deflateSupported=*/false> _stream{_context, _tls};
    websocket::response_type _response;

    std::array<std::uint8_t, c_readSize> _chunk{};
    std::vector<std::uint8_t> _incoming;
    std::deque<std::vector<std::uint8_t>> _outgoing;
    // Both flags belong to the socket thread and are therefore not atomic.
    bool _open = false;
    bool _closed = false;
};

WebSocket::WebSocket(const WebSocketRequest& request, WebSocketHandlers handlers)
    : _connection(std::make_shared<Connection>(request, std::move(handlers))) {
    _connection->Open();
}

WebSocket::~WebSocket() {
    try {
        _connection->Abort();
    } catch (const std::exception& error) {
        // Most likely the memory ran out; the handlers are gone, so the link only lingers until the server ends it.
        Console::LogError(std::string("A WebSocket cannot close: ") + error.what());
    }
}

void WebSocket::Send(std::vector<std::uint8_t> message) {
    _connection->Send(std::move(message));
}

}  // namespace Engine
