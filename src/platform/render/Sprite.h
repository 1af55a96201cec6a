#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace rotavo::platform {

// A picture from content/sprites/: an SVG (rasterized at the size it is drawn at) or a PNG. Its
// name is its path there without the extension ("Skins/Red/Head"). Sprites come from
// the SpriteLibrary, which keeps them loaded.
class Sprite {
public:
    Sprite(std::string name, std::filesystem::path file, std::string bytes, bool vector, int width,
           int height);

    const std::string& Name() const { return name_; }
    // The last part of the name ("Head"): what re-skinning matches sprites by.
    std::string_view ShortName() const;
    const std::filesystem::path& File() const { return file_; }
    // The picture's own size in pixels (an SVG's document size).
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }
    bool IsVector() const { return vector_; }

    // Renderer side: the file's bytes, and a number unique to this loaded sprite.
    const std::string& Bytes() const { return bytes_; }
    std::uint64_t Id() const { return id_; }

private:
    std::string name_;
    std::filesystem::path file_;
    std::string bytes_;
    bool vector_;
    int width_;
    int height_;
    std::uint64_t id_;
};

}  // namespace rotavo::platform
