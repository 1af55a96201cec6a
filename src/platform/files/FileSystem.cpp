/*
 * Reads, replaces, links, lists and removes files, turning system errors into results and optional
 * texts. A write fills a uniquely named temporary beside its target and then renames it over the
 * target; LinkAtomically shares that second step. RemoveStaleTemporaries later recognises
 * leftovers by the same name pattern, so TemporaryBeside and TemporaryWriter must change together.
 */
#include "platform/files/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/engine/Logger.h"

namespace rotavo::platform {

namespace {

// Returns false so that a bool operation can report and fail in one statement. A null `error`
// means the caller does not want the text.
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

std::string NotRegular(mode_t mode) {
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "of an unknown kind";
    return std::string("it is ") + kind + ", not a regular file";
}

std::string TooLarge(std::size_t maxBytes) {
    return "it is larger than the " + std::to_string(maxBytes) + " bytes such a file may hold";
}

// "<file>.tmp-<pid>-<n>": unique per process and call, so two writers of one file never share a
// temporary, and the process id tells whether its writer can still be at work.
constexpr std::string_view TEMPORARY_MARK = ".tmp-";

// For "save.json", process 812 and the first call this gives "save.json.tmp-812-1". It stays in
// the target's folder because a rename cannot cross file systems. The counter is atomic since the
// background writer's thread may be here at the same time as another.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = file;
    temporary.replace_filename(file.filename().string() + std::string(TEMPORARY_MARK) +
                               std::to_string(::getpid()) + "-" + std::to_string(++counter));
    return temporary;
}

// The writer's process id in a temporary's name; nothing for any other name.
std::optional<pid_t> TemporaryWriter(const std::string& name) {
    // The last mark counts, so a target whose own name contains one still parses:
    // "a.tmp-1-2.tmp-812-3" belongs to process 812. A mark at the very start has no file name
    // before it and is refused.
    std::size_t mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    std::string_view rest = std::string_view(name).substr(mark + TEMPORARY_MARK.size());
    std::size_t dash = rest.find('-');
    // A name ending at the dash has no call number. It is refused here because the digit test
    // below would accept an empty text.
    if (dash == std::string_view::npos || dash + 1 == rest.size()) return std::nullopt;
    auto digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(rest.substr(dash + 1))) return std::nullopt;
    pid_t pid = 0;
    // The number must fill everything up to the dash: "12x" stops early, an empty text does not
    // convert and one too big for pid_t is out of range. Zero is refused as well, since kill would
    // take it for the caller's whole process group.
    auto [end, code] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (code != std::errc() || end != rest.data() + dash || pid <= 0) return std::nullopt;
    return pid;
}

// Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but belongs
// to another user. An id reused by an unrelated process counts as running, so its temporary is
// kept for now.
bool IsRunning(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Also true for a dangling symbolic link, which a rename would replace.
bool NameTaken(const std::filesystem::path& path) {
    std::error_code code;
    return std::filesystem::exists(std::filesystem::symlink_status(path, code));
}

bool WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than offered. If 4096 of 10000 went out, the next round
        // offers the remaining 5904.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing already written, so it is ignored.
void SyncFolder(const std::filesystem::path& file) {
    // A bare "save.json" has no parent path; its folder is the working one.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> FileSystem::ReadAll(const std::filesystem::path& file,
                                               std::string* error, std::size_t maxBytes) {
    auto failed = [&](const std::string& reason) {
        Fail(error, "Unable to read " + Quoted(file) + ": " + reason);
        return std::nullopt;
    };
    // Checked before opening: opening a FIFO for reading waits for a writer.
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file passes.
    if (::stat(file.c_str(), &status) != 0) return failed(Reason(errno));
    if (!S_ISREG(status.st_mode)) return failed(NotRegular(status.st_mode));
    // Non-blocking too, should something else take the file's place in between.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(Reason(errno));
    // From here a non-empty reason is the failure flag: it skips or ends the read loop, and every
    // path reaches the single close below.
    std::string reason;
    std::string bytes;
    // Asked again of the open descriptor, because the name may have come to mean another file
    // since the first check.
    if (::fstat(fd, &status) != 0) {
        reason = Reason(errno);
    } else if (!S_ISREG(status.st_mode)) {
        reason = NotRegular(status.st_mode);
    } else if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        reason = TooLarge(maxBytes);
    } else {
        bytes.reserve(static_cast<size_t>(status.st_size));
    }
    char buffer[64 * 1024];
    // One byte past the cap tells a file that grew while it was read.
    while (reason.empty()) {
        // With a cap of 100 and 100 bytes read, one more byte is asked for. Getting none means the
        // file fits exactly; getting one makes 101 and the file is refused. The loop ends as soon
        // as the cap is passed, so the subtraction cannot go below zero.
        std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - bytes.size());
        ssize_t count = ::read(fd, buffer, wanted);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            reason = Reason(errno);
            break;
        }
        bytes.append(buffer, static_cast<size_t>(count));
        if (bytes.size() > maxBytes) reason = TooLarge(maxBytes);
    }
    ::close(fd);
    if (!reason.empty()) return failed(reason);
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
    // "saves/" names no file: the temporary would land inside that folder with nothing before its
    // mark, a name TemporaryWriter refuses.
    if (!file.has_filename()) {
        Fail(error, "Unable to write " + Quoted(file) + ": not a file name");
        return std::nullopt;
    }
    std::filesystem::path temporary = TemporaryBeside(file);
    // O_EXCL makes the open fail if the name exists already, rather than write into someone else's
    // file.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(error, "Unable to write " + Quoted(file) + ": " + Reason(errno));
        return std::nullopt;
    }
    // The data must be on the disk before the rename. Otherwise a power cut could leave the new
    // name on a file whose contents never arrived.
    bool written = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, as close and unlink may change errno. A failing close supplies the reason
    // only when writing and flushing had succeeded, so the first cause is the one reported.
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
    // Either way the temporary's name is used up: renamed on success, unlinked on failure. Callers
    // have nothing to clean up after this call.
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
    // A rename would silently replace an existing file, so a free name is looked for first. With
    // ".damaged" and ".damaged.2" taken, the third try, ".damaged.3", is used.
    for (int n = 2; NameTaken(kept); ++n) {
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

bool FileSystem::LinkAtomically(const std::filesystem::path& existing,
                                const std::filesystem::path& link, std::string* error) {
    std::filesystem::path temporary = TemporaryBeside(link);
    // link refuses a name that exists, so the second name is made under a temporary one and then
    // renamed over `link`.
    if (::link(existing.c_str(), temporary.c_str()) != 0)
        return Fail(error, "Unable to link " + Quoted(existing) + ": " + Reason(errno));
    return CommitTemporary(temporary, link, error);
}

bool FileSystem::Exists(const std::filesystem::path& path) {
    std::error_code code;
    return std::filesystem::exists(path, code);
}

int FileSystem::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code code;
    // A folder that cannot be opened, or an error on the way, ends the loop quietly with the count
    // so far.
    for (std::filesystem::directory_iterator entries(folder, code), end; !code && entries != end;
         entries.increment(code)) {
        // Separate from `code`, which steers the loop: trouble with one entry must not stop the
        // sweep.
        std::error_code typeCode;
        // is_regular_file follows links, hence the second test, which leaves symbolic links alone.
        if (!entries->is_regular_file(typeCode) || entries->is_symlink(typeCode)) continue;
        std::optional<pid_t> writer = TemporaryWriter(entries->path().filename().string());
        // This process's own id is running too, so a write under way on the background thread
        // keeps its temporary.
        if (!writer || IsRunning(*writer)) continue;
        if (std::filesystem::remove(entries->path(), typeCode)) ++removed;
    }
    if (removed > 0)
        Logger::Info("Removed " + std::to_string(removed) +
                     " unfinished temporary file(s) of interrupted writes from " + Quoted(folder));
    return removed;
}

bool FileSystem::Remove(const std::filesystem::path& file, std::string* error) {
    std::error_code code;
    // For a missing file remove returns false without setting an error, so only the code decides.
    std::filesystem::remove(file, code);
    if (code) return Fail(error, "Unable to remove " + Quoted(file) + ": " + code.message());
    return true;
}

std::vector<std::filesystem::path> FileSystem::ListFiles(const std::filesystem::path& folder,
                                                         std::string_view extension,
                                                         std::string* error) {
    std::string wanted(extension);
    // "json" becomes ".json", the form in which path::extension returns it.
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
        // The comparison is exact, so "A.JSON" does not match ".json". push_back copies the path
        // before the increment moves the entry on.
        if (entries->is_regular_file(typeCode) &&
            (wanted.empty() || path.extension().string() == wanted))
            files.push_back(path);
        entries.increment(code);
        // The files found before the failure are still returned, so only the error text tells a
        // partial list from a full one.
        if (code) {
            Fail(error, "Unable to list " + Quoted(folder) + ": " + code.message());
            break;
        }
    }
    // Directory order is unspecified. Names compare character by character, which puts "10.json"
    // before "2.json".
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.filename().string() < b.filename().string();
    });
    return files;
}

}  // namespace rotavo::platform
