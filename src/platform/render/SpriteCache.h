#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/render/Image.h"

namespace rotavo::platform {

// Rasterized sprites kept between runs, so a second start reads pixels instead of drawing SVGs:
// one file per picture and raster height in the user's cache folder ($XDG_CACHE_HOME/Rotavo,
// else ~/.cache/Rotavo), named by a hash of the picture's bytes. Files are written whole through
// a temporary; a damaged, truncated or foreign file is ignored (and replaced by the next store).
// A file's modification time is when it was last used, so Trim can drop what no run needs any
// more (pictures changed since, sizes of a window no longer used). Safe to call from any thread.
class SpriteCache {
public:
    static constexpr const char* FOLDER_NAME = "Rotavo";

    // Empty when the user has neither a cache folder nor a home.
    static std::filesystem::path Folder();
    static std::filesystem::path FileFor(std::string_view source, int height);

    // The RGBA raster of `source` at `height`, if a sound one is kept.
    static std::optional<Image> Load(std::string_view source, int height);
    // False (and the reason) when it could not be kept; the game goes on without it.
    static bool Store(std::string_view source, const Image& rgba, std::string* error = nullptr);

    // Files unused for longer than maxAge go, then the least recently used until the rest
    // take at most maxBytes; with them what interrupted writes left. Returns the files removed.
    static constexpr std::uintmax_t MAX_BYTES = 256u << 20;
    static constexpr std::chrono::hours MAX_AGE{24 * 30};
    static int Trim(std::uintmax_t maxBytes = MAX_BYTES, std::chrono::hours maxAge = MAX_AGE);

    static std::uint64_t Hash(std::string_view bytes);
};

}  // namespace rotavo::platform
