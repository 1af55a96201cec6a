#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace rotavo {

// "rotavo save dump [FILE]" and "rotavo timers dump [FILE]": the file (by default the player's
// own) as JSON on stdout, every field by name, records with their class names and the selected
// model by its index in `rotavos`. Exit code 0, or 1 with a message naming the file, the byte
// offset and the record that could not be read.
int RunDumpCommand(const CommandLine& line);
int RunDumpCommand(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace rotavo
