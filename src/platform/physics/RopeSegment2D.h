#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo::platform {

class Rope2D;

// One link of a Rope2D. Breaking it frees it from its neighbours and from any load tied to it.
class RopeSegment2D : public Component {
public:
    void Reflect(Fields& fields) override;

    Rope2D* Rope() const { return rope_.Get(); }
    int Index() const { return index_; }
    bool IsBroken() const { return broken_; }
    bool IsHidden() const { return hidden_; }
    void Break();

private:
    friend class Rope2D;

    Ref<Rope2D> rope_;
    int index_ = 0;
    bool broken_ = false;
    bool hidden_ = false;
};

}  // namespace rotavo::platform
