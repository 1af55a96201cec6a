#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rotavo {

// A JSON document the local game services keep in the data folder, written whole with a backup
// as the save is. A copy that is no JSON object of version 1, or that `check` refuses, is set
// aside with a warning naming the file and the reason, and the services go on with what the
// backup holds, or with nothing.
class ServiceFile {
public:
    static constexpr int VERSION = 1;

    // Takes a parsed document; false, with the reason, when its contents are unusable.
    using Check = std::function<bool(const nlohmann::json& document, std::string& error)>;

    // The accepted document, or an empty object of the current version. `warning` starts the
    // message about an unusable copy.
    static nlohmann::json Load(const std::filesystem::path& file, const Check& check,
                               std::string_view warning);
    // `document` gets the version; a failed write is logged and leaves the previous file.
    static void Save(const std::filesystem::path& file, nlohmann::json document);
};

}  // namespace rotavo
