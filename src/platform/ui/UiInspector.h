#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/InputScript.h"

namespace rotavo::platform::ui {

// A UI element as a script or a test sees it.
struct UiElementInfo {
    std::string path;  // the object's names from its scene's root, slash-separated
    std::string text;  // what it shows, its labels' lines joined by a space; "" for none
    bool interactable = false;
    bool selected = false;

    bool operator==(const UiElementInfo&) const = default;
};

// Reads the UI as the player sees it, for summaries, tests and scripted clicks.
class UiInspector {
public:
    // The drawn elements that show text or can be clicked, from the back to the front. A widget
    // stands for the texts drawn inside it (a button for its label).
    static std::vector<UiElementInfo> VisibleElements();

    // The screen point a click on the target presses: the centre of the frontmost visible,
    // interactable element whose text contains the target's (ignoring case), or of the element at
    // that path; a window point converted. None, with the reason, when nothing there can be
    // clicked.
    static std::optional<Vector2> ClickPoint(const ClickTarget& target, std::string& error);
};

}  // namespace rotavo::platform::ui
