#include "platform/engine/ContentValidator.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"

namespace rotavo::platform {

ContentReport ValidateAllContent() {
    ContentReport report;
    // Every file is read first, so a template that fails to parse is reported as such and not
    // only as a missing instance inside another template.
    std::vector<const Template*> loaded;
    for (const std::string& path : Templates::AllAssetPaths())
        if (const Template* t = Templates::Load(path, &report)) loaded.push_back(t);
    for (const Template* t : loaded) report.Append(Templates::Validate(*t));
    for (const std::string& name : SceneManager::AllSceneNames()) SceneManager::Validate(name, report);
    return report;
}

}  // namespace rotavo::platform
