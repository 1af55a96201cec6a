/*
 * Splits a runtime type name into a definition and bracketed arguments, and spells such a name
 * back. Parse calls itself for the type inside each argument, and Generic does the same through
 * Spell, so both follow nesting to its full depth. Brackets are matched by counting, because
 * arguments contain brackets and commas of their own.
 */
#include "progress/nrbf/TypeName.h"

namespace rotavo::nrbf {
namespace {

// Trims the spaces the runtime puts after commas.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The position of the bracket closing the one at `open`, or npos.
std::size_t Closing(std::string_view text, std::size_t open) {
    // In [[a],[b]] the bracket at 0 closes at 8, while the one at 1 closes at 3.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

std::string Spell(const TypeName& name) {
    return TypeName::Generic(name.definition, name.arguments);
}

}  // namespace

std::optional<TypeName> TypeName::Parse(std::string_view text, int maxDepth) {
    // Each level of arguments uses up one step. With 1 only a plain name parses; a generic name
    // with plain arguments needs 2.
    if (maxDepth <= 0) return std::nullopt;
    TypeName name;
    std::size_t open = text.find('[');
    if (open == std::string_view::npos) {
        if (text.find(']') != std::string_view::npos) return std::nullopt;
        name.definition = std::string(text);
        return name;
    }
    name.definition = std::string(text.substr(0, open));
    std::size_t close = Closing(text, open);
    // Rejects an unclosed bracket and also text after the closing one, so an array name such as
    // List`1[[X]][] is not accepted.
    if (close != text.size() - 1) return std::nullopt;
    std::string_view list = text.substr(open + 1, close - open - 1);
    std::size_t at = 0;
    while (at < list.size()) {
        if (list[at] != '[') return std::nullopt;
        std::size_t end = Closing(list, at);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view group = list.substr(at + 1, end - at - 1);
        // The argument's own name may hold brackets: its assembly starts after them.
        std::size_t nameEnd = group.find('[');
        std::size_t comma =
            group.find(',', nameEnd == std::string_view::npos ? 0 : Closing(group, nameEnd));
        std::string_view typeText = Trim(group.substr(0, comma));
        std::string_view assembly =
            comma == std::string_view::npos ? std::string_view{} : Trim(group.substr(comma + 1));
        auto type = Parse(typeText, maxDepth - 1);
        if (!type) return std::nullopt;
        name.arguments.push_back({std::move(*type), std::string(assembly)});
        at = end + 1;
        if (at < list.size()) {
            if (list[at] != ',') return std::nullopt;
            ++at;
        }
    }
    // Refuses empty brackets, as in Level[].
    if (name.arguments.empty()) return std::nullopt;
    return name;
}

std::string TypeName::Generic(std::string_view definition, const std::vector<Argument>& arguments) {
    std::string text(definition);
    if (arguments.empty()) return text;
    // Two arguments come out as D`2[[A, L],[B, L]]: no space between groups, but one before an
    // assembly.
    text += '[';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i) text += ',';
        text += '[' + Spell(arguments[i].type);
        if (!arguments[i].assembly.empty()) text += ", " + arguments[i].assembly;
        text += ']';
    }
    return text + ']';
}

// Goes depth first and stops at the first refusal. Only definitions are passed to the predicate,
// not assembly names.
bool TypeName::All(const std::function<bool(const std::string&)>& accept) const {
    if (!accept(definition)) return false;
    for (const Argument& argument : arguments) {
        if (!argument.type.All(accept)) return false;
    }
    return true;
}

}  // namespace rotavo::nrbf
