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
    // Empty when no checker is registered for the kind. An asset found once is taken to stay
    // while the content folder does: objects made at run time ask for the same few again and
    // again, and a check may look at the disk.
    static std::optional<bool> Exists(std::string_view kind, std::string_view name);
    // Forgets what was found (the process state's reset).
    static void ForgetFound();
};

}  // namespace rotavo::platform
