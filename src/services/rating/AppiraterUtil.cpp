#include "services/rating/AppiraterUtil.h"

namespace rotavo {

// The desktop has no store prompt to feed.
void AppiraterUtil::InitAppirater() {}

void AppiraterUtil::SignificantAppiraterEvent() {}

}  // namespace rotavo
