// The readers of the player's three files (save, timers, preferences) over things that are not
// a file of theirs: each is set aside without blocking, and the backup, then fresh data, is used.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/engine/Logger.h"
#include "platform/files/FileSystem.h"
#include "platform/files/GuardedFile.h"
#include "platform/prefs/Preferences.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Timer.h"
#include "progress/TimerData.h"
#include "progress/save/PlayerStateCodec.h"
#include "progress/save/TimerFile.h"
#include "progress/timers/TimerClock.h"

namespace rotavo {
namespace {

namespace fs = std::filesystem;
using platform::FileSystem;
using platform::GuardedFile;
using platform::LogCapture;
using platform::Preferences;

// A marker the good file holds; a fresh start reads 0.
constexpr int MARKER = 321;

struct Reader {
    const char* name;
    fs::path fileName;
    std::function<std::string(int marker, std::int64_t now)> goodBytes;
    // Loads the file from the data folder the way the game does, and reads the marker back.
    std::function<std::int64_t()> load;
};

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

const Reader READERS[] = {
    {"Save", GlobalPlayerState::SAVE_FILE_NAME,
     [](int marker, std::int64_t) {
         GlobalPlayerState state;
         state.coins = marker;
         nrbf::NrbfError error;
         return Text(PlayerStateCodec().Encode(state, error));
     },
     [] { return std::int64_t{GlobalPlayerState::Load()->coins}; }},
    {"Timers", Timers::TIMER_DATA_FILE,
     [](int marker, std::int64_t now) {
         // Started so that `marker` seconds are left.
         TimerData data;
         data.TimerValues[Timer::FREE_GIFT_COOLDOWN.Id] =
             now - Timer::FREE_GIFT_COOLDOWN.Duration + marker * Timer::TICKS_PER_SECOND;
         nrbf::NrbfError error;
         return Text(TimerFile::Encode(data, error));
     },
     [] {
         Timers::Reload();
         return Timers::GetRemaining(Timer::FREE_GIFT_COOLDOWN) / Timer::TICKS_PER_SECOND;
     }},
    {"Preferences", Preferences::FILE_NAME,
     [](int marker, std::int64_t) {
         return R"({"ints": {"stats.SAVES": )" + std::to_string(marker) + "}}";
     },
     [] {
         Preferences::Reload();
         return std::int64_t{Preferences::GetInt("stats.SAVES")};
     }},
};

enum class Kind { Fifo, Folder, LinkToDevZero, Oversized, Missing };

struct Case {
    const Reader* reader;
    Kind kind;
    const char* kindName;
    const char* reason;  // in the warning; empty when nothing is set aside
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.reader->name << c.kindName; }
};

// Opening a FIFO for reading waits for a writer. Should a reader do that, this opens the FIFO
// for writing after a while, which releases it, and the test fails instead of hanging.
class FifoWatch {
public:
    explicit FifoWatch(fs::path fifo)
        : thread([this, fifo = std::move(fifo)] {
              std::unique_lock lock(mutex);
              if (ended.wait_for(lock, std::chrono::seconds(5), [this] { return done; })) return;
              blocked = true;
              int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) ::close(fd);
          }) {}
    ~FifoWatch() { NeverBlocked(); }

    bool NeverBlocked() {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        ended.notify_all();
        if (thread.joinable()) thread.join();
        return !blocked;
    }

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool blocked = false;
    std::thread thread;
};

class UnreadableFilesTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { Preferences::Reload(); }
    void TearDown() override { Preferences::Reload(); }

    fs::path File() const { return clock.data / GetParam().reader->fileName; }

    void PutInPlace(const fs::path& path) {
        switch (GetParam().kind) {
            case Kind::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                break;
            case Kind::Folder:
                fs::create_directory(path);
                break;
            case Kind::LinkToDevZero:
                fs::create_symlink("/dev/zero", path);
                break;
            case Kind::Oversized: {
                // Still a good file but for its size, so only the cap refuses it.
                std::string bytes = GetParam().reader->goodBytes(999, clock.now);
                bytes.resize(GuardedFile::MAX_BYTES + 1, ' ');
                ASSERT_TRUE(FileSystem::WriteAll(path, bytes));
                break;
            }
            case Kind::Missing:
                break;
        }
    }

    std::int64_t Load() {
        FifoWatch watch(File());
        std::int64_t marker = GetParam().reader->load();
        EXPECT_TRUE(watch.NeverBlocked()) << "the reader waited on the FIFO";
        return marker;
    }

    fs::file_type SetAsideAs(const fs::path& kept) const {
        std::error_code code;
        return fs::symlink_status(kept, code).type();
    }

    test::TimerClock clock;
};

TEST_P(UnreadableFilesTest, IsSetAsideForTheBackupThenForFreshData) {
    const Case& c = GetParam();
    const fs::path backup = GuardedFile::BackupOf(File());
    ASSERT_TRUE(FileSystem::WriteAll(backup, c.reader->goodBytes(MARKER, clock.now)));
    PutInPlace(File());

    LogCapture log;
    EXPECT_EQ(Load(), MARKER) << log.Text();
    if (c.kind != Kind::Missing) {
        EXPECT_EQ(log.Count("'" + File().string() + "': " + c.reason), 1) << log.Text();
        fs::path kept = File().string() + ".damaged";
        EXPECT_NE(SetAsideAs(kept), fs::file_type::not_found) << "kept as it was";
        EXPECT_EQ(SetAsideAs(File()), fs::file_type::not_found);
    }

    // With no backup either, the game starts afresh; what was set aside stays.
    ASSERT_TRUE(FileSystem::Remove(backup));
    PutInPlace(File());
    EXPECT_EQ(Load(), 0);
    if (c.kind != Kind::Missing) {
        EXPECT_NE(SetAsideAs(File().string() + ".damaged"), fs::file_type::not_found);
        EXPECT_NE(SetAsideAs(File().string() + ".damaged.2"), fs::file_type::not_found);
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Reader& reader : READERS) {
        cases.push_back({&reader, Kind::Fifo, "Fifo", "it is a FIFO, not a regular file"});
        cases.push_back({&reader, Kind::Folder, "Folder", "it is a folder, not a regular file"});
        cases.push_back({&reader, Kind::LinkToDevZero, "LinkToDevZero",
                         "it is a character device, not a regular file"});
        cases.push_back({&reader, Kind::Oversized, "Oversized", "it is larger than the 4194304"});
        cases.push_back({&reader, Kind::Missing, "Missing", ""});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Readers, UnreadableFilesTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::string(info.param.reader->name) + info.param.kindName;
                         });

}  // namespace
}  // namespace rotavo
