/*
 * Stores named parameters in two small lists, one for floats and one for colours, searched from
 * the front by exact name. Setting a known name overwrites its value, so a name occurs at most
 * once per list, though the same name may have both a float and a colour.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace rotavo::platform {

namespace {

template <class List>
auto Find(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const auto& p) { return p.name == name; });
}

}  // namespace

void Material::SetFloat(std::string_view name, float value) {
    if (auto it = Find(floats_, name); it != floats_.end())
        it->value = value;
    else
        floats_.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = Find(floats_, name);
    return it == floats_.end() ? fallback : it->value;
}

bool Material::HasFloat(std::string_view name) const {
    return Find(floats_, name) != floats_.end();
}

// The main colour goes to the public field and never into colors_, so both ways of reaching it
// agree.
void Material::SetColor(std::string_view name, Color value) {
    if (name == COLOR)
        color = value;
    else if (auto it = Find(colors_, name); it != colors_.end())
        it->value = value;
    else
        colors_.push_back({std::string(name), value});
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    // The main colour always exists, so the fallback is not used for it.
    if (name == COLOR) return color;
    auto it = Find(colors_, name);
    return it == colors_.end() ? fallback : it->value;
}

bool Material::HasColor(std::string_view name) const {
    return name == COLOR || Find(colors_, name) != colors_.end();
}

}  // namespace rotavo::platform
