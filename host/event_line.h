// The event log's text, the same from every host.
#pragma once

#include <cstdint>
#include <string>

#include "pc/event.h"

namespace host {

// "tone 523", "silence", "file-created borrame.tmp", "cursor-shape cruz",
// "mouse-range 0 600 96 350", "mode graphics", "screen 1234 5f3a09c1",
// "list sencilla plain EHK" ("-" for no letters), "node-in K after H", "node-in A before E",
// "node-out K", "notice TEXT", "exit 0".
std::string describe(const Event& event);

// A log line: the machine's time in milliseconds, a blank, the event's text.
std::string event_line(uint64_t now_ms, const Event& event);

}  // namespace host
