/*
 * Runs the content checks into one ContentReport and turns the result into text and an exit code.
 * ValidateAllContent goes through the name tables, physics settings, templates, scenes, animator
 * controllers, audio clips and localization in turn, and a problem in one does not stop the next.
 * RunContentValidation prints what was gathered.
 */
#include "platform/engine/ContentValidator.h"

#include <ostream>

#include "platform/audio/AudioClips.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/localization/Localization.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/SortingLayers.h"

namespace rotavo::platform {

namespace {

// The layer tables tell their problem as one message, "<file>: <JSON path>: <reason>".
void AddMessage(ContentReport& report, const std::string& file, std::string message) {
    // For the file "content/settings/layers.json" (28 characters), the message
    // "content/settings/layers.json: /names/3: too long" loses 30 characters and becomes
    // "/names/3: too long". The colon is then at 8, giving the path "/names/3" and the reason "too
    // long". Text that does not start with a slash is kept whole as the reason, with an empty
    // path.
    if (message.rfind(file + ": ", 0) == 0) message.erase(0, file.size() + 2);
    size_t colon = message.find(": ");
    if (message.starts_with('/') && colon != std::string::npos)
        report.Add(file, message.substr(0, colon), message.substr(colon + 2));
    else
        report.Add(file, "", message);
}

void ValidateNameTable(std::string_view relative,
                       std::string (*load)(std::string_view, std::string_view),
                       ContentReport& report) {
    const std::string file = "content/" + std::string(relative);
    std::filesystem::path path = ContentFolder::Resolve(std::string(relative));
    if (!FileSystem::Exists(path)) return;  // the built-in names serve
    std::string error;
    // The error text comes from the failed read or from the loader; an empty one means the table
    // is fine.
    if (auto text = FileSystem::ReadAll(path, &error)) error = load(*text, file);
    if (!error.empty()) AddMessage(report, file, error);
}

}  // namespace

ContentReport ValidateAllContent() {
    ContentReport report;
    ValidateNameTable("settings/layers.json", &Layers::LoadNames, report);
    ValidateNameTable(SortingLayers::FILE, &SortingLayers::LoadNames, report);
    PhysicsSettings::LoadFromContent(&report);
    // Every file is read first, so a template that fails to parse is reported as such and not
    // only as a missing instance inside another template.
    std::vector<const Template*> loaded;
    for (const std::string& path : Templates::AllAssetPaths())
        if (const Template* t = Templates::Load(path, &report)) loaded.push_back(t);
    // Append goes through Add, so a problem already reported while loading is not listed twice.
    for (const Template* t : loaded) report.Append(Templates::Validate(*t));
    for (const std::string& name : SceneManager::AllSceneNames())
        SceneManager::Validate(name, report);
    report.Append(AnimatorController::ValidateAll());
    AudioClips::PreloadAll(&report);
    Localization::Validate(report);
    return report;
}

int RunContentValidation(std::ostream& out, std::ostream& problems) {
    ContentReport report = ValidateAllContent();
    for (const ContentError& error : report.Errors()) problems << error.Message() << '\n';
    // These counts cover everything listed, including scenes and templates that had problems.
    size_t scenes = SceneManager::AllSceneNames().size();
    size_t templates = Templates::AllAssetPaths().size();
    if (!report.Ok()) {
        // The failure summary follows the problems on the same stream; `out` is written only when
        // the report is empty.
        problems << report.Errors().size() << " problem(s) in content (" << scenes << " scenes, "
                 << templates << " templates checked)\n";
        return 1;
    }
    out << "Content is valid: " << scenes << " scenes and " << templates << " templates\n";
    return 0;
}

}  // namespace rotavo::platform
