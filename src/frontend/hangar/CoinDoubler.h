#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

class AdManager;
class SelectRotavo;

// Doubles every coin reward for ten minutes after a video; the next activation waits an hour.
class CoinDoubler : public platform::Component {
public:
    platform::Ref<platform::GameObject> dialog;

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    // Shows the dialog when hidden, hides it when shown.
    void OpenDialog();
    void ActivateCoinDoubler();
    void DoActivate(bool adFinished);

private:
    platform::Ref<SelectRotavo> selectRotavo;
    platform::Ref<AdManager> adManager;
};

}  // namespace rotavo
