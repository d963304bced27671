/*
 * Gives tests a machine bound as the current one, scratch directories, and helpers for screens,
 * files and child processes. The drawing calls take no machine argument and act on the bound one,
 * so a TestMachine saves the earlier binding and its destructor puts it back; instances must
 * therefore nest. The text check relies on this: it draws the expected text on a second, temporary
 * machine and compares pixels.
 */
#include "test_machine.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "pc/fonts.h"
#include "services/graphics.h"
#include "services/icons.h"

// The earlier binding is read before the body binds this machine; read afterwards, it would be
// this machine itself.
TestMachine::TestMachine() : machine(host), previous_(pc::bound()) {
  host.set_grace_ms(600000);
  pc::bind(&machine);
}

TestMachine::~TestMachine() { pc::bind(previous_); }

bool TestMachine::shows_text(int x, int y, int font, int size, int colour,
                             const std::string& text) const {
  return screen_shows_text(machine.vga.pixels().data(), x, y, font, size, colour, text);
}

int TestMachine::count_events(const host::Event& event) const {
  return static_cast<int>(std::count_if(host.events().begin(), host.events().end(),
                                        [&](const auto& e) { return e.event == event; }));
}

std::vector<host::Event> TestMachine::events_since(size_t first) const {
  std::vector<host::Event> out;
  for (size_t i = first; i < host.events().size(); ++i) out.push_back(host.events()[i].event);
  return out;
}

std::vector<std::pair<int, int>> text_pixels(int x, int y, int font, int size,
                                             const std::string& text) {
  // Drawn on a blank machine of its own, with its own drawing state.
  TestMachine blank;
  settextstyle(font, HORIZ_DIR, size);
  setcolor(WHITE);
  outtextxy(x, y, text.c_str());
  std::vector<std::pair<int, int>> covered;
  for (int py = 0; py < 480; ++py)
    for (int px = 0; px < 640; ++px)
      if (blank.pixel(px, py) == WHITE) covered.emplace_back(px, py);
  return covered;
}

bool screen_shows_text(const uint8_t* pixels, int x, int y, int font, int size, int colour,
                       const std::string& text) {
  auto covered = text_pixels(x, y, font, size, text);
  // Text that covers no pixels, such as a lone space, would otherwise pass the loop unchecked.
  // Only covered pixels are compared, so a solid block of the colour passes too.
  if (covered.empty()) return false;
  for (auto [px, py] : covered)
    if (pixels[py * 640 + px] != colour) return false;
  return true;
}

void TestMachine::open_graphics() {
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
}

ScratchDir::ScratchDir() {
  char tmpl[] = "/tmp/trivanta-test-XXXXXX";
  path_ = mkdtemp(tmpl);
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
  // Leaves the directory before deleting it; the error code keeps a failed removal from throwing
  // out of the destructor.
  std::filesystem::current_path(previous_);
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ScratchDir::listing() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(path_))
    names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

void write_solid_icon(const std::string& name, int colour, int rows) {
  std::ofstream out(name, std::ios::binary);
  for (int i = 0; i < 1024; ++i) {
    // With 10 rows, the first 320 of 1024 two-byte pixels get the colour.
    out.put(static_cast<char>(i < 32 * rows ? colour : kTransparent));
    out.put(0);
  }
}

int run_in_child(int seconds, const std::function<int()>& body) {
  // Output still buffered at the fork would be copied into the child and could appear twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    alarm(static_cast<unsigned>(seconds));
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal, the alarm's included, gives -1; a normal exit keeps only the low 8 bits, so
  // 256 reads as 0.
  if (WIFSIGNALED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string cp437(std::string_view utf8) {
  std::string text(utf8), out;
  for (size_t i = 0; i < text.size();) {
    // The call moves i past the character it reads, so the loop has no step of its own.
    int byte = fonts::cp437_from_unicode(fonts::next_utf8(text, i));
    if (byte < 0) throw std::invalid_argument("not in code page 437: " + text);
    out += static_cast<char>(byte);
  }
  return out;
}
