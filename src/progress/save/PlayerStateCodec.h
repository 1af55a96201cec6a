#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "progress/nrbf/NrbfError.h"
#include "progress/nrbf/Value.h"
#include "progress/save/SaveTypes.h"

namespace rotavo {

class GlobalPlayerState;

// The player state as the save file's object graph: the root record with its 20 members in
// their order, a record per model and per mission of its own class, the levels as enumerations,
// the runtime's list and dictionary forms and the last mission's type reference. The selected
// model is written once and referenced from the list, so it reads back as the same object.
class PlayerStateCodec {
public:
    static constexpr const char* ROOT_CLASS = "GlobalPlayerState";

    explicit PlayerStateCodec(SaveTypes types = SaveTypes::Game());

    // Null, with the error, when a record has a field the file has no form for.
    nrbf::Value ToGraph(const GlobalPlayerState& state, nrbf::NrbfError& error) const;
    // Null, with the error, when the graph is not a player state the game can use.
    std::unique_ptr<GlobalPlayerState> FromGraph(const nrbf::Value& root,
                                                 nrbf::NrbfError& error) const;

    // The file's bytes; empty, with the error, when the state cannot be written.
    std::vector<std::uint8_t> Encode(const GlobalPlayerState& state, nrbf::NrbfError& error) const;
    std::unique_ptr<GlobalPlayerState> Decode(std::span<const std::uint8_t> bytes,
                                              nrbf::NrbfError& error) const;

private:
    SaveTypes types;
};

}  // namespace rotavo
