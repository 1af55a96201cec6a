#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Logger.h"

namespace rotavo {

// The game's debug log: lines are written in development builds only.
class Log {
public:
    static void Debug(std::string_view message);

    // Every "{}" (and "{0}") in the message is replaced by the attribute.
    template <class T>
    static void Debug(std::string_view message, const T& attribute) {
        if (!platform::Logger::IsDevelopmentBuild()) return;
        std::ostringstream text;
        if constexpr (std::is_same_v<T, bool>)
            text << (attribute ? "true" : "false");
        else if constexpr (std::is_same_v<T, std::filesystem::path>)
            text << attribute.string();  // a path streams with quotes otherwise
        else
            text << attribute;
        Debug(Replace(message, text.str()));
    }

private:
    static std::string Replace(std::string_view message, std::string_view attribute);
};

}  // namespace rotavo
