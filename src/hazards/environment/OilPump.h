#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

// A nodding oil pump: the crank turns inside the hull without catching on it.
class OilPump : public platform::Component {
public:
    platform::Ref<platform::GameObject> crank;
    platform::Ref<platform::GameObject> hull;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
};

}  // namespace rotavo
