#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Fields.h"

namespace rotavo::platform {

// A sound by name (see AudioClips), as content and code refer to one; or a clip made in code.
class SoundRef {
public:
    SoundRef() = default;
    explicit SoundRef(std::string name) : name_(std::move(name)) {}
    SoundRef(AudioClipPtr clip);  // NOLINT: a clip is a sound

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    bool IsSet() const { return !name_.empty() || direct_; }
    // Rendered on first use; null when unset, or missing or broken (reported once).
    AudioClipPtr Get() const;

    bool operator==(const SoundRef& other) const {
        return name_ == other.name_ && direct_ == other.direct_;
    }

private:
    std::string name_;
    AudioClipPtr direct_;
    mutable AudioClipPtr loaded_;
};

template <>
struct FieldTraits<SoundRef> {
    static FieldType Describe() {
        FieldType type = detail::Make(FieldKind::Asset, "sound");
        type.assetKind = "sound";
        type.assetName = [](const void* f) -> const std::string& {
            return static_cast<const SoundRef*>(f)->Name();
        };
        type.setAssetName = [](void* f, std::string name) {
            static_cast<SoundRef*>(f)->SetName(std::move(name));
        };
        return type;
    }
};

}  // namespace rotavo::platform
