#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

namespace platform {
class Rigidbody2D;
}

// A hanging ladder placed elsewhere on a model than the helicopter's own "Ladder" child (under a
// basket, a sled...): built from its own position, hanging from its own body.
class ExternalLadder : public platform::Component {
public:
    // The body the ladder hangs from; this object is a child of that body's object.
    platform::Ref<platform::Rigidbody2D> connectedBody;
    platform::TemplateRef ladderRung;
    std::vector<platform::Ref<platform::GameObject>> ladderPieces;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
};

}  // namespace rotavo
