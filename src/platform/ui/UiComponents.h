#pragma once

namespace rotavo::platform {

// Registers the UI component kinds for content ("Canvas", "RectTransform", "Text", "Image",
// "RawImage", "Button", "Toggle", "EventSystem", "PageSwitcher") and the asset kind content
// validation checks binding names with ("operation"). Call once at start.
void RegisterUiComponents();

}  // namespace rotavo::platform
