/*
 * Keeps rasterized pictures on disk as a 40-byte header followed by the raw RGBA bytes. Load and
 * Store both go through FileFor, which hashes the source bytes and adds the height, so the same
 * source and height lead to the same file. Store puts a hash of the source and a hash of the
 * pixels into the header, and Load returns an image only when both still match. Load also
 * refreshes the file's modification time, which Trim reads to decide what goes first. Nothing is
 * held in memory between calls.
 */
#include "platform/render/SpriteCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/FileSystem.h"

namespace rotavo::platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* EXTENSION = ".sprite";
constexpr char MAGIC[8] = {'R', 'O', 'T', 'A', 'V', 'O', 'S', 'P'};
constexpr std::uint32_t VERSION = 1;
// Far beyond any texture a renderer takes; a header claiming more is damaged.
constexpr std::uint32_t LARGEST_SIDE = 16384;

// Copied to and from disk as raw memory, so field order, field sizes and the machine's byte order
// are the file format; changing them calls for a new VERSION.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t reserved;
    std::uint64_t sourceHash;
    std::uint64_t pixelHash;
};
// 8 + 4 * 4 + 2 * 8 = 40, so there is no padding. `reserved` brings the first hash to offset 24, a
// multiple of 8; without it the compiler would insert four bytes there.
static_assert(sizeof(Header) == 40);

// A view into the image's own buffer, valid only while that buffer lives.
std::string_view PixelBytes(const Image& image) {
    return {reinterpret_cast<const char*>(image.Pixels().data()), image.Pixels().size()};
}

}  // namespace

std::uint64_t SpriteCache::Hash(std::string_view bytes) {
    // FNV-1a over 8-byte words, then the tail byte by byte: fast over megabytes of pixels and
    // plenty to tell a changed picture or a damaged file.
    constexpr std::uint64_t PRIME = 0x100000001b3ull;
    std::uint64_t hash = 0xcbf29ce484222325ull ^ bytes.size();
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // Copied because the text need not start on an 8-byte boundary.
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * PRIME;
        // A multiplication carries upwards only, so the high half is folded down to let it reach
        // the low bits too.
        hash ^= hash >> 32;
    }
    // The cast keeps bytes from 0x80 up from being sign-extended, which would make the hash depend
    // on whether char is signed. Of 20 bytes, 16 go as two words and 4 come through here.
    for (; i < bytes.size(); ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * PRIME;
    return hash;
}

fs::path SpriteCache::Folder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // Only an absolute path counts; a relative or empty value falls through to HOME, as it would
    // otherwise move the cache with the working directory.
    if (cache && *cache == '/') return fs::path(cache) / FOLDER_NAME;
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return fs::path(home) / ".cache" / FOLDER_NAME;
    return {};
}

fs::path SpriteCache::FileFor(std::string_view source, int height) {
    fs::path folder = Folder();
    if (folder.empty()) return {};
    char name[64];
    // Sixteen hex digits, a dash, the height and the extension: 27 characters for height 128, and
    // at most 35 for any 32-bit int, well within the buffer.
    std::snprintf(name, sizeof name, "%016llx-%d%s", static_cast<unsigned long long>(Hash(source)),
                  height, EXTENSION);
    return folder / name;
}

