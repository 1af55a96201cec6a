/*
 * Starts a share through the scene's ShareUtil and then shows a note telling how it went. Share
 * passes a callback along, ShareUtil calls it after its delay with the result, and ShowNote fills
 * in the note and sets the time at which Update hides it again.
 */
#include "services/share/ShareButton.h"

#include <string>

#include "level/LevelConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "services/share/ShareUtil.h"

namespace rotavo {

using namespace platform;

namespace {
constexpr Range NOTE_SECONDS{0.5, 60.0};
}

void ShareButton::Reflect(Fields& fields) {
    fields.Field("note", note);
    fields.Field("noteSeconds", noteSeconds, NOTE_SECONDS);
    fields.Operation("Share", [this] { Share(); });
}

void ShareButton::Share() {
    auto* share = SceneManager::FindObjectOfType<ShareUtil>();
    if (!share) {
        Logger::Warning("ShareButton on \"" + gameObject().Name() +
                        "\": this scene has no ShareUtil to share with");
        return;
    }
    // The answer comes a second later; the results screen may be gone by then.
    auto done = [self = Ref<ShareButton>(this)](const NativeShare::Result& result) {
        if (ShareButton* button = self.Get()) button->ShowNote(result);
    };
    // Without a LevelConfig the run counts as an ordinary one and shares the stage text.
    LevelConfig* level = LevelConfig::instance.Get();
    if (level && level->level == Level::SURVIVAL)
        share->ShareImageAndStatusSurvival(done);
    else
        share->ShareImageAndStatus(done);
}

void ShareButton::ShowNote(const NativeShare::Result& result) {
    // The note may still be inactive here, so its text is looked for among inactive children too.
    // Without a note or a text nothing is shown.
    GameObject* shown = note.Get();
    auto* text = shown ? shown->GetComponentInChildren<ui::Text>(Inactive::Include) : nullptr;
    if (!text) return;
    std::string line =
        Localization::Get(result.copied ? "ui.share.copied" : "ui.share.noClipboard");
    // Only the first "{}" gives way to the file's path; a translation without the marker is shown
    // as it stands.
    if (size_t marker = line.find("{}"); marker != std::string::npos)
        line.replace(marker, 2, result.filePath);
    text->text = line;
    shown->SetActive(true);
    // Unscaled time lets the note run out even while the time scale is 0. Sharing again moves the
    // deadline: shown at 10 s and again at 13 s, a note of 6 seconds goes at 19 s.
    hideNoteAt_ = Time::UnscaledElapsed() + noteSeconds;
}

// hideNoteAt_ starts at 0, so a note that is active before any share is hidden by the first
// Update.
void ShareButton::Update() {
    GameObject* shown = note.Get();
    if (shown && shown->ActiveSelf() && Time::UnscaledElapsed() >= hideNoteAt_)
        shown->SetActive(false);
}

}  // namespace rotavo
