#include "platform/files/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace rotavo::platform {

namespace {

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::string Reason(int code) {
    return std::strerror(code);
}

// Unique per process and call, so two writers of one file never share a temporary.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = file;
    temporary.replace_filename(file.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                               "-" + std::to_string(++counter));
    return temporary;
}

bool WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing already written, so it is ignored.
void SyncFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> FileSystem::ReadAll(const std::filesystem::path& file,
                                               std::string* error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "Unable to read " + Quoted(file) + ": " + Reason(errno));
        return std::nullopt;
    }
    std::string bytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        bytes.reserve(static_cast<size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            int code = errno;
            ::close(fd);
            Fail(error, "Unable to read " + Quoted(file) + ": " + Reason(code));
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return bytes;
}

bool FileSystem::WriteAll(const std::filesystem::path& file, std::string_view bytes,
                          std::string* error) {
    std::optional<std::filesystem::path> temporary = WriteTemporary(file, bytes, error);
    return temporary && CommitTemporary(*temporary, file, error);
}

std::optional<std::filesystem::path> FileSystem::WriteTemporary(const std::filesystem::path& file,
                                                                std::string_view bytes,
                                                                std::string* error) {
    if (!file.has_filename()) {
        Fail(error, "Unable to write " + Quoted(file) + ": not a file name");
        return std::nullopt;
    }
    std::filesystem::path temporary = TemporaryBeside(file);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(error, "Unable to write " + Quoted(file) + ": " + Reason(errno));
        return std::nullopt;
    }
    bool written = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    int code = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        Fail(error, "Unable to write " + Quoted(file) + ": " + Reason(code));
        return std::nullopt;
    }
    return temporary;
}

bool FileSystem::CommitTemporary(const std::filesystem::path& temporary,
                                 const std::filesystem::path& file, std::string* error) {
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, "Unable to replace " + Quoted(file) + ": " + Reason(code));
    }
    SyncFolder(file);
    return true;
}

std::optional<std::filesystem::path> FileSystem::SetAside(const std::filesystem::path& file,
                                                         std::string* error) {
    std::filesystem::path kept = file;
    kept += ".damaged";
    for (int n = 2; Exists(kept); ++n) {
        kept = file;
        kept += ".damaged." + std::to_string(n);
    }
    std::error_code code;
    std::filesystem::rename(file, kept, code);
    if (code) {
        if (error) *error = "Unable to move '" + file.string() + "' aside: " + code.message();
        return std::nullopt;
    }
    return kept;
}

bool FileSystem::Exists(const std::filesystem::path& path) {
    std::error_code code;
    return std::filesystem::exists(path, code);
}

bool FileSystem::Remove(const std::filesystem::path& file, std::string* error) {
    std::error_code code;
    std::filesystem::remove(file, code);
    if (code) return Fail(error, "Unable to remove " + Quoted(file) + ": " + code.message());
    return true;
}

std::vector<std::filesystem::path> FileSystem::ListFiles(const std::filesystem::path& folder,
                                                         std::string_view extension,
                                                         std::string* error) {
    std::string wanted(extension);
    if (!wanted.empty() && wanted.front() != '.') wanted.insert(wanted.begin(), '.');

    std::vector<std::filesystem::path> files;
    std::error_code code;
    std::filesystem::directory_iterator entries(folder, code);
    if (code) {
        Fail(error, "Unable to list " + Quoted(folder) + ": " + code.message());
        return files;
    }
    for (const std::filesystem::directory_iterator end; entries != end;) {
        std::error_code typeCode;
        const std::filesystem::path& path = entries->path();
        if (entries->is_regular_file(typeCode) &&
            (wanted.empty() || path.extension().string() == wanted))
            files.push_back(path);
        entries.increment(code);
        if (code) {
            Fail(error, "Unable to list " + Quoted(folder) + ": " + code.message());
            break;
        }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.filename().string() < b.filename().string();
    });
    return files;
}

}  // namespace rotavo::platform
