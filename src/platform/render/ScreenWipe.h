#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace rotavo::platform {

class OverlayQueue;

// A full-screen wipe of wind gusts, drawn over every camera and the overlay while enabled. The
// picture is cut into horizontal bands (WIND_VERTICAL_SEGMENTS of them, stacked vertically); each
// band fills from the left edge in the material's colour up to a front that leads or lags the
// others by up to SIZE of the screen's width, with a thin streak blowing ahead of it. At PROGRESS
// 0 nothing shows; at 1 every band covers the whole width.
class ScreenWipe : public Component {
public:
    static constexpr std::string_view PROGRESS = "_Progress";
    static constexpr std::string_view SIZE = "_Size";
    static constexpr std::string_view WIND_VERTICAL_SEGMENTS = "_WindVerticalSegments";

    Material material;
    // Bands fill from the right edge instead: a wipe run backwards this way uncovers the picture
    // from the left, as if the same wind blew the cover on across the screen.
    bool mirrored = false;

    void Reflect(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    // The wipe's rectangles for a picture of the given size, in screen points.
    void Submit(OverlayQueue& queue, float width, float height) const;

    // Every enabled wipe, in the order they were enabled.
    static const std::vector<ScreenWipe*>& EnabledWipes();
};

}  // namespace rotavo::platform
