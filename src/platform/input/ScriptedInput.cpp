/*
 * Passes scripted input straight on to InputFeed and keeps no state of its own. Keys, mouse
 * buttons and touches are tagged InputSource::SCRIPT, the same tag that ReleaseAll hands back to
 * let go of them together. The pointer and the axes use calls meant for scripts, which take either
 * a value or std::nullopt to withdraw it.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/InputFeed.h"

namespace rotavo::platform {

void ScriptedInput::PressKey(KeyCode key) {
    InputFeed::Key(key, InputSource::SCRIPT, true);
}
void ScriptedInput::ReleaseKey(KeyCode key) {
    InputFeed::Key(key, InputSource::SCRIPT, false);
}
void ScriptedInput::PressMouseButton(int button) {
    InputFeed::MouseButton(button, InputSource::SCRIPT, true);
}
void ScriptedInput::ReleaseMouseButton(int button) {
    InputFeed::MouseButton(button, InputSource::SCRIPT, false);
}
void ScriptedInput::SetPointerPosition(Vector2 position) {
    InputFeed::ScriptPointer(position);
}
void ScriptedInput::ClearPointerPosition() {
    InputFeed::ScriptPointer(std::nullopt);
}
void ScriptedInput::SetAxis(std::string_view name, float value) {
    InputFeed::ScriptAxis(name, value);
}
// Not the same as SetAxis(name, 0): zero is still a value from the script, while std::nullopt
// withdraws it.
void ScriptedInput::ClearAxis(std::string_view name) {
    InputFeed::ScriptAxis(name, std::nullopt);
}
void ScriptedInput::BeginTouch(int finger, Vector2 position) {
    InputFeed::TouchDown(InputSource::SCRIPT, finger, position);
}
void ScriptedInput::MoveTouch(int finger, Vector2 position) {
    InputFeed::TouchMove(InputSource::SCRIPT, finger, position);
}
void ScriptedInput::EndTouch(int finger) {
    InputFeed::TouchUp(InputSource::SCRIPT, finger, false);
}
void ScriptedInput::ReleaseAll() {
    InputFeed::ReleaseSource(InputSource::SCRIPT);
}

}  // namespace rotavo::platform
