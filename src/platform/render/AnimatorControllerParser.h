/*
 * Declares the reader that fills an AnimatorController from JSON. Read is the single way in; the
 * private functions below it follow the nesting of the document and share the file name, the
 * report and the failure flag.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/ContentReport.h"
#include "platform/render/AnimatorController.h"

namespace rotavo::platform {

// Reads an animator controller document, reporting every problem with the file, the JSON path
// and the reason. The controller is usable only when nothing was reported.
class AnimatorControllerParser {
public:
    AnimatorControllerParser(std::string file, ContentReport& report)
        : file_(std::move(file)), report_(report) {}

    bool Read(const nlohmann::json& document, AnimatorController& controller);

private:
    using Json = nlohmann::json;

    void Error(const std::string& at, std::string reason);
    // Reports keys outside `known`.
    void OnlyKeys(const Json& node, const std::string& at,
                  std::initializer_list<const char*> known);
    // This and IsArray report before they return false, so a caller can simply leave.
    bool IsObject(const Json& node, const std::string& at);
    bool IsArray(const Json& node, const std::string& at);
    std::optional<float> Number(const Json& node, const std::string& at);

    void ReadParameters(const Json& list, const std::string& at, AnimatorController& controller);
    void ReadState(const Json& node, const std::string& at, AnimatorController& controller);
    void ReadClip(const Json& node, const std::string& at, AnimationClip& clip);
    void ReadSpriteTrack(const Json& node, const std::string& at, AnimationClip& clip);
    void ReadCurve(const Json& node, const std::string& at, AnimationClip& clip);
    // Call only after the states and parameters are stored, since names are resolved against them.
    std::vector<AnimatorController::Transition> ReadTransitions(
        const Json& list, const std::string& at, const AnimatorController& controller);
    std::optional<AnimatorController::Condition> ReadCondition(
        const Json& node, const std::string& at, const AnimatorController& controller);

    std::string file_;
    // Held by reference, so the report must outlive the parser.
    ContentReport& report_;
    // Set by Error and never cleared: after one problem, later reads with the same parser also
    // return false.
    bool failed_ = false;
};

}  // namespace rotavo::platform
