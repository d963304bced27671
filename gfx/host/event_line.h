// The event log's line, the same from every host: the machine's time in milliseconds, a
// blank, the event ("tone 523", "file-created borrame.tmp", ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

inline std::string event_line(uint64_t now_ms, std::string_view event) {
  return std::to_string(now_ms) + " " + std::string(event);
}

}  // namespace host
