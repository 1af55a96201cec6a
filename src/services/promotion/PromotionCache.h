#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/promotion/PromotionData.h"

namespace rotavo {

// The cached cross-promotion document: one PromotionData record in the save file's format.
class PromotionCache {
public:
    // A cache is a few kilobytes; a larger file is none of ours.
    static constexpr std::size_t MAX_BYTES = 1u << 20;

    // Empty, with the reason, when the record cannot be written.
    static std::vector<std::uint8_t> Encode(const PromotionData& data, std::string& error);
    // Nothing, with the reason, for bytes that hold no promotion record.
    static std::optional<PromotionData> Decode(std::span<const std::uint8_t> bytes,
                                               std::string& error);

    // Nothing, with the reason, when the file cannot be read or holds no record.
    static std::optional<PromotionData> Read(const std::filesystem::path& file, std::string& error);
    // Written to a temporary file renamed into place, so a crash leaves the old cache or the
    // new one. False, with the reason, when it could not be written.
    static bool Write(const PromotionData& data, const std::filesystem::path& file,
                      std::string& error);
};

}  // namespace rotavo
