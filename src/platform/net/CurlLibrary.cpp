/*
 * Loads libcurl at run time and fills a table of function pointers from it. Open always returns an
 * object, with any failure kept in its error text, so callers must check that before using a
 * pointer. Shared does this once for the whole process and also runs curl's global initialization,
 * which Open leaves to its caller.
 */
#include "platform/net/CurlLibrary.h"

#include <SDL.h>

#include <type_traits>

namespace rotavo::platform {

namespace {

#if defined(_WIN32)
constexpr const char* SYSTEM_LIBRARY = "libcurl.dll";
#elif defined(__APPLE__)
constexpr const char* SYSTEM_LIBRARY = "libcurl.4.dylib";
#else
constexpr const char* SYSTEM_LIBRARY = "libcurl.so.4";
#endif

}  // namespace

const CurlLibrary& CurlLibrary::Shared() {
    // The initializer of a static runs once, even if several threads arrive together. A failure is
    // kept as well, so loading is not tried again.
    static const std::unique_ptr<CurlLibrary> library = [] {
        std::unique_ptr<CurlLibrary> opened = Open(SYSTEM_LIBRARY);
        // globalInit may be null when there is an error, so the error is tested first.
        if (opened->error.empty() && opened->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            opened->error = std::string(SYSTEM_LIBRARY) + " could not be initialized";
        return opened;
    }();
    return *library;
}

std::unique_ptr<CurlLibrary> CurlLibrary::Open(const std::string& file) {
    std::unique_ptr<CurlLibrary> library(new CurlLibrary());
    library->handle = SDL_LoadObject(file.c_str());
    if (!library->handle) {
        library->error = file + " could not be loaded: " + SDL_GetError();
        return library;
    }
    auto find = [&](auto& function, const char* name) {
        // `function` is a reference to the member, so the reference is stripped to get the pointer
        // type to cast to.
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            SDL_LoadFunction(library->handle, name));
        // The search goes on after a failure, but the error names the first function that was not
        // found.
        if (!function && library->error.empty()) library->error = file + " has no function " + name;
    };
    find(library->globalInit, "curl_global_init");
    find(library->easyInit, "curl_easy_init");
    find(library->easySetopt, "curl_easy_setopt");
    find(library->easyGetinfo, "curl_easy_getinfo");
    find(library->easyStrerror, "curl_easy_strerror");
    find(library->easyCleanup, "curl_easy_cleanup");
    find(library->multiInit, "curl_multi_init");
    find(library->multiAddHandle, "curl_multi_add_handle");
    find(library->multiRemoveHandle, "curl_multi_remove_handle");
    find(library->multiPerform, "curl_multi_perform");
    find(library->multiInfoRead, "curl_multi_info_read");
    find(library->multiCleanup, "curl_multi_cleanup");
    return library;
}

// The shared library stays loaded to the end: curl keeps threads and globals of its own.
CurlLibrary::~CurlLibrary() {
    // Only a library with an error is unloaded, such as one that lacks a function.
    if (handle && !error.empty()) SDL_UnloadObject(handle);
}

}  // namespace rotavo::platform
