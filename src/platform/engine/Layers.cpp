/*
 * Keeps one shared table of layer names, indexed by layer number, and searches it to turn names
 * into numbers or bit masks. The table starts with defaults on first use; LoadNames replaces it
 * whole, while SetName changes one slot.
 */
#include "platform/engine/Layers.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Logger.h"

namespace rotavo::platform {

namespace {

std::array<std::string, Layers::COUNT> DefaultNames() {
    std::array<std::string, Layers::COUNT> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::COUNT>& names() {
    static std::array<std::string, Layers::COUNT> table = DefaultNames();
    return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // slot 3 in the defaults.
    if (name.empty()) return -1;
    for (int i = 0; i < COUNT; ++i)
        if (names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return layer >= 0 && layer < COUNT ? names()[static_cast<size_t>(layer)] : none;
}

// Unknown names add no bit and give no warning. With the defaults, "Water" and "UI" give 16 | 32 =
// 48.
std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> layerNames) {
    std::uint32_t mask = 0;
    for (std::string_view name : layerNames)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

std::uint32_t Layers::GetMask(const std::vector<std::string>& layerNames, std::string_view owner) {
    std::uint32_t mask = 0;
    for (const std::string& name : layerNames) {
        if (int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
        else
            Logger::Warning(std::string(owner) + " names no layer \"" + name + "\"");
    }
    return mask;
}

std::string Layers::LoadNames(std::string_view json, std::string_view fileName) {
    // The false argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("layers") ||
        !parsed["layers"].is_array())
        return std::string(fileName) + ": /layers: expected an array of layer names";
    const auto& list = parsed["layers"];
    if (list.size() > static_cast<size_t>(COUNT))
        return std::string(fileName) + ": /layers: more than 32 layers";
    // Filled aside, so a bad entry leaves the current table untouched. A list shorter than COUNT
    // leaves the remaining slots empty rather than at their defaults.
    std::array<std::string, COUNT> loaded;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            return std::string(fileName) + ": /layers/" + std::to_string(i) + ": expected a string";
        loaded[i] = list[i].get<std::string>();
    }
    names() = std::move(loaded);
    // An empty result means success; failures return a message.
    return {};
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < COUNT) names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::ResetToDefaults() {
    names() = DefaultNames();
}

}  // namespace rotavo::platform
