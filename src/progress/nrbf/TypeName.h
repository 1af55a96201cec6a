#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rotavo::nrbf {

// A type name as the runtime writes it: a plain name ("LevelConfig+Level") or a generic one with
// its arguments and their assemblies ("System.Collections.Generic.List`1[[Rotavo, Game, ...]]").
struct TypeName {
    struct Argument;

    // The name without arguments ("System.Collections.Generic.List`1").
    std::string definition;
    std::vector<Argument> arguments;

    // Nullopt for a name whose brackets do not match or nest deeper than `maxDepth`.
    static std::optional<TypeName> Parse(std::string_view text, int maxDepth = 8);
    // The runtime's spelling of a generic instance of `definition`.
    static std::string Generic(std::string_view definition, const std::vector<Argument>& arguments);

    // True when `accept` takes the definition and every argument's type, at any depth.
    bool All(const std::function<bool(const std::string&)>& accept) const;
};

struct TypeName::Argument {
    TypeName type;
    std::string assembly;
};

}  // namespace rotavo::nrbf
