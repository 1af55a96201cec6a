#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/ContentReport.h"
#include "platform/engine/Math.h"

namespace rotavo::platform {

class GameObject;
class Transform;

// A tree of objects stored in content/templates/<asset path>.json, from which instances are made.
class Template {
public:
    Template(std::string assetPath, std::string file, std::unique_ptr<nlohmann::json> root);
    ~Template();

    const std::string& AssetPath() const { return assetPath_; }
    // The last segment of the asset path ("Crane" for "Oil Rig/Blockers/0/Crane").
    std::string Name() const;
    const std::string& File() const { return file_; }
    const nlohmann::json& Root() const { return *root_; }

private:
    std::string assetPath_;
    std::string file_;
    std::unique_ptr<nlohmann::json> root_;
};

class Templates {
public:
    // Cached; null when missing or not valid JSON, with the reason added to the report (or
    // logged when there is none).
    static const Template* Load(std::string_view assetPath, ContentReport* report = nullptr);
    // Every template directly in the folder, in name order.
    static std::vector<const Template*> LoadAll(std::string_view folder);
    static bool Exists(std::string_view assetPath);
    static std::vector<std::string> AllAssetPaths();

    // The instance keeps the template's own transform (below the parent, if any).
    static GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
    // Placed at a world position and rotation (degrees).
    static GameObject* Instantiate(const Template& source, Vector3 position, float rotation,
                                   Transform* parent = nullptr);

    // Builds a throwaway instance to check every field and reference of the template.
    static ContentReport Validate(const Template& source);
    static void ClearCache();
};

}  // namespace rotavo::platform
