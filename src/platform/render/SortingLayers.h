#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rotavo::platform {

// The named drawing layers, back to front. Renderers draw in layer order, then by their order
// inside the layer. The names come from content ("settings/sorting-layers.json", an object
// {"sortingLayers": [names...]}), read on first use and again when the content folder changes;
// without that file there is one layer, "Default".
class SortingLayers {
public:
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* FILE = "settings/sorting-layers.json";

    // Position of the layer from the back, or -1 for an unknown name.
    static int IndexOf(std::string_view name);
    static bool Exists(std::string_view name) { return IndexOf(name) >= 0; }
    static const std::vector<std::string>& Names();
    // Changes whenever the names are reloaded, so cached indices know to look again. Does not
    // itself look for a new content folder: the renderer calls Names() once a frame for that.
    static int Generation();

    // Replaces the names from a document's text; returns an error naming the file and the JSON
    // path, or "" (the names are kept when the text is wrong).
    static std::string LoadNames(std::string_view json, std::string_view fileName);
    // Forgets the names; the next use reads the content's file again.
    static void Reload();
};

// A sorting layer named in content; checked against the names when content is validated.
class SortingLayer {
public:
    SortingLayer() = default;
    explicit SortingLayer(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    // Unknown names draw with the default layer.
    int Index() const;

private:
    std::string name_{SortingLayers::DEFAULT};
    mutable int index_ = 0;
    mutable int generation_ = -1;
};

}  // namespace rotavo::platform

#include "platform/engine/Fields.h"

template <>
struct rotavo::platform::FieldTraits<rotavo::platform::SortingLayer> {
    static FieldType Describe() {
        FieldType type = detail::Make(FieldKind::Asset, "sorting layer");
        type.assetKind = "sortingLayer";
        type.assetName = [](const void* f) -> const std::string& {
            return static_cast<const SortingLayer*>(f)->Name();
        };
        type.setAssetName = [](void* f, std::string name) {
            static_cast<SortingLayer*>(f)->SetName(std::move(name));
        };
        return type;
    }
};
