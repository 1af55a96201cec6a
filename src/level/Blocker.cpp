#include "level/Blocker.h"

namespace rotavo {

void Blocker::Reflect(platform::Fields& fields) {
    fields.Field("size", size, platform::Range::DISTANCE);
    // Set on the instance by the level builder, never by content.
    fields.Property("difficulty", [this] { return static_cast<int>(difficulty); });
}

}  // namespace rotavo
