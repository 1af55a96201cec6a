/*
 * Turns a helicopter model into a live object at this spawn point. SpawnPlayer looks for the
 * template whose RotavoModel carries the wanted id, creates it, and only then removes the
 * helicopter it replaces.
 */
#include "level/PlayerSpawn.h"

#include "helicopter/PlayerLogic.h"
#include "level/tutorial/TutorialScene.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/RotavoModel.h"

namespace rotavo {

using namespace platform;

void PlayerSpawn::Reflect(Fields& fields) {
    fields.Field("rotavoTemplates", rotavoTemplates);
    fields.Field("stationary", stationary);
}

void PlayerSpawn::Start() {
    // The tutorial swaps in its training model first.
    if (TutorialScene* tutorial = TutorialScene::Find()) tutorial->OnPlayerSpawn();
    SpawnPlayer();
}

GameObject* PlayerSpawn::SpawnPlayer() {
    return SpawnPlayer(GlobalPlayerState::Instance().SelectedRotavo());
}

GameObject* PlayerSpawn::SpawnPlayer(const Rotavo& rotavo) {
    for (const TemplateRef& ref : rotavoTemplates) {
        const Template* source = ref.Get();
        if (!source) continue;
        // The id is read from the template itself, so nothing is instantiated just to be compared.
        const auto* model = preview.GetComponent<RotavoModel>(*source);
        if (!model || model->rotavoId != rotavo.Id()) continue;
        // The template's own position counts as an offset: a spawn at y 2 and a template at y 0.5
        // give 2.5.
        Vector3 position = transform().Position() + preview.Position(*source);
        GameObject* helicopter = Templates::Instantiate(*source, position, transform().Rotation());
        if (!helicopter) return nullptr;
        // Destroyed only once the new one exists; a failed spawn keeps the old helicopter.
        if (GameObject* previous = currentRotavoBody.Get()) Destroy(*previous);
        currentRotavoBody = helicopter;
        if (stationary) {
            if (auto* logic = helicopter->GetComponent<PlayerLogic>()) logic->stationary = true;
            // A kinematic body isn't moved by gravity or forces.
            if (auto* body = helicopter->GetComponent<Rigidbody2D>()) body->SetIsKinematic(true);
        }
        return helicopter;
    }
    Logger::Warning("Unable to spawn rotavo type " + rotavo.Id());
    return nullptr;
}

}  // namespace rotavo
