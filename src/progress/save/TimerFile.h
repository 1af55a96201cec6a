#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "progress/nrbf/NrbfError.h"
#include "progress/nrbf/Value.h"

namespace rotavo {

class TimerData;

// The timer file: one TimerData record whose member is the runtime's dictionary of timer ids
// to start instants.
class TimerFile {
public:
    // The stored timers; empty ones (with a warning) when none can be read.
    static std::unique_ptr<TimerData> Load(const std::filesystem::path& file);
    // Encoded now, written on the writer thread, as the player state's file is.
    static void Save(const TimerData& data, const std::filesystem::path& file);

    static nrbf::Value ToGraph(const TimerData& data);
    static std::vector<std::uint8_t> Encode(const TimerData& data, nrbf::NrbfError& error);
    // Null, with the error, for bytes that are not a timer file.
    static std::unique_ptr<TimerData> Decode(std::span<const std::uint8_t> bytes,
                                             nrbf::NrbfError& error);
};

}  // namespace rotavo
