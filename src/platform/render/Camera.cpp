/*
 * Keeps a list of the living cameras and converts points between world, viewport, screen and
 * pixels. World and viewport are linked by one matrix, ViewportToWorld, and its inverse; the
 * screen conversions add only a scale by the picture's size. Drawing itself is handed to the
 * running RenderModule.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

namespace rotavo::platform {

namespace {

// Created on first use, so a camera built during static initialisation still finds it. The
// pointers are not owned: the constructor adds one and the destructor removes it.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

std::uint64_t nextSequence = 0;

}  // namespace

Camera::Camera() : sequence_(nextSequence++) {
    registry().push_back(this);
}

Camera::~Camera() {
    std::erase(registry(), this);
}

void Camera::Reflect(Fields& fields) {
    fields.Field("orthographicSize", orthographicSize, Range::POSITIVE);
    fields.Field("backgroundColor", backgroundColor);
    fields.Field("clearFlags", clearFlags);
    fields.Field("cullingMask", cullingMask);
    fields.Field("depth", depth);
}

// AllCameras is sorted, so among several tagged cameras the one with the lowest depth wins, and
// the fallback is the lowest of all.
Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : AllCameras()) {
        if (camera->gameObject().CompareTag(MAIN_CAMERA_TAG)) return camera;
        if (!first) first = camera;
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> active;
    for (Camera* camera : registry())
        if (camera->IsActiveAndEnabled()) active.push_back(camera);
    // std::sort does not keep equal elements in place, so the sequence number is needed for a
    // steady order.
    std::sort(active.begin(), active.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->sequence_ < b->sequence_;
    });
    return active;
}

// Null sends the camera back to the screen. A refused texture leaves the earlier target in place.
void Camera::SetTargetTexture(std::shared_ptr<Texture> target) {
    if (target && !target->IsRenderTarget()) {
        Logger::Warning("Camera \"" + gameObject().Name() +
                        "\": only a render target texture can be drawn into");
        return;
    }
    target_ = std::move(target);
}

int Camera::PixelWidth() const {
    return target_ ? target_->Width() : Screen::Width();
}

int Camera::PixelHeight() const {
    return target_ ? target_->Height() : Screen::Height();
}

float Camera::Aspect() const {
    // The height is raised to at least 1, so a picture with no rows does not divide by zero.
    return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(PixelHeight(), 1));
}

bool Camera::SeesLayer(int layer) const {
    // The range test must come first, because shifting a 32-bit value by a negative amount or by
    // 32 and more is undefined. A mask of 5 sees layers 0 and 2.
    return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(cullingMask) >> layer & 1u) != 0;
}

// Viewport (0..1 from the bottom-left) to world: through the camera's placement.
Affine2D Camera::ViewportToWorld() const {
    // With a size of 5 and a picture of 1600 by 900, the view is 10 high and about 17.8 wide.
    // Viewport (0.5, 0.5) lands on the camera's position.
    float height = 2.f * orthographicSize;
    float width = height * Aspect();
    Affine2D viewportToView{width, 0.f, 0.f, height, -width / 2.f, -height / 2.f};
    // The scale is fixed at 1, so scaling the camera's object does not zoom the view.
    Affine2D placement =
        Affine2D::TRS(transform().Position().XY(), transform().Rotation(), {1.f, 1.f});
    return placement * viewportToView;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector2 v = ViewportToWorld().Inverse().Apply(world.XY());
    return {v.x, v.y, world.z - transform().Position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector2 w = ViewportToWorld().Apply(viewport.XY());
    return {w.x, w.y, transform().Position().z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(PixelWidth()),
            screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()),
            viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Affine2D Camera::WorldToPixels() const {
    float w = static_cast<float>(PixelWidth());
    float h = static_cast<float>(PixelHeight());
    // Viewport to pixels flips y: SDL's rows run downwards.
    Affine2D viewportToPixels{w, 0.f, 0.f, -h, 0.f, h};
    // Read from right to left: world to viewport, then to pixels. In a picture 900 high, viewport
    // y 0 becomes row 900 and y 1 becomes row 0.
    return viewportToPixels * ViewportToWorld().Inverse();
}

// Takes all four corners because the camera may be rotated. A 10 by 10 view turned by 45 degrees
// gives a box of about 14.1 by 14.1, larger than what is seen.
void Camera::ViewBounds(Vector2& min, Vector2& max) const {
    Affine2D toWorld = ViewportToWorld();
    min = max = toWorld.Apply({0.f, 0.f});
    for (Vector2 corner : {Vector2{1.f, 0.f}, Vector2{0.f, 1.f}, Vector2{1.f, 1.f}}) {
        Vector2 c = toWorld.Apply(corner);
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
}

void Camera::Render() {
    RenderModule* module = RenderModule::Current();
    if (!module) {
        Logger::Warning("Camera \"" + gameObject().Name() +
                        "\" cannot render: no renderer is running");
        return;
    }
    module->RenderCamera(*this);
}

}  // namespace rotavo::platform
