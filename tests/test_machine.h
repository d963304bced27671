// A fresh headless machine bound as the program's current machine, for one test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/machine.h"

namespace pc {
// A button's rectangle in a test's message.
inline void PrintTo(const ButtonRect& r, std::ostream* out) {
  *out << "(" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
}
}  // namespace pc

class TestMachine {
 public:
  TestMachine();
  ~TestMachine();
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  // Opens graphics as the program does (screen cleared, standard colours, state reset).
  void open_graphics();
  // Queues script commands from the present moment of virtual time.
  void script(const std::string& text) { host.add_script(text); }
  // As a polling program does after acting on a press: waits 50 ms and reads the mouse,
  // so that a quick press is let go and seen up before the next one is passed on.
  void let_go() {
    host.delay(machine, 50);
    machine.mouse_status();
  }
  int pixel(int x, int y) const { return machine.vga.pixel(x, y); }
  uint64_t now_ms() const { return host.now_us() / 1000; }

  // Whether the screen shows `text` in `colour` as outtextxy draws it at (x, y) in `font`,
  // horizontal, character size `size`.
  bool shows_text(int x, int y, int font, int size, int colour, const std::string& text) const;
  // How many times the machine reported `event`.
  int count_events(const host::Event& event) const;
  // The events reported from the `first`-th on, without their times.
  std::vector<host::Event> events_since(size_t first) const;

  headless::HeadlessHost host;
  pc::Machine machine;

 private:
  pc::Machine* previous_;
};

// The pixels `text` covers when drawn at (x, y) in `font`, horizontal, size `size`.
std::vector<std::pair<int, int>> text_pixels(int x, int y, int font, int size,
                                             const std::string& text);
// Whether a 640 x 480 screen of colour indices shows `text` there in `colour`.
bool screen_shows_text(const uint8_t* pixels, int x, int y, int font, int size, int colour,
                       const std::string& text);

// A scratch directory that is the current directory for the lifetime of the object.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::string& path() const { return path_; }
  // File names in the directory, sorted.
  std::string listing() const;

 private:
  std::string path_, previous_;
};

// Runs `body` in a child process and gives its exit code, or -1 when it had not finished
// within `seconds` (the child is then killed). For code that might block for ever.
int run_in_child(int seconds, const std::function<int()>& body);

// A whole file's bytes ("" when it cannot be read).
std::string slurp(const std::filesystem::path& path);

// The code page 437 bytes of a UTF-8 text, as the program draws and prints them.
std::string cp437(std::string_view utf8);

// Writes an icon file whose 1024 cells all hold one colour.
// An icon file of one colour, its first `rows` rows; the rows below are transparent.
void write_solid_icon(const std::string& name, int colour, int rows = 32);
