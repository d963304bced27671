// The answers to "would a window's renderer run on a graphics card?", remembered per
// display and graphics driver in a small file of the user's cache folder, so that only the
// first start on a display pays for asking. The file is read as outside input: a file that
// is not a regular one, too long, or not of its format counts as empty and is made anew at
// the next answer. Plain C++ (no SDL): the tests drive it on files of their own.
//
// The file: the line "trivanta-renderer 1", then at most kMostAnswers lines, the newest
// first, each the 16 hexadecimal digits of a display's and driver's hash, a space, and
// "y" (a graphics card) or "n".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

class RendererAnswers {
 public:
  static constexpr size_t kMostAnswers = 16;
  static constexpr size_t kMostBytes = 1024;

  // Reads the answers at `path`; an empty path remembers nothing.
  explicit RendererAnswers(std::string path);
  // The answer remembered for `setup` (a display's and driver's description), if any.
  std::optional<bool> find(const std::string& setup) const;
  // Remembers the answer for `setup` and writes the file anew (its folder made when
  // missing); a file that cannot be written is left as it was.
  void remember(const std::string& setup, bool on_graphics_card);

 private:
  struct Answer {
    uint64_t setup;
    bool on_graphics_card;
  };
  void read();
  void write() const;
  std::string path_;
  std::vector<Answer> answers_;  // the newest first
};

// The file in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache); empty when neither
// names an absolute folder.
std::string renderer_answers_path();

// What the renderer's answer depends on, without loading any OpenGL: the video driver and
// display asked for, the settings that choose an OpenGL driver, and the graphics devices'
// kernel drivers and ids.
std::string display_setup();

}  // namespace sdl
