#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace rotavo::platform {

// Limits of one download. The defaults suit small documents and pictures of a web service.
struct HttpOptions {
    double connectTimeoutSeconds = 10.0;
    // The whole transfer, connection included.
    double totalTimeoutSeconds = 15.0;
    // A longer body ends the download as a failure: a service must not fill the disk or memory.
    std::size_t maxBytes = 4u << 20;
};

// One HTTP GET, run without blocking: the caller polls it once per frame until it is done.
// Only http and https addresses are fetched, redirects included; anything else is done at once
// with an error. Dropping the request abandons the transfer.
class HttpRequest {
public:
    static std::unique_ptr<HttpRequest> Get(const std::string& url,
                                            const HttpOptions& options = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Moves the transfer on as far as it can go without waiting; true once it is done.
    bool Poll();
    bool IsDone() const { return done; }
    // Done, with a 2xx status and the whole body.
    bool Succeeded() const { return done && error.empty(); }
    // The HTTP status, 0 when no response arrived.
    long Status() const { return status; }
    // What arrived, also for a failed request (up to the size limit).
    const std::string& Body() const { return body; }
    // Empty on success; otherwise the address and the reason.
    const std::string& Error() const { return error; }
    const std::string& Url() const { return url; }

private:
    struct Transfer;

    HttpRequest(std::string url, const HttpOptions& options);
    void Finish(std::string failure);
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* request);

    std::string url;
    std::size_t maxBytes;
    std::unique_ptr<Transfer> transfer;
    std::string body;
    std::string error;
    long status = 0;
    bool done = false;
    bool tooLarge = false;
};

}  // namespace rotavo::platform
