// What the machine reports to its host as it runs, as values: a host writes them to a log,
// a test looks at them. The text form of each ("tone 523", "file-created borrame.tmp", ...)
// is written by host::describe in the host core.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace host {

namespace events {

// The speaker started a tone of `hz` Hz (or changed to it).
struct Tone {
  int hz = 0;
  bool operator==(const Tone&) const = default;
};
// The speaker went quiet.
struct Silence {
  bool operator==(const Silence&) const = default;
};
// The program made, or deleted, a file in its working directory.
struct FileCreated {
  std::string name;
  bool operator==(const FileCreated&) const = default;
};
struct FileDeleted {
  std::string name;
  bool operator==(const FileDeleted&) const = default;
};
// The mouse pointer took the shape called `name` ("default" for the driver's arrow).
struct CursorShape {
  std::string name;
  bool operator==(const CursorShape&) const = default;
};
// The box the mouse pointer may move in, edges included.
struct MouseRange {
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  bool operator==(const MouseRange&) const = default;
};
// The screen entered graphics or text mode.
struct Mode {
  bool graphics = false;
  bool operator==(const Mode&) const = default;
};
// The screen as the program's read number `read` found it: a short hash of the screen
// memory (the 640 x 480 indices and the 16 colours they show, or the text screen). Only a
// host that watches the screen (host::ScreenWatch) reports it.
struct Screen {
  uint64_t read = 0;
  uint32_t hash = 0;
  bool operator==(const Screen&) const = default;
};
// The list on the screen, as a turn begins and after each change: its kind ("sencilla",
// "doble", "pila-cola"), whether it is circular, and its letters from the head.
struct ListShown {
  std::string kind;
  bool circular = false;
  std::string letters;
  bool operator==(const ListShown&) const = default;
};
// A node came into the list: its letter, and those of its neighbours in the chain from the
// head (0: none, at that end).
struct NodeIn {
  char letter = 0, after = 0, before = 0;
  bool operator==(const NodeIn&) const = default;
};
// A node left the list.
struct NodeOut {
  char letter = 0;
  bool operator==(const NodeOut&) const = default;
};
// A notice opened on the screen: its text, in UTF-8, a line feed between its lines.
struct Notice {
  std::string text;
  bool operator==(const Notice&) const = default;
};
// The notice that was open closed.
struct NoticeClosed {
  bool operator==(const NoticeClosed&) const = default;
};
// An arrow key moved the figure onto the node of `letter`.
struct FigureAt {
  char letter = 0;
  bool operator==(const FigureAt&) const = default;
};
// The list's code reached line `line` of operation `operation` ("sencilla-insertar"): the
// statement the program is carrying out now. `pointers` names the nodes the operation's
// pointers stand on after that line (its locals, "p" on H, and the focus where the code
// moves it), each by its letter; a pointer that is NULL is left out. Only a host that shows
// the code asks for these (Host::wants_code).
struct Code {
  struct Pointer {
    std::string name;
    char letter = 0;
    bool operator==(const Pointer&) const = default;
  };
  std::string operation;
  int line = 0;
  std::vector<Pointer> pointers;
  bool operator==(const Code&) const = default;
};
// The program ended with `code`.
struct Exit {
  int code = 0;
  bool operator==(const Exit&) const = default;
};

}  // namespace events

using Event = std::variant<events::Tone, events::Silence, events::FileCreated, events::FileDeleted,
                           events::CursorShape, events::MouseRange, events::Mode, events::Screen,
                           events::ListShown, events::NodeIn, events::NodeOut, events::Notice,
                           events::NoticeClosed, events::FigureAt, events::Code, events::Exit>;

}  // namespace host
