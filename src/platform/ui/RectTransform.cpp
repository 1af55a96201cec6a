/*
 * Works out an element's rectangle from its anchors, pivot and parent, and writes the resulting
 * position to its Transform. Sizes are computed on demand, recursing up the parents until a root
 * canvas, which takes its size from its Canvas, or an element whose parent has no RectTransform.
 * ApplyLayout also works in reverse: a local x or y changed since its last write is first folded
 * into anchoredPosition. Screen queries map through the topmost canvas.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace rotavo::platform::ui {

namespace {

Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Looks at the direct parent only, so a plain object in between cuts an element off from
// rectangles further up.
const RectTransform* ParentRect(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

void RectTransform::Reflect(Fields& fields) {
    fields.Field("anchorMin", anchorMin, Range::RATIO);
    fields.Field("anchorMax", anchorMax, Range::RATIO);
    fields.Field("pivot", pivot);
    fields.Field("sizeDelta", sizeDelta, Range::WORLD);
    fields.Field("anchoredPosition", anchoredPosition, Range::WORLD);
}

void RectTransform::Awake() {
    ApplyLayout();
}

bool RectTransform::IsRootCanvas() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas();
}

std::optional<Rect> RectTransform::ParentArea() const {
    const RectTransform* parent = ParentRect(transform());
    return parent ? std::optional<Rect>(parent->LocalRect()) : std::nullopt;
}

Vector2 RectTransform::Size() const {
    std::optional<Rect> area = ParentArea();
    return SizeIn(area ? &*area : nullptr, IsRootCanvas());
}

Vector2 RectTransform::SizeIn(const Rect* parentArea, bool root) const {
    if (root) return GetComponent<Canvas>()->Size();
    Vector2 parentSize = parentArea ? Vector2{parentArea->width, parentArea->height} : Vector2{};
    // With a parent 800 wide, anchors 0.25 and 0.75 and a sizeDelta of 20, the width is 800 * 0.5
    // + 20 = 420. Equal anchors leave just sizeDelta.
    return Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
    std::optional<Rect> area = ParentArea();
    return LocalRectIn(area ? &*area : nullptr, IsRootCanvas());
}

Rect RectTransform::LocalRectIn(const Rect* parentArea, bool root) const {
    Vector2 size = SizeIn(parentArea, root);
    // The local origin lies at the pivot: pivot 0.25 and width 200 put the left edge at -50. A
    // root canvas is centred whatever its pivot.
    Vector2 origin = -Scale(root ? Vector2{0.5f, 0.5f} : pivot, size);
    return {origin.x, origin.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size) {
    // Adding the difference keeps the share that comes from the anchors: going from 420 to 500
    // raises a sizeDelta of 20 to 100.
    sizeDelta += size - Size();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition = position;
    ApplyLayout();
}

Vector2 RectTransform::LayoutPosition(const Rect* parentArea) const {
    if (!parentArea) return anchoredPosition;
    Vector2 size{parentArea->width, parentArea->height};
    Vector2 low = parentArea->Min() + Scale(size, anchorMin);
    Vector2 high = parentArea->Min() + Scale(size, anchorMax);
    // For a parent spanning -400 to 400 with anchors 0.25 and 0.75, low is -200 and high is 200;
    // pivot 0.5 then gives 0 plus anchoredPosition.
    return low + Scale(high - low, pivot) + anchoredPosition;
}

void RectTransform::ApplyLayout() {
    std::optional<Rect> area = ParentArea();
    ApplyLayout(area ? &*area : nullptr);
}

Rect RectTransform::ApplyLayout(const Rect* parentArea) {
    // Asked once: the layout pass visits every element each frame.
    if (IsRootCanvas()) return LocalRectIn(parentArea, true);  // the canvas places itself
    Vector3 local = transform().LocalPosition();
    // A Transform moved from the written 100 to 130 adds 30 to anchoredPosition, so the layout
    // keeps the move instead of undoing it. The first pass has no written position to compare
    // with.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y))
        anchoredPosition += local.XY() - written_;
    Vector2 position = LayoutPosition(parentArea);
    if (position.x != local.x || position.y != local.y)
        transform().SetLocalPosition({position.x, position.y, local.z});
    written_ = position;
    hasWritten_ = true;
    return LocalRectIn(parentArea, false);
}

Canvas* RectTransform::RootCanvas() const {
    // Overwritten at each canvas on the way up, so the topmost one wins over nested ones.
    Canvas* root = nullptr;
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

Affine2D RectTransform::LocalToScreen() const {
    Canvas* canvas = RootCanvas();
    if (!canvas) return transform().LocalToWorld();
    // Applied right to left: element to world, world to the root canvas's local space, then canvas
    // to screen.
    return canvas->CanvasToScreen() * canvas->transform().LocalToWorld().Inverse() *
           transform().LocalToWorld();
}

Rect RectTransform::ScreenBounds() const {
    Affine2D toScreen = LocalToScreen();
    Rect local = LocalRect();
    // All four corners are needed, since rotation can make any of them an extreme.
    Vector2 corners[4] = {
        toScreen.Apply(local.Min()), toScreen.Apply({local.x + local.width, local.y}),
        toScreen.Apply(local.Max()), toScreen.Apply({local.x, local.y + local.height})};
    Vector2 low = corners[0], high = corners[0];
    for (Vector2 c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Affine2D toScreen = LocalToScreen();
    // Must come before Inverse, as a matrix with zero determinant has none.
    if (std::fabs(toScreen.Determinant()) < 1e-12f) return false;  // scaled to nothing
    return LocalRect().Contains(toScreen.Inverse().Apply(screenPoint));
}

}  // namespace rotavo::platform::ui
