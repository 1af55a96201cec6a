/*
 * Drives the canvases and the event system from the main loop's hooks. Each frame refreshes the
 * canvases before input is processed, so events meet the current layout, and again before drawing,
 * to pick up what changed in between.
 */
#include "platform/ui/UiModule.h"

#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextRasterizer.h"

namespace rotavo::platform::ui {

UiModule::~UiModule() {
    TextRasterizer::Shutdown();
}

void UiModule::BeginFrame() {
    for (Canvas* canvas : Canvas::InDrawOrder()) canvas->Refresh();
    if (EventSystem* events = EventSystem::Current()) {
        events->Process();
        return;
    }
    // Widgets without an event system look alive but never answer: say so once per scene.
    const std::string& scene = SceneManager::ActiveScene().Name();
    // Only the last warned name is kept, so the warning does not repeat every frame; a scene
    // entered again after another one was warned about is reported again.
    if (!Selectable::AllSelectables().empty() && warnedScene_ != scene) {
        warnedScene_ = scene;
        Logger::Warning("The scene \"" + scene +
                        "\" has buttons or toggles but no EventSystem: they take no input");
    }
}

void UiModule::AfterLateUpdate() {
    if (!RenderModule::Current()) return;  // nothing to draw into
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        canvas->Refresh();
        canvas->Draw();
    }
}

}  // namespace rotavo::platform::ui
