// The headless harness's script language: one command per line, '#' starts a comment.
//
//   wait MS | move X Y | down B | up B | click X Y [B] | key K | type TEXT
//   (K: a key's name, one character, a decimal code 1-255, or 0:SCAN for an extended key)
//   clock HH:MM[:SS] | shot FILE | dump FILE | dac FILE
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"
#include "pc/mouse_driver.h"

namespace headless {

enum class Action { move, button, key, clock, shot, dump, dac };

// One thing that happens at a moment of virtual time.
struct Event {
  uint64_t at_us = 0;
  Action action = Action::move;
  int x = 0, y = 0;  // move
  pc::MouseButton button = pc::MouseButton::left;
  bool down = false;                     // button
  pc::Keystroke key;                     // key
  int hour = 0, minute = 0, second = 0;  // clock
  std::string file;                      // shot, dump, dac
};

struct Script {
  std::vector<Event> events;  // in time order
  uint64_t end_us = 0;        // when the last command's time has passed
};

// The longest script line taken, in bytes.
constexpr size_t kMaxLineBytes = 4096;

// Reads a whole decimal number: digits with an optional leading minus, nothing else (no
// plus sign, no blanks, no other base), within [min, max].
bool parse_decimal(std::string_view word, long min, long max, long& value);

// Parses a script; on an error throws std::runtime_error naming the line ("line 3: ...").
Script parse_script(const std::string& text, uint64_t start_us = 0);

}  // namespace headless
