/*
 * Reads and writes versioned JSON documents through GuardedFile. Load passes it a callback that
 * judges the bytes of a copy and keeps the parsed document it accepts.
 */
#include "services/gameservices/ServiceFile.h"

#include "platform/engine/Logger.h"
#include "platform/files/GuardedFile.h"

namespace rotavo {

using platform::GuardedFile;

nlohmann::json ServiceFile::Load(const std::filesystem::path& file, const Check& check,
                                 std::string_view warning) {
    nlohmann::json accepted;
    auto accept = [&](std::span<const std::uint8_t> bytes, std::string& error) {
        // The final `false` turns exceptions off: broken text gives a discarded value, which is no
        // object and is refused next.
        nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (!document.is_object()) {
            error = "not a JSON object";
            return false;
        }
        auto version = document.find("version");
        if (version == document.end() || *version != VERSION) {
            error = "not version " + std::to_string(VERSION);
            return false;
        }
        // Runs last, so `check` sees only objects of the current version.
        if (!check(document, error)) return false;
        accepted = std::move(document);
        return true;
    };
    // Empty bytes are taken as no accepted copy, and the caller gets a bare document.
    if (GuardedFile::Load(file, accept, warning).empty()) return {{"version", VERSION}};
    return accepted;
}

void ServiceFile::Save(const std::filesystem::path& file, nlohmann::json document) {
    document["version"] = VERSION;
    std::string text = document.dump(2) + "\n";
    std::string error;
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!GuardedFile::Save(file, bytes, error))
        platform::Logger::Error("Unable to save '" + file.string() + "': " + error);
}

}  // namespace rotavo
