/*
 * Checks downloads over HTTP, the loading of the curl library behind them and the SHA-256 helper.
 * A request is started with Get and then moves along through repeated Poll calls, as in a game
 * loop, until it is done and its status, body or error can be read. The server runs on this
 * machine, so no outside network is needed.
 */
#include "platform/net/HttpRequest.h"

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/net/CurlLibrary.h"
#include "platform/net/Sha256.h"
#include "support/LoopbackHttpServer.h"

namespace rotavo::test {
namespace {

using platform::HttpOptions;
using platform::HttpRequest;

// Polls as a frame loop would, for at most `seconds` of real time.
void PollUntilDone(HttpRequest& request, double seconds = 10.0) {
    // The steady clock is not moved by changes to the system time. Running out of time is not
    // reported here, so callers check the request afterwards.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request.Poll() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(HttpRequestTest, DownloadsTheBodyWithoutBlockingTheCaller) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    // The answer is held back for 0.3 seconds, which is what makes the first Poll below find the
    // request unfinished.
    server.Serve("/doc.json", {200, R"({"ok": true})", 0.3});
    auto request = HttpRequest::Get(server.Url("/doc.json"));
    EXPECT_FALSE(request->Poll()) << "the answer is still on its way";
    PollUntilDone(*request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), R"({"ok": true})");
}

TEST(HttpRequestTest, FailuresAreReportedWithTheAddress) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    server.Serve("/slow", {200, "late", 5.0});
    server.Serve("/large", {200, std::string(5000, 'x'), 0.0});
    struct Case {
        const char* name;
        std::string url;
        HttpOptions options;
        const char* reason;
    };
    // Limits chosen to fail well clear of the edge: 0.3 seconds against an answer after 5, and
    // 1000 bytes against a body of 5000.
    HttpOptions quick;
    quick.totalTimeoutSeconds = 0.3;
    HttpOptions small;
    small.maxBytes = 1000;
    const Case cases[] = {
        {"missing page", server.Url("/missing"), {}, "status 404"},
        {"slow server", server.Url("/slow"), quick, "Timeout"},
        {"oversized body", server.Url("/large"), small, "larger than 1000 bytes"},
        {"local file", "file:///etc/passwd", {}, "only http and https"},
        {"other scheme", "ftp://127.0.0.1/file", {}, "only http and https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = HttpRequest::Get(c.url, c.options);
        PollUntilDone(*request);
        // Tells a request that failed from one that is merely still running when the polling gives
        // up.
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        // The full address is part of the message, so a log line is enough to see which download
        // failed.
        EXPECT_NE(request->Error().find(c.url), std::string::npos) << request->Error();
        EXPECT_NE(request->Error().find(c.reason), std::string::npos) << request->Error();
        EXPECT_LE(request->Body().size(), 1000u) << "a long body is cut off at the limit";
    }
    // The two other schemes name paths that the server would have counted, so 0 shows that neither
    // turned into a request to it.
    EXPECT_EQ(server.RequestCount("/etc/passwd") + server.RequestCount("/file"), 0);
}

TEST(HttpRequestTest, RefusedAddressesAreDoneAtOnce) {
    auto request = HttpRequest::Get("javascript:alert(1)");
    // There is no Poll before this: a refused address is finished as soon as Get returns, and a
    // caller need not wait a frame to learn it.
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
}

// The HTTP client library is opened on the first download; one that cannot serve says why.
TEST(CurlLibraryTest, ALibraryThatCannotServeIsNamedWithTheReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    // Two different stages fail here. The first file cannot be found at all; the second is the C
    // maths library, which loads but lacks the functions of curl.
    const Case cases[] = {
        {"libcurl-not-installed.so.4", "could not be loaded"},
        {"libm.so.6", "has no function curl_global_init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<platform::CurlLibrary> library = platform::CurlLibrary::Open(c.file);
        EXPECT_NE(library->Error().find(c.file), std::string::npos) << library->Error();
        EXPECT_NE(library->Error().find(c.reason), std::string::npos) << library->Error();
    }
    // The failed attempts above have their own objects and do not disturb the shared library,
    // whose empty error means that it is ready.
    EXPECT_EQ(platform::CurlLibrary::Shared().Error(), "");
}

TEST(Sha256Test, DigestIsLowercaseHex) {
    // The digest is 32 bytes, so the text has 64 characters. The comparison is exact, and
    // upper-case digits would fail it.
    EXPECT_EQ(platform::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(platform::Sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace rotavo::test
