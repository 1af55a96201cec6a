#include "frontend/FillByProperty.h"

#include <algorithm>

#include "platform/engine/Logger.h"
#include "platform/ui/Image.h"

namespace rotavo {

using namespace platform;

void FillByProperty::Refresh() {
    if (!lookedForImage) {
        lookedForImage = true;
        image = GetComponent<ui::Image>();
        if (!image)
            Logger::Warning("FillByProperty on \"" + gameObject().Name() + "\" has no Image");
    }
    if (!image) return;
    // A value that cannot be read leaves the bar as it was; the solver has said why.
    if (std::optional<float> ratio = ReadFloat(propertyPath))
        image->fillAmount = std::clamp(*ratio, 0.f, 1.f);
}

}  // namespace rotavo
