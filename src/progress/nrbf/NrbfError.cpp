/*
 * Formats an error as one line, leaving out the parentheses when no record is named.
 */
#include "progress/nrbf/NrbfError.h"

namespace rotavo::nrbf {

std::string NrbfError::Describe() const {
    std::string text = "byte " + std::to_string(offset);
    if (!record.empty()) text += " (" + record + ")";
    return text + ": " + message;
}

}  // namespace rotavo::nrbf
