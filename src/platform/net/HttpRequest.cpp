/*
 * Downloads one address into memory through curl's multi interface, without blocking the caller.
 * The constructor sets up the transfer and polls once; after that, data arrives only while Poll is
 * called, when curl passes it to Receive. Every outcome, including a failure in the constructor,
 * goes through Finish, which records the result and frees the curl handles.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/Browser.h"
#include "platform/net/CurlLibrary.h"

namespace rotavo::platform {

namespace {

// Rounds to the nearest millisecond, so 2.5 gives 2500. Zero or less becomes 1, because curl takes
// a timeout of 0 as no limit or as its own default.
long Milliseconds(double seconds) {
    return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000.0 + 0.5);
}

}  // namespace

// Owns the two curl handles. Either may be null when setting up stopped halfway, so the destructor
// tests each; it detaches the easy handle before cleaning up both, the order curl asks for.
struct HttpRequest::Transfer {
    const CurlLibrary& curl;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;

    explicit Transfer(const CurlLibrary& library) : curl(library) {}
    ~Transfer() {
        if (multi && easy) curl.multiRemoveHandle(multi, easy);
        if (easy) curl.easyCleanup(easy);
        if (multi) curl.multiCleanup(multi);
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
    const CurlLibrary& curl = CurlLibrary::Shared();
    if (!curl.Error().empty()) {
        Finish("no HTTP client: " + curl.Error());
        return;
    }
    transfer = std::make_unique<Transfer>(curl);
    transfer->multi = curl.multiInit();
    transfer->easy = curl.easyInit();
    CURL* easy = transfer->easy;
    if (!transfer->multi || !easy) {
        Finish("the HTTP client could not be started");
        return;
    }
    curl.easySetopt(easy, CURLOPT_URL, url.c_str());
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same protocols, since IsWebAddress has seen only the first
    // address.
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeoutSeconds));
    // This acts on a size the server announces; Receive counts the bytes that really arrive.
    curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl.easySetopt(easy, CURLOPT_USERAGENT, "Rotavo/" ROTAVO_VERSION);
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::Receive);
    // curl keeps this pointer, so the request must stay at its address while the transfer lives;
    // Get therefore creates it on the heap.
    curl.easySetopt(easy, CURLOPT_WRITEDATA, this);
    if (curl.multiAddHandle(transfer->multi, easy) != CURLM_OK) {
        Finish("the HTTP client could not start the download");
        return;
    }
    // Starts the download at once, so the request can already be done when Get returns.
    Poll();
}

// Defined here because Transfer is a complete type only in this file.
HttpRequest::~HttpRequest() = default;

std::size_t HttpRequest::Receive(char* data, std::size_t size, std::size_t count, void* target) {
    auto& request = *static_cast<HttpRequest*>(target);
    std::size_t bytes = size * count;
    // A body of exactly maxBytes is accepted: with a limit of 100 and 90 received, 10 more fit,
    // while 11 are refused whole.
    if (request.body.size() + bytes > request.maxBytes) {
        // Returning short makes curl end the transfer with a write error.
        request.tooLarge = true;
        return 0;
    }
    request.body.append(data, bytes);
    return bytes;
}

bool HttpRequest::Poll() {
    // Needed before anything else, because Finish has already released the transfer.
    if (done) return true;
    const CurlLibrary& curl = transfer->curl;
    int running = 0;
    if (curl.multiPerform(transfer->multi, &running) != CURLM_OK) {
        Finish("the HTTP client failed");
        return true;
    }
    int queued = 0;
    while (CURLMsg* message = curl.multiInfoRead(transfer->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURLcode result = message->data.result;
        // The status must be read before Finish, which destroys the easy handle.
        curl.easyGetinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        // tooLarge is tested first, as curl reports that case only as a write error.
        if (tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            Finish("the response is larger than " + std::to_string(maxBytes) + " bytes");
        else if (result != CURLE_OK)
            Finish(curl.easyStrerror(result));
        else if (status < 200 || status > 299)
            Finish("the service answered with status " + std::to_string(status));
        else
            Finish({});
        return true;
    }
    return false;
}

// An empty failure means success. The body is left as it is, so after a failure it may hold part
// of a response or the page sent with an error status.
void HttpRequest::Finish(std::string failure) {
    done = true;
    error = failure.empty() ? std::string() : url + ": " + failure;
    transfer.reset();
}

}  // namespace rotavo::platform
