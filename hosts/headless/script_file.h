// Reading the harness's script: a file or a pipe (a FIFO, a shell's process substitution),
// bounded in size, and stoppable by a stop signal while it waits for a writer or for text.
#pragma once

#include <string>

namespace headless {

constexpr size_t kMaxScriptBytes = 16u << 20;

// The whole text; throws host::Failure (exit code 2) for a directory, a device, an
// unreadable or an oversized script. When a stop signal comes first it returns what it had:
// the caller looks at the stop signal next.
std::string read_script_file(const std::string& path);

}  // namespace headless
