#pragma once

#include "platform/engine/Math.h"

namespace rotavo::platform {

// The game's picture: the landscape 16:9 area of the window that cameras and the overlay draw
// into; on a window of another shape the rest is black bars. Screen points are pixels of this
// picture with the origin at its bottom-left corner and y up. Without a window (tests, tools)
// the picture is DEFAULT_WIDTH x DEFAULT_HEIGHT.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;
    static constexpr float ASPECT = 16.f / 9.f;

    static int Width();
    static int Height();
    // A window position as SDL reports mouse and touch events (points, origin top-left, y down)
    // to a screen point; positions over the bars fall outside 0..Width, 0..Height.
    static Vector2 FromWindow(Vector2 windowPoint);

    // Renderer side: where the picture sits in the window, in the window's pixels, and how many
    // pixels make a window point (more than 1 on high-density displays).
    static void SetLayout(int x, int y, int width, int height, float pixelsPerPoint);
};

}  // namespace rotavo::platform
