/*
 * Fits UI trees made in reference pixels to the real screen, and walks them for layout, hit
 * testing and drawing. Enabled canvases register in a shared list; InDrawOrder picks the roots
 * from it and sorts them back to front, and Raycast reads that order in reverse. Refresh places a
 * root canvas and hands each rectangle down to the children. Raycast and Draw share one traversal,
 * so what is drawn last is also what is hit first.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace rotavo::platform::ui {

namespace {

// Enabled canvases in the order they were enabled; ties of sorting order keep it.
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

void Canvas::Reflect(Fields& fields) {
    fields.Field("referenceResolution", referenceResolution, Range{1.0, 1e5});
    fields.Field("screenMatchMode", screenMatchMode);
    fields.Field("matchWidthOrHeight", matchWidthOrHeight, Range::RATIO);
    fields.Field("sortingOrder", sortingOrder);
}

void Canvas::Awake() {
    // Comes before Refresh, whose layout pass looks for a RectTransform on this object.
    RectTransform::Of(gameObject());
    Refresh();
}

void Canvas::OnEnable() {
    enabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(enabledCanvases(), this);
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself. A canvas above counts by its
    // presence, whether or not it is enabled.
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    Vector2 screen = ScreenSize();
    // Avoids a division by zero; the canvas then maps one unit to one pixel.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    float byWidth = screen.x / referenceResolution.x;
    float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Averaged in log space, so a match of 0.5 treats doubling and halving alike.
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // With byWidth 2 and byHeight 0.5, a match of 0.5 averages the logs 1 and -1 to 0, giving a
    // factor of 1, where a plain average would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(std::log2(byWidth), std::log2(byHeight), match));
}

Vector2 Canvas::Size() const {
    // On a 1920 x 1080 screen with the 1280 x 720 reference the factor is 1.5, and the size comes
    // out as 1280 x 720.
    return ScreenSize() / ScaleFactor();
}

Affine2D Canvas::CanvasToScreen() const {
    float scale = ScaleFactor();
    return Affine2D::TRS(ScreenSize() * 0.5f, 0.f, {scale, scale});
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : enabledCanvases())
        if (canvas->IsRootCanvas()) roots.push_back(canvas);
    // The sort must be stable, as the list's enabling order decides between equal sorting orders.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

Graphic* Canvas::Raycast(Vector2 screenPoint) {
    std::vector<Canvas*> canvases = InDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        // Runs every frame for the pointer: the last hit in drawing order is the topmost, and
        // no list of graphics is built for it.
        Graphic* top = nullptr;
        (*canvas)->ForEachGraphic([&](Graphic& graphic) {
            if (graphic.Raycast(screenPoint)) top = &graphic;
        });
        if (top) return top;
    }
    return nullptr;
}

template <class Visit>
void Canvas::ForEachGraphic(Visit&& visit) const {
    gameObject().VisitHierarchy(Inactive::Exclude, [&](const GameObject& object) {
        if (object.IsBeingDestroyed()) return true;
        for (const auto& component : object.Components())
            if (auto* graphic = ComponentCast<Graphic>(component.get());
                graphic && graphic->IsActiveAndEnabled())
                visit(*graphic);
        return true;
    });
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> graphics;
    ForEachGraphic([&](Graphic& graphic) { graphics.push_back(&graphic); });
    return graphics;
}

void Canvas::Refresh() {
    if (IsRootCanvas()) {
        float scale = ScaleFactor();
        Vector2 center = ScreenSize() * 0.5f;
        Transform& t = transform();
        // A root canvas under an ordinary parent object is laid out but not placed. For the others
        // z is kept, and values are written only when they differ, so an unchanged screen causes
        // no transform writes.
        if (!t.Parent()) {
            float z = t.LocalPosition().z;
            if (t.LocalPosition() != Vector3{center.x, center.y, z})
                t.SetLocalPosition({center.x, center.y, z});
            if (t.LocalScale() != Vector3{scale, scale, 1.f}) t.SetLocalScale({scale, scale, 1.f});
            if (t.LocalRotation() != 0.f) t.SetLocalRotation(0.f);
        }
    }
    LayOut(transform(), nullptr);
}

void Canvas::LayOut(Transform& element, const Rect* parentArea) {
    // From the top down, so each rectangle is worked out once, from its parent's.
    GameObject& object = element.gameObject();
    // An inactive element ends the descent, so its whole subtree keeps its old rectangles.
    if (!object.ActiveSelf()) return;
    auto* rect = object.GetComponent<RectTransform>();
    std::optional<Rect> area;
    if (rect) area = rect->ApplyLayout(parentArea);
    // Below an element without a RectTransform the children get null, not the rectangle of a
    // higher ancestor. The pointer refers to this call's local area, so it must not be kept beyond
    // the recursion.
    for (Transform* child : element.Children()) LayOut(*child, area ? &*area : nullptr);
}

void Canvas::Draw() {
    for (Graphic* graphic : Graphics()) graphic->Draw();
}

}  // namespace rotavo::platform::ui
