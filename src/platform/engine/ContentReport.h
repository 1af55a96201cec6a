#pragma once

#include <string>
#include <vector>

namespace rotavo::platform {

// One problem in a content file: which file, where in it (a JSON pointer) and why.
struct ContentError {
    std::string file;
    std::string jsonPath;
    std::string reason;

    std::string Message() const { return file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + reason; }
};

class ContentReport {
public:
    void Add(std::string file, std::string jsonPath, std::string reason) {
        errors_.push_back({std::move(file), std::move(jsonPath), std::move(reason)});
    }
    void Append(const ContentReport& other) {
        errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
    }
    bool Ok() const { return errors_.empty(); }
    const std::vector<ContentError>& Errors() const { return errors_; }
    // Writes every error to the engine log as a warning.
    void Log() const;

private:
    std::vector<ContentError> errors_;
};

}  // namespace rotavo::platform
