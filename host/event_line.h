// The event log's text, the same from every host.
#pragma once

#include <cstdint>
#include <string>

#include "pc/event.h"

namespace host {

// "tone 523", "silence", "file-created borrame.tmp", "cursor-shape cruz",
// "mouse-range 0 600 96 350", "mode graphics", "screen 1234 5f3a09c1",
// "list sencilla plain EHK" ("-" for no letters), "node-in K after H", "node-in A before E",
// "node-out K", "notice TEXT", "notice-closed", "figure-at H", "code sencilla-insertar 4 p=H n=K",
// "exit 0".
std::string describe(const Event& event);

// The event as a host tells it to a person following the session (the page's live region):
// as describe() words it, but a notice's lines kept apart by a line feed, so that each can
// be told as a sentence of its own.
std::string told(const Event& event);

// Whether the event log writes the event. A notice's closing and the figure's steps are
// only told to a person: the log keeps to the lines its readers and the hosts' tests know.
bool logged(const Event& event);

// A log line: the machine's time in milliseconds, a blank, the event's text.
std::string event_line(uint64_t now_ms, const Event& event);

}  // namespace host
