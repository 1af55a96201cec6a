#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace rotavo {

// Puts the build's version in place of every "{VERSION}" of its own text, once.
class VersionReplacer : public platform::Component {
public:
    static constexpr std::string_view PLACEHOLDER = "{VERSION}";

    void Start() override;

    static std::string Replace(std::string text, std::string_view version);

private:
    bool replaced = false;
};

}  // namespace rotavo
