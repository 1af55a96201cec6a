#pragma once

#include <chrono>
#include <string>

namespace rotavo {

// Local notifications ("the gift is ready"). Only phones deliver them; this desktop build drops
// them, which its callers treat like any delivery.
class PushNotificationUtil {
public:
    static constexpr int DEFAULT_NOTIFICATION_ID = 1;

    using FireDate = std::chrono::system_clock::time_point;

    // A later notification with the same id replaces an earlier one; `clearOld` has no effect.
    static void SendNotification(const std::string& text, FireDate fireDate, bool clearOld,
                                 int notificationId = DEFAULT_NOTIFICATION_ID);
    // Fires five seconds from now.
    static void SendNotificationImmediate(const std::string& text, bool clearOld,
                                          int notificationId);
};

}  // namespace rotavo
