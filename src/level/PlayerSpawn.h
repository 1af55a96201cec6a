#pragma once

#include <vector>

#include "level/TemplatePreview.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

class Rotavo;

// The helicopter's spawn point: creates the selected model's helicopter on its first frame, and
// again after a continue.
class PlayerSpawn : public platform::Component {
public:
    // One template per model, matched by its RotavoModel's `rotavoId`.
    std::vector<platform::TemplateRef> rotavoTemplates;
    platform::Ref<platform::GameObject> currentRotavoBody;
    // Spawned helicopters are held still (menus and showcases).
    bool stationary = false;

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    // The selected model's helicopter.
    platform::GameObject* SpawnPlayer();
    // Null, with a warning, when no template shows the model.
    platform::GameObject* SpawnPlayer(const Rotavo& rotavo);

private:
    TemplatePreview preview;
};

}  // namespace rotavo
