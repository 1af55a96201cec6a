#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace rotavo::platform {

class Texture;

enum class CameraClearFlags { SolidColor, Nothing };

// An orthographic camera looking along +z from its transform's position (rotation included).
// Several cameras draw in the order of their depth; one with a target texture draws only into
// it, the others into the game's picture (Screen). Points: world units; viewport 0..1 from the
// bottom-left of the camera's picture; screen points in its pixels, y up. A point's z on the
// screen or viewport side is its distance in front of the camera.
class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float orthographicSize = 5.f;  // half the height of the view, in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    int cullingMask = -1;  // a bit per layer; -1 sees every layer
    float depth = 0.f;

    Camera();
    ~Camera() override;

    void Reflect(Fields& fields) override;

    // The active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* Main();
    // Active and enabled cameras by depth (equal depths in the order they were made).
    static std::vector<Camera*> AllCameras();

    void SetTargetTexture(std::shared_ptr<Texture> target);
    const std::shared_ptr<Texture>& TargetTexture() const { return target_; }
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    bool SeesLayer(int layer) const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // Draws what the camera sees now, into its target texture (or the picture), outside the
    // frame's own drawing: for screenshots of one camera. Needs the render module.
    void Render();

    // Renderer side: world to the target's pixels (y down), and the world rectangle in view.
    Affine2D WorldToPixels() const;
    void ViewBounds(Vector2& min, Vector2& max) const;
    std::uint64_t Sequence() const { return sequence_; }

private:
    Affine2D ViewportToWorld() const;

    std::shared_ptr<Texture> target_;
    std::uint64_t sequence_;
};

}  // namespace rotavo::platform

ROTAVO_ENUM_NAMES(rotavo::platform::CameraClearFlags, "SolidColor", "Nothing");
