#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/ContentReport.h"
#include "platform/engine/Fields.h"

namespace rotavo::platform {

class GameObject;
class Scene;
class Template;
class Transform;

// Turns JSON object trees (scenes, templates) into objects. Objects are built first and brought
// to life together in Finish(), after every reference in the tree has been resolved, so Awake
// sees a complete tree.
class SceneBuilder {
public:
    SceneBuilder(Scene& scene, ContentReport& report);

    void BuildScene(const nlohmann::json& document, const std::string& file);
    GameObject* BuildTemplate(const Template& source, Transform* parent);

    // Resolves references; then, when awaken is set, runs Awake/OnEnable in tree order.
    void Finish(bool awaken = true);

private:
    struct Reference {
        FieldAccess field;
        std::string path;
        GameObject* scopeRoot;  // null: paths start at the scene's root objects
        std::string file;
        std::string jsonPath;
    };
    // Where in which file a value sits. The JSON path is only spelled out when an error needs
    // it, so building objects does no string work.
    struct Location {
        const std::string* file;
        GameObject* scopeRoot = nullptr;  // null: paths start at the scene's root objects
        const Location* parent = nullptr;
        std::string_view key;
        size_t index = 0;

        static Location Root(const std::string& file) { return {&file, nullptr, nullptr, {}, 0}; }
        Location Child(std::string_view childKey) const {
            return {file, scopeRoot, this, childKey, 0};
        }
        Location Child(size_t childIndex) const { return {file, scopeRoot, this, {}, childIndex}; }
        Location Scoped(GameObject* root) const {
            Location scoped = *this;
            scoped.scopeRoot = root;
            return scoped;
        }
        std::string JsonPath() const;
    };
    class JsonFields;

    GameObject* BuildObject(const nlohmann::json& node, Transform* parent, const Location& at,
                            bool startsScope, int depth);
    GameObject* BuildInstance(const nlohmann::json& node, Transform* parent, const Location& at,
                              int depth);
    // Children of an object, or added to an instance of a template.
    void BuildChildren(GameObject& parent, const nlohmann::json& list, const Location& at,
                       int depth);
    void ApplyObjectSettings(GameObject& object, const nlohmann::json& node, const Location& at,
                             bool instance);
    void ApplyTransform(GameObject& object, const nlohmann::json& node, const Location& at);
    // On an instance of a template (`overrides`), an entry of a kind the instance already has
    // sets fields of that component instead of adding another.
    void BuildComponents(GameObject& object, const nlohmann::json& list, const Location& at,
                         bool overrides);
    void ApplyValue(FieldAccess field, const nlohmann::json& value, const Location& at);
    // A number for a field of `kind`: whole for integers and enumerations, inside what the kind
    // holds and inside `range`. Nothing, with the problem reported, otherwise.
    std::optional<double> Number(const nlohmann::json& value, FieldKind kind, const Range& range,
                                 const Location& at);
    // An array of minCount to maxCount numbers, each inside `range`.
    bool ReadFloats(const nlohmann::json& value, size_t minCount, size_t maxCount,
                    const Range& range, const Location& at, std::string_view expected, float* out);
    void ApplyRecord(void* record, void (*reflect)(void*, Fields&), const nlohmann::json& value,
                     const Location& at, const std::vector<std::string_view>& allowedExtra);
    void Error(const Location& at, std::string reason);

    Scene& scene_;
    ContentReport& report_;
    std::vector<GameObject*> roots_;
    std::vector<Reference> references_;
};

}  // namespace rotavo::platform
