#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rotavo::platform {

// Existence checks per asset kind ("template", "sprite", "sound"...), so content validation can
// report a name that points at nothing. Each subsystem registers the kinds it serves.
class Assets {
public:
    using Checker = std::function<bool(std::string_view name)>;

    static void RegisterKind(std::string kind, Checker exists);
    // Empty when no checker is registered for the kind. Each name is looked for once per content
    // folder.
    static std::optional<bool> Exists(std::string_view kind, std::string_view name);
    // Looks again on the next questions (a fresh start in tests).
    static void ForgetAnswers();
};

}  // namespace rotavo::platform
