#pragma once

namespace rotavo {

// Registers the component kinds of the front end, so content can name them.
void RegisterFrontendComponents();

}  // namespace rotavo
