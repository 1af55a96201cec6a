/*
 * Keeps one program-wide list of layer names, where a name's index is its place in the drawing
 * order. Name lookups go through Current, which rereads the content's file when the folder differs
 * or Reload was called. Each replacement of the list raises a generation number, and SortingLayer
 * searches by name again only when that number differs from the one it cached.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Json.h"
#include "platform/engine/Logger.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"

namespace rotavo::platform {

namespace {

struct Table {
    std::vector<std::string> names{SortingLayers::DEFAULT};
    std::filesystem::path loadedFrom;
    bool loaded = false;
    // Starts at 0 and only grows, so the -1 in a fresh or renamed SortingLayer never matches it.
    int generation = 0;
};

Table& table() {
    static Table t;
    return t;
}

// Reads the content's names on first use and after the content folder changed.
Table& Current() {
    Table& t = table();
    std::filesystem::path folder = ContentFolder::Path();
    if (t.loaded && t.loadedFrom == folder) return t;
    // Set before reading, so a missing or broken file is not tried again on every lookup.
    t.loaded = true;
    t.loadedFrom = folder;
    // The old folder's names are dropped first, so they cannot survive a missing or faulty file. A
    // good file then raises the generation a second time in LoadNames.
    t.names = {SortingLayers::DEFAULT};
    ++t.generation;
    std::filesystem::path file = ContentFolder::Resolve(SortingLayers::FILE);
    if (!FileSystem::Exists(file)) return t;
    std::string error;
    if (auto text = FileSystem::ReadAll(file, &error))
        error = SortingLayers::LoadNames(*text, std::string("content/") + SortingLayers::FILE);
    if (!error.empty()) Logger::Error(error + " (only the \"Default\" sorting layer is known)");
    return t;
}

}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Current().names;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

const std::vector<std::string>& SortingLayers::Names() {
    return Current().names;
}

int SortingLayers::Generation() {
    return table().generation;
}

void SortingLayers::Reload() {
    // Names and generation stay as they are until the next lookup, so indices already cached
    // remain in use until then.
    table().loaded = false;
}

std::string SortingLayers::LoadNames(std::string_view json, std::string_view fileName) {
    std::string error;
    auto parsed = ParseJson(json, error);
    std::string file(fileName);
    if (!parsed) return file + ": " + error;
    if (!parsed->is_object() || !parsed->contains("sortingLayers") ||
        !(*parsed)["sortingLayers"].is_array())
        return file + ": /sortingLayers: expected an array of sorting layer names";
    // Collected apart from the table, so an error halfway leaves the current names whole. For
    // example, ["Back", "Default", "Back"] is refused at /sortingLayers/2.
    std::vector<std::string> names;
    const auto& list = (*parsed)["sortingLayers"];
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = file + ": /sortingLayers/" + std::to_string(i) + ": ";
        if (!list[i].is_string() || list[i].get<std::string>().empty())
            return at + "expected a layer name";
        if (std::find(names.begin(), names.end(), list[i].get<std::string>()) != names.end())
            return at + "the name \"" + list[i].get<std::string>() + "\" is used twice";
        names.push_back(list[i].get<std::string>());
    }
    // SortingLayer::Index falls back to this layer for unknown names, so it must have a position.
    if (std::find(names.begin(), names.end(), DEFAULT) == names.end())
        return file + ": /sortingLayers: the list must hold \"Default\"";
    Table& t = table();
    t.names = std::move(names);
    ++t.generation;
    return {};
}

void SortingLayer::SetName(std::string name) {
    name_ = name.empty() ? SortingLayers::DEFAULT : std::move(name);
    // Makes the next Index() call look the new name up.
    generation_ = -1;
}

int SortingLayer::Index() const {
    if (generation_ != SortingLayers::Generation()) {
        int index = SortingLayers::IndexOf(name_);
        index_ = index >= 0 ? index : SortingLayers::IndexOf(SortingLayers::DEFAULT);
        // Read again after the lookups, since IndexOf may itself reload the names and raise the
        // generation.
        generation_ = SortingLayers::Generation();
    }
    return index_;
}

}  // namespace rotavo::platform
