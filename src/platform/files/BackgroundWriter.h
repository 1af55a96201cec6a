#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rotavo::platform {

// Writes guarded files (see GuardedFile::Save) on a thread of its own, so a frame that saves
// never waits for the disk. Writes happen one at a time in the order they were asked for; a
// write of a file that has not started yet gives way to a newer one of the same file, so the
// last save wins. A process that ends normally (a return from main or exit()) first finishes
// every pending write. A kill loses at most the write in flight: the previous file or its
// backup is still whole.
class BackgroundWriter {
public:
    // Queues the bytes for `file`. Should the write fail, `failure` and the reason are logged
    // on the calling thread at its next call here (or at the latest at exit).
    static void Save(std::filesystem::path file, std::vector<std::uint8_t> bytes,
                     std::string failure);

    // Returns once every queued write is done, after logging the failures among them.
    static void WaitForPendingWrites();
};

}  // namespace rotavo::platform
