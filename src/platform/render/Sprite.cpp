/*
 * Holds a loaded picture's bytes and properties, giving each newly built sprite its own id.
 */
#include "platform/render/Sprite.h"

#include <atomic>

namespace rotavo::platform {

namespace {
// Atomic, so sprites built on different threads still get different ids.
std::atomic<std::uint64_t> nextId{1};
}

Sprite::Sprite(std::string name, std::filesystem::path file, std::string bytes, bool vector,
               int width, int height)
    : name_(std::move(name)),
      file_(std::move(file)),
      bytes_(std::move(bytes)),
      vector_(vector),
      width_(width),
      height_(height),
      id_(nextId++) {}

// The result points into name_, so it must not outlive the sprite.
std::string_view Sprite::ShortName() const {
    std::string_view name = name_;
    size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace rotavo::platform