std::optional<Image> SpriteCache::Load(std::string_view source, int height) {
    fs::path file = FileFor(source, height);
    if (file.empty() || !FileSystem::Exists(file)) return std::nullopt;
    constexpr size_t MAX_BYTES = sizeof(Header) + size_t{LARGEST_SIDE} * LARGEST_SIDE * 4;
    std::optional<std::string> bytes = FileSystem::ReadAll(file, nullptr, MAX_BYTES);
    if (!bytes || bytes->size() < sizeof(Header)) return std::nullopt;
    Header header;
    std::memcpy(&header, bytes->data(), sizeof header);
    // The sides are bounded before they are multiplied, and the exact size is what lets the copy
    // below fit: 100 by 50 must come to 40 + 20000 bytes. A negative height becomes a huge
    // unsigned value and fails the side limit.
    if (std::memcmp(header.magic, MAGIC, sizeof MAGIC) != 0 || header.version != VERSION ||
        header.height != static_cast<std::uint32_t>(height) || header.width == 0 ||
        header.width > LARGEST_SIDE || header.height > LARGEST_SIDE ||
        header.sourceHash != Hash(source) ||
        bytes->size() != sizeof(Header) + size_t{header.width} * header.height * 4)
        return std::nullopt;
    std::string_view pixels = std::string_view(*bytes).substr(sizeof(Header));
    // Damage within the pixels leaves the header and the size intact, so only this hash notices
    // it.
    if (Hash(pixels) != header.pixelHash) return std::nullopt;
    Image image(static_cast<int>(header.width), static_cast<int>(header.height), 4);
    std::memcpy(image.Pixels().data(), pixels.data(), pixels.size());
    std::error_code ignored;  // a file that cannot be marked used is only trimmed sooner
    fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
    return image;
}

// The file is named by the raster's own height, so Load finds it only when asked for exactly
// rgba.Height().
bool SpriteCache::Store(std::string_view source, const Image& rgba, std::string* error) {
    fs::path file = FileFor(source, rgba.Height());
    if (file.empty()) {
        if (error) *error = "there is no cache folder (neither XDG_CACHE_HOME nor HOME is set)";
        return false;
    }
    if (rgba.Channels() != 4 || rgba.Empty()) {
        if (error) *error = "not an RGBA picture";
        return false;
    }
    std::error_code failure;
    fs::create_directories(file.parent_path(), failure);
    if (failure) {
        if (error)
            *error = "unable to create " + file.parent_path().string() + ": " + failure.message();
        return false;
    }
    // Zeroed first, so that `reserved` reaches the disk as zero and not as leftover memory.
    Header header{};
    std::memcpy(header.magic, MAGIC, sizeof MAGIC);
    header.version = VERSION;
    header.width = static_cast<std::uint32_t>(rgba.Width());
    header.height = static_cast<std::uint32_t>(rgba.Height());
    header.sourceHash = Hash(source);
    header.pixelHash = Hash(PixelBytes(rgba));
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(PixelBytes(rgba));
    return FileSystem::WriteAll(file, bytes, error);
}

int SpriteCache::Trim(std::uintmax_t maxBytes, std::chrono::hours maxAge) {
    fs::path folder = Folder();
    std::error_code failure;
    if (folder.empty() || !fs::is_directory(folder, failure)) return 0;
    int removed = FileSystem::RemoveStaleTemporaries(folder);
    struct Entry {
        fs::path file;
        fs::file_time_type used;
        std::uintmax_t bytes;
    };
    std::vector<Entry> entries;
    for (fs::directory_iterator it(folder, failure), end; !failure && it != end;
         it.increment(failure)) {
        std::error_code unreadable;
        // is_regular_file follows links, so links have to be turned away separately.
        if (it->path().extension() != EXTENSION || !it->is_regular_file(unreadable) ||
            it->is_symlink(unreadable))
            continue;
        fs::file_time_type used = it->last_write_time(unreadable);
        std::uintmax_t bytes = it->file_size(unreadable);
        if (!unreadable) entries.push_back({it->path(), used, bytes});
    }
    // Newest first: what is kept is a prefix.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used > b.used; });
    fs::file_time_type oldest = fs::file_time_type::clock::now() - maxAge;
    std::uintmax_t kept = 0;
    for (const Entry& entry : entries) {
        // Removed files count as well, so once the limit is passed everything older goes, even a
        // small file that would fit. With a limit of 100 and sizes 60, 30, 20, 5, the sums are 60,
        // 90, 110, 115 and the last two go.
        kept += entry.bytes;
        if (entry.used >= oldest && kept <= maxBytes) continue;
        std::error_code ignored;
        if (fs::remove(entry.file, ignored)) ++removed;
    }
    return removed;
}

}  // namespace rotavo::platform
