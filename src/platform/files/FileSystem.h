#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rotavo::platform {

// Whole-file reads and crash-safe whole-file writes. Every operation reports failure through its
// result (and, when asked, an error text naming the file and the reason); none throws.
class FileSystem {
public:
    // Generous for any content file; the player's own files use a far smaller cap.
    static constexpr std::size_t DEFAULT_MAX_BYTES = 64u << 20;

    // The whole file, byte for byte; nothing when it cannot be read. Only regular files are read
    // (a symbolic link is followed to one), and none larger than `maxBytes`: a FIFO, a device or
    // a folder is refused before it is opened, so nothing here can block or run on forever.
    static std::optional<std::string> ReadAll(const std::filesystem::path& file,
                                              std::string* error = nullptr,
                                              std::size_t maxBytes = DEFAULT_MAX_BYTES);

    // Writes a temporary file beside `file`, flushes it to the disk and renames it into place:
    // readers see either the old file or the new one, never a half-written one.
    static bool WriteAll(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr);

    // The two steps of WriteAll. WriteTemporary leaves `file` untouched and returns the
    // temporary's path; CommitTemporary renames it over `file`.
    static std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& file,
                                                               std::string_view bytes,
                                                               std::string* error = nullptr);
    static bool CommitTemporary(const std::filesystem::path& temporary,
                                const std::filesystem::path& file, std::string* error = nullptr);

    static bool Exists(const std::filesystem::path& path);

    // Gives `existing` the second name `link` (replacing what `link` was) in one step, so both
    // names stay readable throughout. False where the file system has no hard links.
    static bool LinkAtomically(const std::filesystem::path& existing,
                               const std::filesystem::path& link, std::string* error = nullptr);

    // Renames an unusable file to `file` + ".damaged" (".damaged.2" and so on when that exists),
    // so no later write can replace what it held. The new name, or nothing when it could not
    // be moved (the reason in `error`).
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::string* error = nullptr);

    // Removes the temporaries in `folder` that WriteTemporary made for a process that is no longer
    // running (a write that was interrupted). Returns how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    // True when the file is gone afterwards (also when it was never there).
    static bool Remove(const std::filesystem::path& file, std::string* error = nullptr);

    // Regular files directly in `folder` whose extension is `extension` (".json" or "json"; empty
    // for all), sorted by name. A missing folder gives an empty list and an error.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                                        std::string_view extension = {},
                                                        std::string* error = nullptr);
};

}  // namespace rotavo::platform
