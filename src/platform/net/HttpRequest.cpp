#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/net/Browser.h"

namespace rotavo::platform {

namespace {

void InitializeOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Milliseconds(double seconds) {
    return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000.0 + 0.5);
}

}  // namespace

struct HttpRequest::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;

    ~Transfer() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const HttpOptions& options) {
    return std::unique_ptr<HttpRequest>(new HttpRequest(url, options));
}

HttpRequest::HttpRequest(std::string address, const HttpOptions& options)
    : url(std::move(address)), maxBytes(options.maxBytes) {
    if (!Browser::IsWebAddress(url)) {
        Finish("only http and https addresses are fetched");
        return;
    }
    InitializeOnce();
    transfer = std::make_unique<Transfer>();
    transfer->multi = curl_multi_init();
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!transfer->multi || !easy) {
        Finish("the HTTP client could not be started");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Rotavo/" ROTAVO_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (curl_multi_add_handle(transfer->multi, easy) != CURLM_OK) {
        Finish("the HTTP client could not start the download");
        return;
    }
    Poll();
}

HttpRequest::~HttpRequest() = default;

std::size_t HttpRequest::Receive(char* data, std::size_t size, std::size_t count, void* target) {
    auto& request = *static_cast<HttpRequest*>(target);
    std::size_t bytes = size * count;
    if (request.body.size() + bytes > request.maxBytes) {
        // Returning short makes curl end the transfer with a write error.
        request.tooLarge = true;
        return 0;
    }
    request.body.append(data, bytes);
    return bytes;
}

bool HttpRequest::Poll() {
    if (done) return true;
    int running = 0;
    if (curl_multi_perform(transfer->multi, &running) != CURLM_OK) {
        Finish("the HTTP client failed");
        return true;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfer->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURLcode result = message->data.result;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        if (tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            Finish("the response is larger than " + std::to_string(maxBytes) + " bytes");
        else if (result != CURLE_OK)
            Finish(curl_easy_strerror(result));
        else if (status < 200 || status > 299)
            Finish("the service answered with status " + std::to_string(status));
        else
            Finish({});
        return true;
    }
    return false;
}

void HttpRequest::Finish(std::string failure) {
    done = true;
    error = failure.empty() ? std::string() : url + ": " + failure;
    transfer.reset();
}

}  // namespace rotavo::platform
