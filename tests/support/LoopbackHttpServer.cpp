/*
 * Accepts connections on one thread and answers each on a thread of its own, from a table of
 * routes that a test may change while the server runs. The mutex guards the routes, the request
 * counts and the growing list of connection threads. Each waiting loop wakes regularly to check
 * the stopping flag, which lets the destructor join the threads.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace rotavo::test {

namespace {

constexpr int POLL_MILLISECONDS = 20;

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

// Repeats because send() may take only part of the bytes. MSG_NOSIGNAL turns a client that hung up
// into an error here instead of a SIGPIPE that would end the test process.
void SendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname() reads back after the bind.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(socket, 16) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket);
        return;
    }
    // Set only once every step has worked, so after a failure IsRunning() is false and no thread
    // was started.
    listener = socket;
    port = ntohs(address.sin_port);
    acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping = true;
    // The acceptor is joined first: after that no thread is added to connections, and the listener
    // is no longer polled.
    if (acceptor.joinable()) acceptor.join();
    for (std::thread& connection : connections) connection.join();
    if (listener >= 0) ::close(listener);
}

void LoopbackHttpServer::Serve(const std::string& path, Response response) {
    std::lock_guard lock(mutex);
    routes[path] = std::move(response);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

int LoopbackHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto found = requests.find(path);
    return found == requests.end() ? 0 : found->second;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, POLL_MILLISECONDS) <= 0) continue;
        int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        std::lock_guard lock(mutex);
        // The new thread may have to wait for this lock before it can look up its route.
        connections.emplace_back([this, connection] {
            Answer(connection);
            ::close(connection);
        });
    }
}

void LoopbackHttpServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    // A request may arrive in pieces, so bytes are gathered until the blank line that ends the
    // headers.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd waiting{connection, POLLIN, 0};
        if (stopping) return;
        if (::poll(&waiting, 1, POLL_MILLISECONDS) <= 0) continue;
        ssize_t received = ::recv(connection, buffer, sizeof(buffer), 0);
        if (received <= 0) return;
        request.append(buffer, static_cast<std::size_t>(received));
    }
    // "GET /path HTTP/1.1"
    std::size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, which leaves "/a".
    std::string path = request.substr(start, request.find(' ', start) - start);

    Response response{404, "not found", 0.0};
    {
        std::lock_guard lock(mutex);
        ++requests[path];
        // Copied under the lock, so the delay below runs without it and a later Serve() can't
        // change this answer. The request is counted before the delay, even for an unknown path.
        if (auto found = routes.find(path); found != routes.end()) response = found->second;
    }
    auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(response.delaySeconds);
    // Sleeps in short steps, so a long delay doesn't hold up the destructor.
    while (std::chrono::steady_clock::now() < until) {
        if (stopping) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MILLISECONDS));
    }
    SendAll(connection, "HTTP/1.1 " + std::to_string(response.status) + " " +
                            Reason(response.status) + "\r\nContent-Type: application/octet-stream" +
                            "\r\nContent-Length: " + std::to_string(response.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + response.body);
}

}  // namespace rotavo::test
