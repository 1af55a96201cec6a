#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace rotavo::test {

// A small HTTP/1.1 server on 127.0.0.1 and a port of the system's choosing, for tests of the
// game's downloads. Each path answers as it was told; any other path answers 404. Every
// connection gets its own thread, so a slow answer holds up no other.
class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        // Before the answer starts: longer than a client's timeout makes it give up.
        double delaySeconds = 0.0;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool IsRunning() const { return listener >= 0; }
    void Serve(const std::string& path, Response response);
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path = "") const;
    int RequestCount(const std::string& path) const;

private:
    void AcceptLoop();
    void Answer(int connection);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::map<std::string, Response> routes;
    std::map<std::string, int> requests;
    std::vector<std::thread> connections;
    std::thread acceptor;
};

}  // namespace rotavo::test
