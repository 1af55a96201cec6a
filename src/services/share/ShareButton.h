#pragma once

#include "platform/engine/Component.h"
#include "services/share/NativeShare.h"

namespace rotavo {

// The results screen's share button (operation "Share"): shares the run's boast through the
// level's ShareUtil, the survival one in a survival run, and then tells on `note` for a few
// seconds where the text went and where the screenshot is (the first text under `note`).
class ShareButton : public platform::Component {
public:
    platform::Ref<platform::GameObject> note;
    float noteSeconds = 6.f;

    void Reflect(platform::Fields& fields) override;
    void Update() override;

    void Share();
    void ShowNote(const NativeShare::Result& result);

private:
    double hideNoteAt_ = 0.0;
};

}  // namespace rotavo
