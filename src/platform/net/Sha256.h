#pragma once

#include <string>
#include <string_view>

namespace rotavo::platform {

// The SHA-256 digest of `bytes` as 64 lowercase hexadecimal digits, two per byte in order.
std::string Sha256Hex(std::string_view bytes);

}  // namespace rotavo::platform
