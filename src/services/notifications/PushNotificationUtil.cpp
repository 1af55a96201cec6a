/*
 * Drops notifications, leaving a debug line with the text as the only trace.
 */
#include "services/notifications/PushNotificationUtil.h"

#include "services/logging/Log.h"

namespace rotavo {

void PushNotificationUtil::SendNotification(const std::string& text, FireDate, bool, int) {
    Log::Debug("Notification not delivered on this platform: {}", text);
}

void PushNotificationUtil::SendNotificationImmediate(const std::string& text, bool clearOld,
                                                     int notificationId) {
    // The date, flag and id are passed on, but SendNotification here uses only the text.
    SendNotification(text, std::chrono::system_clock::now() + std::chrono::seconds(5), clearOld,
                     notificationId);
}

}  // namespace rotavo
