// Reading the harness's script: a file or a pipe (a FIFO, a shell's process substitution),
// bounded in size, and stoppable by a stop signal while it waits for a writer or for text.
#pragma once

#include <optional>
#include <string>

namespace headless {

constexpr size_t kMaxScriptBytes = 16u << 20;

// The whole text; nullopt with `error` set for a directory, a device, an unreadable or an
// oversized script, and with `error` empty when a stop signal came first.
std::optional<std::string> read_script_file(const std::string& path, std::string& error);

}  // namespace headless
