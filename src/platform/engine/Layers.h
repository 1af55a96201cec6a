#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rotavo::platform {

// The 32 named layers objects sit on. Names come from content ("settings/layers.json");
// unnamed slots stay empty.
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;

    // Layer index of a name, or -1.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Bit mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // The same for a list from content; each unknown name is logged as "<owner> names no layer".
    static std::uint32_t GetMask(const std::vector<std::string>& names, std::string_view owner);

    // Loads the names from a JSON array of 32 strings (or fewer); returns an error text or "".
    static std::string LoadNames(std::string_view json, std::string_view fileName);
    static void SetName(int layer, std::string name);
    static void ResetToDefaults();
};

}  // namespace rotavo::platform
