/*
 * Loads object trees from JSON files under the template folder, keeps them in a process-wide cache
 * and builds instances of them through SceneBuilder. Load fills the cache on first use, and both
 * Instantiate overloads go through Make, which picks the scene, builds, places and then finishes
 * the object. The cache owns the templates, so the raw pointers handed out, including the one a
 * TemplateRef keeps, are valid only until ClearCache.
 */
#include "platform/engine/Template.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Json.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/SceneManager.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"

namespace rotavo::platform {

namespace {

std::filesystem::path TemplateFolder() {
    return ContentFolder::Resolve("templates");
}

// The label used in reports; the file itself is opened through TemplateFolder.
std::string DisplayFile(std::string_view assetPath) {
    return "content/templates/" + std::string(assetPath) + ".json";
}

// Content validation asks this whether a template field names a real template.
[[maybe_unused]] const bool templateKindRegistered = [] {
    Assets::RegisterKind("template", [](std::string_view path) { return Templates::Exists(path); });
    return true;
}();

// A null entry records a load that failed. The transparent comparator lets find take a string_view
// without building a string.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& cache() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> loaded;
    return loaded;
}

struct Placement {
    Vector3 position;
    float rotation;
};

GameObject* Make(const Template& source, Transform* parent, const Placement* placement) {
    ContentReport report;
    // An instance joins its parent's scene, which may be the persistent one; without a parent it
    // goes to the active scene.
    Scene& scene = parent ? parent->gameObject().scene() : SceneManager::ActiveScene();
    SceneBuilder builder(scene, report);
    GameObject* root = builder.BuildTemplate(source, parent);
    // The world pose is set before Finish, so whatever Finish runs already finds the object in
    // place. A null placement leaves the transform as the builder made it.
    if (root && placement) {
        root->transform().SetPosition(placement->position);
        root->transform().SetRotation(placement->rotation);
    }
    builder.Finish();
    report.Log();
    return root;
}

}  // namespace

Template::Template(std::string assetPath, std::string file, std::unique_ptr<nlohmann::json> root)
    : assetPath_(std::move(assetPath)), file_(std::move(file)), root_(std::move(root)) {}

// Defined here because the unique_ptr needs the complete json type to delete it, and the header
// has only the forward declaration.
Template::~Template() = default;

std::string Template::Name() const {
    size_t slash = assetPath_.rfind('/');
    return slash == std::string::npos ? assetPath_ : assetPath_.substr(slash + 1);
}

const Template* Templates::Load(std::string_view assetPath, ContentReport* report) {
    auto& loaded = cache();
    if (auto it = loaded.find(assetPath); it != loaded.end()) return it->second.get();
    std::string file = DisplayFile(assetPath);
    std::unique_ptr<Template> result;
    std::string error;
    ContentReport local;
    ContentReport& problems = report ? *report : local;
    // Two dots anywhere in the path are refused, so a name such as a..b is turned down too.
    if (assetPath.find("..") != std::string_view::npos) {
        problems.Add(file, "", "template paths may not leave the template folder");
    } else if (auto text = FileSystem::ReadAll(
                   TemplateFolder() / (std::string(assetPath) + ".json"), &error)) {
        if (auto root = ParseJson(*text, file, problems))
            result = std::make_unique<Template>(std::string(assetPath), file,
                                                std::make_unique<nlohmann::json>(std::move(*root)));
    } else {
        problems.Add(file, "", error);
    }
    local.Log();
    const Template* found = result.get();
    loaded.emplace(std::string(assetPath),
                   std::move(result));  // a miss is remembered, and told once
    return found;
}

std::vector<const Template*> Templates::LoadAll(std::string_view folder) {
    std::vector<const Template*> result;
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    for (const auto& file : FileSystem::ListFiles(TemplateFolder() / prefix, ".json")) {
        // With trailing slashes stripped, "Rigs/" and "Rigs" both give the key "Rigs/Crane", the
        // same one a direct Load uses.
        std::string assetPath = prefix + "/" + file.stem().string();
        if (const Template* t = Load(assetPath)) result.push_back(t);
    }
    return result;
}

bool Templates::Exists(std::string_view assetPath) {
    // After a load the answer tells whether the file parsed; before it, only whether the file is
    // there.
    if (auto it = cache().find(assetPath); it != cache().end()) return it->second != nullptr;
    return FileSystem::Exists(TemplateFolder() / (std::string(assetPath) + ".json"));
}

std::vector<std::string> Templates::AllAssetPaths() {
    std::vector<std::string> paths;
    std::error_code ec;
    std::filesystem::path root = TemplateFolder();
    // The error_code overloads end the walk instead of throwing on a failed step, so a missing
    // folder gives an empty list.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::filesystem::path relative = std::filesystem::relative(it->path(), root);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

GameObject* Templates::Instantiate(const Template& source, Transform* parent) {
    return Make(source, parent, nullptr);
}

GameObject* Templates::Instantiate(const Template& source, Vector3 position, float rotation,
                                   Transform* parent) {
    Placement placement{position, rotation};
    return Make(source, parent, &placement);
}

ContentReport Templates::Validate(const Template& source) {
    ContentReport report;
    // Built into a local scene that is destroyed on return, and declared before the builder so
    // that it outlives it.
    Scene scratch("template check");
    SceneBuilder builder(scratch, report);
    builder.BuildTemplate(source, nullptr);
    builder.Finish(false);
    return report;
}

void Templates::ClearCache() {
    cache().clear();
}

}  // namespace rotavo::platform

namespace rotavo::platform {

void TemplateRef::SetPath(std::string path) {
    path_ = std::move(path);
    cached_ = nullptr;
}

const Template* TemplateRef::Get() const {
    // A failed load leaves cached_ null, so the next Get asks Templates again, which answers from
    // its own cache.
    if (!cached_ && !path_.empty()) cached_ = Templates::Load(path_);
    return cached_;
}

}  // namespace rotavo::platform
