/*
 * Runs HTTP requests against test servers and local files, and checks both what the caller
 * receives and what the server counted. Most tests go through Get, which starts a request, pumps
 * the main thread until it is done and returns what the callback was given. Tests that abort,
 * destroy or gather requests hold the request objects themselves and pump on their own. A response
 * counts as good only through IsSuccess, while Error carries the reason for a failure.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpRequest.h"
#include "engine/platform/MainThread.h"
#include "engine/scene/Host.h"
#include "support/core/Resident.h"
#include "support/net/HttpTestServer.h"
#include "support/net/TestCertificate.h"

namespace Engine {
namespace {

using namespace Testing;

// Turns an asynchronous request into a plain call. If the request does not finish, or finishes
// without calling back, value() throws std::bad_optional_access, so the test fails instead of
// comparing an empty response.
HttpResponse Get(const std::string& url, HttpOptions options = {}) {
    std::optional<HttpResponse> answer;
    const auto caller = std::this_thread::get_id();
    // Declared after the locals that its callback captures by reference, so it is destroyed before
    // them.
    const HttpRequest request(
        url,
        [&](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            answer = response;
        },
        options);
    // Holds even for a request that is refused at once, such as a local path that is not allowed:
    // a caller can store the request before its callback runs.
    EXPECT_FALSE(request.IsDone());
    EXPECT_TRUE(PumpUntil([&] { return request.IsDone(); }));
    return answer.value();
}

TEST(HttpRequest, FetchesOverOneKeptTlsConnectionWithoutCaching) {
    TestCertificate certificate;
    certificate.Trust();
    HttpTestServer server(&certificate);
    const std::string large(300'000, 'x');
    // The first answer may be kept for 600 seconds. A client with a cache would therefore return
    // the large body twice, and only a second trip to the server yields "newer".
    server.Serve("/file", {{.Body = large, .Headers = "Cache-Control: max-age=600\r\n"}, {.Body = "newer"}});

    EXPECT_EQ(Get(server.Url("/file")).Text(), large);
    EXPECT_EQ(HttpRequest::GetBlocking(server.Url("/file")).Text(), "newer");
    // The pumped request and the blocking one must share a connection, although they are made in
    // different ways; a second handshake would make this 2.
    EXPECT_EQ(server.ConnectionCount(), 1u);
}

TEST(HttpRequest, RefusesAnUntrustedCertificateAndAWrongHostName) {
    const TestCertificate untrusted;
    TestCertificate misnamed("DNS:elsewhere.invalid");
    misnamed.Trust();

    // Each must fail for its own reason: a misnamed certificate that is also distrusted proves nothing of the name.
    const std::pair<const TestCertificate*, std::string> cases[] = {{&untrusted, "self-signed"},
                                                                    {&misnamed, "subject name"}};
    for (const auto& [certificate, reason] : cases) {
        HttpTestServer server(certificate);
        server.Serve("/", {.Body = "secret"});
        const HttpResponse response = Get(server.Url("/"));
        EXPECT_NE(response.Error.find(reason), std::string::npos) << response.Error;
        // The connection must be given up during the handshake, before the path or the headers of
        // a request have gone out.
        EXPECT_TRUE(server.Requests().empty());
    }
}

TEST(HttpRequest, SucceedsOnlyWithAWholeBodyAndAGoodStatus) {
    HttpTestServer server;
    server.Serve("/moved", {.Status = 302, .Headers = "Location: /here\r\n"});
    server.Serve("/here", {.Body = "0123456789"});
    // Only 4 of the 10 bytes are sent, so a good status alone must not make this a success.
    server.Serve("/cut", {.Body = "0123456789", .StopAfter = 4});
    // Leads back to itself, so the request ends only if the number of redirects followed is
    // bounded.
    server.Serve("/loop", {.Status = 302, .Headers = "Location: /loop\r\n"});
    server.Serve("/escape", {.Status = 302, .Headers = "Location: file:///etc/passwd\r\n"});

    EXPECT_EQ(Get(server.Url("/moved")).Text(), "0123456789");
    EXPECT_EQ(Get(server.Url("/missing")).Status, 404);
    // The bound is inclusive: the 10 bytes pass with a bound of 10 and fail with 9.
    EXPECT_TRUE(Get(server.Url("/here"), {.MaxBodySize = 10}).IsSuccess());
    EXPECT_FALSE(Get(server.Url("/here"), {.MaxBodySize = 9}).IsSuccess());
    for (const char* target : {"/missing", "/cut", "/loop", "/escape"}) {
        // Local files are allowed here on purpose: "/escape" must fail because a server's redirect
        // led to a file, not because files are off altogether.
        const HttpResponse response = Get(server.Url(target), {.AllowLocalFiles = true});
        EXPECT_FALSE(response.IsSuccess()) << target;
        EXPECT_TRUE(response.Body.empty()) << target;
    }
}

TEST(HttpRequest, AnEndlessBodyFailsAtItsBoundAndHoldsNothing) {
    const std::size_t megabyte = std::size_t{1} << 20;
    const std::size_t slack = 16 * megabyte;  // what the sockets' buffers may hold besides
    // Without a bound of its own, a request takes what a data file may be.
    const std::pair<HttpOptions, std::size_t> cases[] = {{{.MaxBodySize = megabyte}, megabyte}, {{}, 64 * megabyte}};
    for (const auto& [options, bound] : cases) {
        HttpTestServer server;
        server.Serve("/endless", {.Body = std::string(1 << 16, 'x'), .Endless = true});
        const HttpResponse response = Get(server.Url("/endless"), options);
        EXPECT_EQ(response.Error, "The response is too large") << bound;
        EXPECT_TRUE(response.Body.empty());
        // Counted by the server, so it limits what was taken from the network and not just what
        // the response kept: at most 1 + 16 = 17 MiB in the first case and 64 + 16 = 80 MiB in the
        // second.
        EXPECT_LE(server.BodyBytesSent(), bound + slack);
    }
}

// A service may name many downloads at once, each of which never ends: together they hold no more than all may, which
// is far less than each may, and less than a game of about 150 MiB can take beside what it holds while staying below
// 300. The heap is set as the game's Host sets it. Each server is another host, with connections of its own.
TEST(HttpRequest, EndlessBodiesAtOnceHoldNoMoreThanAllMayTogether) {
    if (!Testing::HeapIsTheLibrarys()) GTEST_SKIP() << "the sanitizer's allocator is not the heap that the game sets";
    const Host game;
    // Declared before the requests, so that the requests are destroyed while their servers still
    // exist.
    std::vector<std::unique_ptr<HttpTestServer>> servers(3);
    std::vector<std::unique_ptr<HttpRequest>> requests;
    // Read before any server or request exists, so the growth measured below includes what the
    // servers take themselves.
    const double before = ResidentMebibytes();
    ResetPeakResident();
    for (auto& server : servers) {
        server = std::make_unique<HttpTestServer>();
        server->Serve("/endless", {.Body = std::string(1 << 16, 'x'), .Endless = true});
        // Three servers with three requests each make nine. At 64 MiB apiece they could take 576
        // MiB, so a growth below 128 shows that a common bound is at work.
        for (int i = 0; i < 3; ++i) requests.push_back(std::make_unique<HttpRequest>(server->Url("/endless")));
    }
    ASSERT_TRUE(PumpUntil([&] { return std::ranges::all_of(requests, &HttpRequest::IsDone); }));
    for (const auto& request : requests) EXPECT_FALSE(request->Response().IsSuccess());
    EXPECT_LT(PeakResidentMebibytes() - before, 128);
}

// Long and greedy: run by scripts/hostile-service, also under a memory limit.
TEST(HttpRequest, DISABLED_ManyEndlessBodiesAtOnceHoldNoMoreThanAllMayAndEachFails) {
    // Each server is another host, with connections of its own.
    std::vector<std::unique_ptr<HttpTestServer>> servers(3);
    std::vector<std::unique_ptr<HttpRequest>> requests;
    for (auto& server : servers) {
        server = std::make_unique<HttpTestServer>();
        server->Serve("/endless", {.Body = std::string(1 << 16, 'x'), .Endless = true});
        for (int i = 0; i < 8; ++i) requests.push_back(std::make_unique<HttpRequest>(server->Url("/endless")));
    }
    ASSERT_TRUE(PumpUntil([&] { return std::ranges::all_of(requests, &HttpRequest::IsDone); }));
    // Counts the requests by error text. One that ended without an error would be counted under
    // the empty text, which must not occur.
    std::map<std::string, int> errors;
    for (const auto& request : requests) ++errors[request->Response().Error];
    for (const auto& [error, count] : errors) std::cout << count << " x " << error << '\n';
    EXPECT_FALSE(errors.contains(""));
}

TEST(HttpRequest, ReadsLocalFilesOnlyWhenAllowed) {
    // Serves only as a file that is sure to exist and whose first characters are known.
    const TestCertificate someFile;
    const std::string path = someFile.File();
    for (const std::string& url : {path, "file://" + path}) {
        EXPECT_TRUE(Get(url, {.AllowLocalFiles = true}).Text().starts_with("-----BEGIN")) << url;
        EXPECT_FALSE(Get(url).IsSuccess()) << url;
    }
    EXPECT_FALSE(Get(path + ".missing", {.AllowLocalFiles = true}).IsSuccess());
    // A folder is not a file to read, so it fails even where local files are allowed.
    EXPECT_FALSE(Get("/tmp", {.AllowLocalFiles = true}).IsSuccess());
}

TEST(HttpRequest, ReportsProgressAndStaysSilentOnceAborted) {
    HttpTestServer server;
    // Sends 250 of 1000 bytes and then stalls, so the progress comes to rest at 0.25, a value that
    // a float holds exactly and that can be compared with ==.
    server.Serve("/slow", {.Body = std::string(1000, 'x'), .StopAfter = 250, .Stall = true});
    HttpRequest request(server.Url("/slow"), [](const HttpResponse&) { ADD_FAILURE(); });

    ASSERT_TRUE(PumpUntil([&] { return request.Progress() == 0.25f; }));
    request.Abort();
    EXPECT_TRUE(request.IsDone());
    EXPECT_FALSE(request.Response().IsSuccess());
    // Whatever was posted before the abort runs now, and must not reach the callback.
    MainThread::RunPosted();
}

TEST(HttpRequest, ACallbackMayDestroyItsOwnRequestAndAnotherThatIsAlreadyAnswered) {
    const TestCertificate someFile;
    std::optional<HttpRequest> first, second;
    std::size_t received = 0;
    first.emplace(
        someFile.File(),
        [&](const HttpResponse& response) {
            // Destroys the request whose callback is running. The lines after it still use the
            // captures and the response, so both must stay alive until the call returns.
            first.reset();
            second.reset();
            received = response.Body.size();
        },
        HttpOptions{.AllowLocalFiles = true});
    second.emplace(someFile.File(), [](const HttpResponse&) { ADD_FAILURE(); }, HttpOptions{.AllowLocalFiles = true});

    // A single run without waiting has to deliver the first answer, so a local file must be read
    // and its answer posted by the time the constructor returns. The second answer is dropped
    // though it may be in the same batch.
    MainThread::RunPosted();
    EXPECT_EQ(received, std::filesystem::file_size(someFile.File()));
}

TEST(EscapeUrl, EncodesEveryReservedByte) {
    // Works on bytes and not on characters: "ä" is two bytes in UTF-8 and becomes %C3%A4. The dot
    // and the tilde stay as they are, and the newline keeps its leading zero as %0A.
    EXPECT_EQ(EscapeUrl("a b/ä&x=~1.\n"), "a%20b%2F%C3%A4%26x%3D~1.%0A");
}

}  // namespace
}  // namespace Engine
