#pragma once

#include "platform/engine/Fields.h"

namespace rotavo::platform::ui {

class Selectable;

enum class MoveDirection { Left, Up, Right, Down };

enum class NavigationMode {
    None,        // never selected by navigation, nor by a click
    Horizontal,  // automatic, left and right only
    Vertical,    // automatic, up and down only
    Automatic,   // to the nearest selectable in the direction moved
    Explicit,    // to the selectable named for each direction
};

// Where the selection goes from a selectable when the player moves it.
struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    void Reflect(Fields& fields);
};

}  // namespace rotavo::platform::ui

ROTAVO_ENUM_NAMES(rotavo::platform::ui::NavigationMode, "None", "Horizontal", "Vertical",
                  "Automatic", "Explicit");
