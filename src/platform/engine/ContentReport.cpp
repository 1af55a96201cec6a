#include "platform/engine/ContentReport.h"

#include "platform/engine/Logger.h"

namespace rotavo::platform {

void ContentReport::Log() const {
    for (const auto& error : errors_) Logger::Error(error.Message());
}

}  // namespace rotavo::platform
