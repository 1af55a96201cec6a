#include "platform/files/GuardedFile.h"

#include <system_error>

#include "platform/engine/Logger.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/FileSystem.h"

namespace rotavo::platform {
namespace {

bool TryFile(const std::filesystem::path& file, const GuardedFile::Accept& accept,
             std::string_view warning) {
    if (!FileSystem::Exists(file)) return false;
    std::string error;
    std::optional<std::string> bytes = FileSystem::ReadAll(file, &error, GuardedFile::MAX_BYTES);
    if (bytes) {
        auto data = reinterpret_cast<const std::uint8_t*>(bytes->data());
        if (accept(std::span<const std::uint8_t>(data, bytes->size()), error)) return true;
        error = "'" + file.string() + "': " + error;
    }
    // Moved aside, no later save can overwrite what the player had.
    std::optional<std::filesystem::path> kept = FileSystem::SetAside(file);
    std::string where =
        kept ? "kept it as '" + kept->string() + "'" : "it could not be moved aside";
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
    BackgroundWriter::WaitForPendingWrites();
    if (TryFile(file, accept, warning)) return file;
    std::filesystem::path backup = BackupOf(file);
    if (TryFile(backup, accept, warning)) {
        Logger::Warning("Using the backup '" + backup.string() + "' in place of '" + file.string() +
                        "'");
        return backup;
    }
    return {};
}

bool GuardedFile::Save(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                       std::string& error) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::optional<std::filesystem::path> temporary = FileSystem::WriteTemporary(file, text, &error);
    if (!temporary) return false;
    // The old content becomes the backup under a second name, so the file itself is there at
    // every moment. Without hard links it is renamed: should the program stop between the two
    // renames, the load finds the backup.
    if (FileSystem::Exists(file) && !FileSystem::LinkAtomically(file, BackupOf(file))) {
        std::error_code code;
        std::filesystem::rename(file, BackupOf(file), code);
        if (code) {
            error = "'" + file.string() + "' could not be kept as its backup: " + code.message();
            FileSystem::Remove(*temporary);
            return false;
        }
    }
    return FileSystem::CommitTemporary(*temporary, file, &error);
}

bool GuardedFile::Remove(const std::filesystem::path& file, std::string& error) {
    // A save still pending would bring the file back.
    BackgroundWriter::WaitForPendingWrites();
    bool removed = true;
    for (const std::filesystem::path& copy : {file, BackupOf(file)}) {
        std::string problem;
        if (!FileSystem::Remove(copy, &problem)) {
            error += (error.empty() ? "" : "; ") + problem;
            removed = false;
        }
    }
    return removed;
}

}  // namespace rotavo::platform
