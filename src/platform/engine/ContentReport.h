#pragma once

#include <string>
#include <vector>

namespace rotavo::platform {

// One problem in a content file: which file, where in it (a JSON pointer) and why.
struct ContentError {
    std::string file;
    std::string jsonPath;
    std::string reason;

    std::string Message() const {
        return file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + reason;
    }
};

class ContentReport {
public:
    // A problem already in the report is not added again: a template's own problems come back
    // with every instance of it that is built.
    void Add(std::string file, std::string jsonPath, std::string reason);
    void Append(const ContentReport& other) {
        for (const ContentError& error : other.errors_)
            Add(error.file, error.jsonPath, error.reason);
    }
    bool Ok() const { return errors_.empty(); }
    const std::vector<ContentError>& Errors() const { return errors_; }
    // Writes every error to the engine log as a warning.
    void Log() const;

private:
    std::vector<ContentError> errors_;
};

}  // namespace rotavo::platform
