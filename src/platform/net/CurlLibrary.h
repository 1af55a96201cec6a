#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace rotavo::platform {

// libcurl, opened on the first download instead of at start-up: with its TLS, Kerberos and
// LDAP libraries it is a good share of the dynamic linking every start would otherwise pay for,
// and most runs download nothing.
class CurlLibrary {
public:
    // The system's libcurl, opened and initialized on the first call; check Error().
    static const CurlLibrary& Shared();
    // The library in `file` (a name the system's loader finds, or a path).
    static std::unique_ptr<CurlLibrary> Open(const std::string& file);
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // Empty once every function is found; otherwise the file and what went wrong.
    const std::string& Error() const { return error; }

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;

private:
    CurlLibrary() = default;

    void* handle = nullptr;
    std::string error;
};

}  // namespace rotavo::platform
