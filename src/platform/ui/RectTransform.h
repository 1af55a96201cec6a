#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Rect.h"

namespace rotavo::platform::ui {

class Canvas;

// The rectangle of a UI element inside its parent's, in canvas units (reference pixels).
// Anchors are fractions of the parent's rectangle: equal anchors pin the element to a point of
// it; apart, the element stretches with it by that span plus `sizeDelta`. The pivot (a fraction
// of the element's own rectangle) sits at the anchors' reference point plus `anchoredPosition`,
// and is the origin of the element's local space, the centre of its rotation and scale.
//
// The layout writes the object's local x and y; moving the transform (a tween, say) moves the
// anchored position along, so both stay in step. An element under an object without a
// RectTransform is anchored to a zero-size rectangle at that object's origin.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.f, 100.f};
    Vector2 anchoredPosition;

    // The object's RectTransform, added when it has none (widgets need one).
    static RectTransform& Of(GameObject& object);

    void Reflect(Fields& fields) override;
    void Awake() override;

    Vector2 Size() const;
    // The element's rectangle in its local space (the pivot at the origin).
    Rect LocalRect() const;
    // Sets `sizeDelta` so that the element has this size with its current anchors.
    void SetSize(Vector2 size);
    void SetAnchoredPosition(Vector2 position);

    // The root canvas this element is drawn on; null outside any.
    Canvas* RootCanvas() const;
    // Local space to screen pixels, through the root canvas's scale.
    Affine2D LocalToScreen() const;
    // The smallest screen rectangle around the element (exact unless rotated).
    Rect ScreenBounds() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Engine side: writes the layout into the transform, taking up any move made there.
    void ApplyLayout();
    // The same inside a parent rectangle already known (null: the parent has none), for a pass
    // over a whole tree from the top; returns the element's own local rectangle for its children.
    Rect ApplyLayout(const Rect* parentArea);

private:
    // The parent's local rectangle, or nothing when the parent is no UI element.
    std::optional<Rect> ParentArea() const;
    // `root`: whether this is a root canvas's element, which places itself.
    Vector2 SizeIn(const Rect* parentArea, bool root) const;
    Rect LocalRectIn(const Rect* parentArea, bool root) const;
    Vector2 LayoutPosition(const Rect* parentArea) const;
    bool IsRootCanvas() const;

    Vector2 written_;
    bool hasWritten_ = false;
};

}  // namespace rotavo::platform::ui
