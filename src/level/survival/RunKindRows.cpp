#include "level/survival/RunKindRows.h"

#include "level/LevelConfig.h"
#include "level/tutorial/TutorialScene.h"
#include "platform/engine/GameObject.h"

namespace rotavo {

using namespace platform;

namespace {

void Show(const std::vector<Ref<GameObject>>& rows, bool shown) {
    for (const Ref<GameObject>& row : rows)
        if (GameObject* object = row.Get()) object->SetActive(shown);
}

}  // namespace

void RunKindRows::Reflect(Fields& fields) {
    fields.Field("stageRows", stageRows);
    fields.Field("survivalRows", survivalRows);
    fields.Field("tutorialRows", tutorialRows);
}

void RunKindRows::ShowFor(const LevelConfig* level) const {
    // The tutorial is a level of its own, not stage 1 of the oil rig it looks like.
    bool tutorial = TutorialScene::Find() != nullptr;
    bool survival = !tutorial && level && level->level == Level::SURVIVAL;
    Show(stageRows, !tutorial && !survival);
    Show(survivalRows, survival);
    Show(tutorialRows, tutorial);
}

}  // namespace rotavo
