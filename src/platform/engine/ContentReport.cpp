/*
 * Collects content problems in the order they were first found and logs them on request.
 */
#include "platform/engine/ContentReport.h"

#include <algorithm>

#include "platform/engine/Logger.h"

namespace rotavo::platform {

void ContentReport::Add(std::string file, std::string jsonPath, std::string reason) {
    ContentError error{std::move(file), std::move(jsonPath), std::move(reason)};
    auto same = [&error](const ContentError& other) {
        return other.file == error.file && other.jsonPath == error.jsonPath &&
               other.reason == error.reason;
    };
    // Problems are equal only when file, path and reason all match; the same reason at another
    // path is kept.
    if (std::none_of(errors_.begin(), errors_.end(), same)) errors_.push_back(std::move(error));
}

void ContentReport::Log() const {
    for (const auto& error : errors_) Logger::Error(error.Message());
}

}  // namespace rotavo::platform
