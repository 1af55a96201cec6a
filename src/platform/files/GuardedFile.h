#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace rotavo::platform {

// A file the player must never lose. A save goes to a temporary file renamed into place, and
// the copy it replaces is kept as "<name>.bak". On load, a file that cannot be read (not a
// regular file, larger than MAX_BYTES, or refused by the caller) is moved aside as
// "<name>.damaged" (never over an earlier one) and the backup is tried next. Saves in the
// background (BackgroundWriter) that are still pending are finished before a load or a removal,
// so the process always reads what it last saved.
class GuardedFile {
public:
    // The player's files are kilobytes; anything near this is no file of theirs.
    static constexpr std::size_t MAX_BYTES = 4u << 20;

    // Takes the bytes of one candidate file; false, with the reason, when they are unusable.
    using Accept = std::function<bool(std::span<const std::uint8_t> bytes, std::string& error)>;

    static std::filesystem::path BackupOf(const std::filesystem::path& file);

    // The file that was accepted (the file itself or its backup), or an empty path when neither
    // exists or both were unusable. Each unusable file logs `warning` with the file, the reason
    // and where it was moved.
    static std::filesystem::path Load(const std::filesystem::path& file, const Accept& accept,
                                      std::string_view warning);

    // False, with the reason, when the bytes could not be written; the previous file is then
    // left as it was.
    static bool Save(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::string& error);

    // Removes the file and its backup; false, with the reason, when either is still there.
    static bool Remove(const std::filesystem::path& file, std::string& error);
};

}  // namespace rotavo::platform
