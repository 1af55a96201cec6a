/*
 * Keeps a file together with one backup, so that a failed write or a damaged file still leaves
 * something to load. Loading tries the file first and then its backup, and renames whichever is
 * rejected out of the way. Saving writes the new bytes to a temporary file, turns the current file
 * into the backup and only then puts the temporary in its place.
 */
#include "progress/save/GuardedFile.h"

#include <system_error>

#include "platform/engine/Logger.h"
#include "platform/files/FileSystem.h"

namespace rotavo {
namespace {

using platform::FileSystem;
using platform::Logger;

// Moves an unusable file out of the way so no later save can overwrite what the player had;
// the name it now has, or an empty path when it could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    std::filesystem::path kept = file;
    kept += ".damaged";
    // Numbering starts at 2: "a.sav.damaged" comes first, then "a.sav.damaged.2", then
    // "a.sav.damaged.3".
    for (int n = 2; FileSystem::Exists(kept); ++n) {
        kept = file;
        kept += ".damaged." + std::to_string(n);
    }
    std::error_code code;
    std::filesystem::rename(file, kept, code);
    return code ? std::filesystem::path{} : kept;
}

bool TryFile(const std::filesystem::path& file, const GuardedFile::Accept& accept,
             std::string_view warning) {
    // An absent file fails quietly: nothing is moved and no warning is logged.
    if (!FileSystem::Exists(file)) return false;
    std::string error;
    std::optional<std::string> bytes = FileSystem::ReadAll(file, &error);
    if (bytes) {
        auto data = reinterpret_cast<const std::uint8_t*>(bytes->data());
        if (accept(std::span<const std::uint8_t>(data, bytes->size()), error)) return true;
        // The acceptor sees only bytes, so the path is added to its message here.
        error = "'" + file.string() + "': " + error;
    }
    std::filesystem::path kept = SetAside(file);
    std::string where =
        kept.empty() ? "it could not be moved aside" : "kept it as '" + kept.string() + "'";
    Logger::Warning(std::string(warning) + " (" + error + "; " + where + ")");
    return false;
}

}  // namespace

std::filesystem::path GuardedFile::BackupOf(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

std::filesystem::path GuardedFile::Load(const std::filesystem::path& file, const Accept& accept,
                                        std::string_view warning) {
    if (TryFile(file, accept, warning)) return file;
    std::filesystem::path backup = BackupOf(file);
    if (TryFile(backup, accept, warning)) {
        Logger::Warning("Using the backup '" + backup.string() + "' in place of '" + file.string() +
                        "'");
        return backup;
    }
    // An empty path tells the caller that neither file could be used.
    return {};
}

bool GuardedFile::Save(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                       std::string& error) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::optional<std::filesystem::path> temporary = FileSystem::WriteTemporary(file, text, &error);
    if (!temporary) return false;
    // Should the program stop between the two renames, the load finds the backup.
    if (FileSystem::Exists(file)) {
        std::error_code code;
        // The rename replaces an older backup, so only one earlier save is kept under this name.
        std::filesystem::rename(file, BackupOf(file), code);
        if (code) {
            error = "'" + file.string() + "' could not be kept as its backup: " + code.message();
            FileSystem::Remove(*temporary);
            return false;
        }
    }
    return FileSystem::CommitTemporary(*temporary, file, &error);
}

}  // namespace rotavo
