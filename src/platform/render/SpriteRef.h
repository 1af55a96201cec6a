#pragma once

#include <memory>
#include <string>

#include "platform/engine/Fields.h"
#include "platform/render/Sprite.h"

namespace rotavo::platform {

// A sprite named in content (or set by code); loaded on first use. Content validation reports a
// name without a file with the file and JSON path.
class SpriteRef {
public:
    SpriteRef() = default;
    explicit SpriteRef(std::string name) : name_(std::move(name)) {}
    SpriteRef(std::shared_ptr<const Sprite> sprite);  // NOLINT: a sprite stands for its reference

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    bool IsSet() const { return !name_.empty(); }
    // Null when unset, missing or damaged (the library tells why, once).
    const std::shared_ptr<const Sprite>& Get() const;

private:
    std::string name_;
    mutable std::shared_ptr<const Sprite> sprite_;
    mutable bool resolved_ = false;
};

template <>
struct FieldTraits<SpriteRef> {
    static FieldType Describe() {
        FieldType type = detail::Make(FieldKind::Asset, "sprite");
        type.assetKind = "sprite";
        type.assetName = [](const void* f) -> const std::string& {
            return static_cast<const SpriteRef*>(f)->Name();
        };
        type.setAssetName = [](void* f, std::string name) {
            static_cast<SpriteRef*>(f)->SetName(std::move(name));
        };
        return type;
    }
};

}  // namespace rotavo::platform
