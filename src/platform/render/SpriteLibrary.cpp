#include "platform/render/SpriteLibrary.h"

#include <map>
#include <string>

#include "platform/engine/Logger.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/render/SdlImage.h"
#include "platform/render/SvgHeader.h"

namespace rotavo::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view EXTENSIONS[] = {".svg", ".png"};

// Keyed by the file's full path, so a change of content folder never serves stale sprites.
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> loaded;
    return loaded;
}

bool SafeName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\\') == std::string_view::npos;
}

std::string DisplayFile(std::string_view name, std::string_view extension) {
    return "content/sprites/" + std::string(name) + std::string(extension);
}

// The file a name stands for: the SVG when there is one, else the PNG; empty when neither.
fs::path FileFor(std::string_view name) {
    if (!SafeName(name)) return {};
    for (std::string_view extension : EXTENSIONS) {
        fs::path file = ContentFolder::Resolve(fs::path(SpriteLibrary::FOLDER) /
                                               (std::string(name) + std::string(extension)));
        if (FileSystem::Exists(file)) return file;
    }
    return {};
}

std::shared_ptr<const Sprite> Read(std::string_view name, const fs::path& file) {
    std::string shown = DisplayFile(name, file.extension().string());
    std::string error;
    std::optional<std::string> bytes = FileSystem::ReadAll(file, &error);
    if (!bytes) {
        Logger::Warning("Sprite \"" + std::string(name) + "\": unable to read " + shown + ": " +
                        error);
        return nullptr;
    }
    bool vector = file.extension() == ".svg";
    // An SVG tells its size in its first tag, so it is first rasterized where it is drawn, at
    // the size it is drawn. Anything else is decoded once here, which checks it and gives the
    // size.
    std::optional<PixelSize> size = vector ? ReadSvgSize(*bytes) : std::nullopt;
    if (!size) {
        SurfacePtr surface = LoadSurface(*bytes, 0, &error);
        if (!surface) {
            Logger::Warning("Sprite \"" + std::string(name) + "\": " + shown +
                            " is damaged: " + error);
            return nullptr;
        }
        size = PixelSize{surface->w, surface->h};
    }
    return std::make_shared<const Sprite>(std::string(name), file, std::move(*bytes), vector,
                                          size->width, size->height);
}

}  // namespace

std::shared_ptr<const Sprite> SpriteLibrary::Get(std::string_view name) {
    fs::path file = FileFor(name);
    std::string key = file.empty()
                          ? "missing:" + ContentFolder::Path().string() + ":" + std::string(name)
                          : file.string();
    auto& loaded = cache();
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    std::shared_ptr<const Sprite> sprite;
    if (file.empty()) {
        Logger::Warning("Sprite \"" + std::string(name) + "\" not found (looked for " +
                        DisplayFile(name, EXTENSIONS[0]) + " and " +
                        DisplayFile(name, EXTENSIONS[1]) + ")");
    } else {
        sprite = Read(name, file);
    }
    loaded.emplace(std::move(key), sprite);  // a failure is remembered, and told once
    return sprite;
}

bool SpriteLibrary::Exists(std::string_view name) {
    return !FileFor(name).empty();
}

std::vector<std::shared_ptr<const Sprite>> SpriteLibrary::Folder(std::string_view folder) {
    std::vector<std::shared_ptr<const Sprite>> sprites;
    if (!SafeName(folder)) return sprites;
    std::string error;
    std::vector<fs::path> files = FileSystem::ListFiles(
        ContentFolder::Resolve(fs::path(SpriteLibrary::FOLDER) / std::string(folder)), {}, &error);
    if (!error.empty()) Logger::Warning("Sprite folder \"" + std::string(folder) + "\": " + error);
    for (const fs::path& file : files) {
        std::string extension = file.extension().string();
        if (extension != EXTENSIONS[0] && extension != EXTENSIONS[1]) continue;
        std::string name = std::string(folder) + "/" + file.stem().string();
        // A PNG beside an SVG of the same name is not a sprite of its own.
        if (FileFor(name) != file) continue;
        if (auto sprite = Get(name)) sprites.push_back(std::move(sprite));
    }
    return sprites;
}

void SpriteLibrary::ClearCache() {
    cache().clear();
}

}  // namespace rotavo::platform
