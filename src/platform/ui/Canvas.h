#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Rect.h"

namespace rotavo::platform::ui {

class Graphic;

// How a canvas scales its reference resolution to the screen.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // between the width's and the height's ratio, by matchWidthOrHeight
    Expand,              // the smaller ratio: the whole reference area stays on screen
    Shrink,              // the larger ratio: the reference area covers the screen
};

// A screen-space canvas: the root of a tree of UI elements, drawn over every camera. Its
// rectangle is the screen measured in reference pixels, so a layout made for 1280 x 720 keeps its
// proportions at any resolution. A root canvas places its own transform: under it, world
// positions are screen pixels. Canvases draw by `sortingOrder` (higher on top, equal ones in the
// order they were enabled); a canvas inside another is part of that one's tree.
class Canvas : public Component {
public:
    static constexpr Vector2 DEFAULT_REFERENCE_RESOLUTION{1280.f, 720.f};

    Vector2 referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;  // 0 follows the width, 1 the height
    int sortingOrder = 0;

    void Reflect(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsRootCanvas() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The screen in canvas units.
    Vector2 Size() const;
    // The canvas's local space (origin at the screen's centre) to screen pixels.
    Affine2D CanvasToScreen() const;

    // Active, enabled root canvases from the back to the front.
    static std::vector<Canvas*> InDrawOrder();
    // The topmost graphic that takes pointer hits at a screen point, over all canvases.
    static Graphic* Raycast(Vector2 screenPoint);

    // The enabled graphics of the active tree, from the back to the front.
    std::vector<Graphic*> Graphics() const;
    // Places the canvas on the screen and lays out its tree.
    void Refresh();
    void Draw();

private:
    static void LayOut(Transform& element, const Rect* parentArea);
    template <class Visit>
    void ForEachGraphic(Visit&& visit) const;
};

}  // namespace rotavo::platform::ui

ROTAVO_ENUM_NAMES(rotavo::platform::ui::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");
