/*
 * Keeps one layout for the whole program, which SetLayout replaces and the size queries and
 * FromWindow read.
 */
#include "platform/render/Screen.h"

namespace rotavo::platform {

namespace {

struct Layout {
    int x = 0;
    int y = 0;
    int width = Screen::DEFAULT_WIDTH;
    int height = Screen::DEFAULT_HEIGHT;
    float pixelsPerPoint = 1.f;
};

Layout& layout() {
    static Layout current;
    return current;
}

}  // namespace

int Screen::Width() {
    return layout().width;
}

int Screen::Height() {
    return layout().height;
}

// Scales to pixels, subtracts the picture's corner, then flips y. With a 720 pixel high picture at
// y 40 and 2 pixels per point, window y 100 becomes 160, then 560.
Vector2 Screen::FromWindow(Vector2 windowPoint) {
    const Layout& l = layout();
    float px = windowPoint.x * l.pixelsPerPoint - static_cast<float>(l.x);
    float py = windowPoint.y * l.pixelsPerPoint - static_cast<float>(l.y);
    return {px, static_cast<float>(l.height) - py};
}

void Screen::SetLayout(int x, int y, int width, int height, float pixelsPerPoint) {
    // A scale of zero or less would collapse or mirror converted points, so 1 replaces it.
    layout() = {x, y, width, height, pixelsPerPoint > 0.f ? pixelsPerPoint : 1.f};
}

}  // namespace rotavo::platform
