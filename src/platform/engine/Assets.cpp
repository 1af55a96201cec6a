#include "platform/engine/Assets.h"

#include <map>

namespace rotavo::platform {

namespace {
std::map<std::string, Assets::Checker, std::less<>>& checkers() {
    static std::map<std::string, Assets::Checker, std::less<>> table;
    return table;
}
}  // namespace

void Assets::RegisterKind(std::string kind, Checker exists) {
    checkers()[std::move(kind)] = std::move(exists);
}

std::optional<bool> Assets::Exists(std::string_view kind, std::string_view name) {
    auto it = checkers().find(kind);
    if (it == checkers().end()) return std::nullopt;
    return it->second(name);
}

}  // namespace rotavo::platform
