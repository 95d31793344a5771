/*
 * Splits an address with libcurl's URL parser and derives from its parts what a connection needs:
 * a bare host to look up, a port, a "Host" header and a request target.
 */
#include "engine/net/WebSocketAddress.h"

#include <curl/curl.h>

#include <memory>

#include "core/Errors.h"

namespace Engine {
namespace {

// A part that the address lacks leaves `text` null and yields an empty string.
std::string Piece(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    curl_url_get(url, part, &text, 0);
    const std::unique_ptr<char, decltype(&curl_free)> owned(text, curl_free);
    return text ? text : "";
}

}  // namespace

WebSocketAddress WebSocketAddress::Parse(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    // The first flag admits "wss" even where libcurl itself cannot speak it; the second refuses
    // user names in the address.
    const CURLUcode result =
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_DISALLOW_USER);
    if (result != CURLUE_OK || Piece(parsed.get(), CURLUPART_SCHEME) != "wss") {
        throw ArgumentException("Not a secure WebSocket address: " + url);
    }

    const std::string host = Piece(parsed.get(), CURLUPART_HOST);
    const std::string port = Piece(parsed.get(), CURLUPART_PORT);
    const std::string query = Piece(parsed.get(), CURLUPART_QUERY);
    return {.Host = host.starts_with('[') ? host.substr(1, host.size() - 2) : host,
            .Port = port.empty() ? "443" : port,
            .Authority = port.empty() || port == "443" ? host : host + ":" + port,
            .Target = Piece(parsed.get(), CURLUPART_PATH) + (query.empty() ? "" : "?" + query)};
}

}  // namespace Engine
