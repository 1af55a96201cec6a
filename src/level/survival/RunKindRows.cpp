#include "level/survival/RunKindRows.h"

#include "level/LevelConfig.h"
#include "platform/engine/GameObject.h"

namespace rotavo {

using namespace platform;

void RunKindRows::Reflect(Fields& fields) {
    fields.Field("stageRows", stageRows);
    fields.Field("survivalRows", survivalRows);
}

void RunKindRows::ShowFor(const LevelConfig* level) const {
    bool survival = level && level->level == Level::SURVIVAL;
    for (const Ref<GameObject>& row : stageRows)
        if (GameObject* object = row.Get()) object->SetActive(!survival);
    for (const Ref<GameObject>& row : survivalRows)
        if (GameObject* object = row.Get()) object->SetActive(survival);
}

}  // namespace rotavo
