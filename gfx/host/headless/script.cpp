/*
 * Turns a script's text into a list of timed events, one line at a time. A clock in microseconds
 * starts at the caller's start time and moves forward only with `wait` and `click`, so events come
 * out in time order and the commands in between share one moment. Words go through small parsers
 * that throw with the line number at the first mistake, so a caller gets a whole script or an
 * exception.
 */
#include "gfx/host/headless/script.h"

#include <cctype>
#include <climits>
#include <sstream>
#include <stdexcept>

#include "gfx/fonts/fonts.h"
#include "gfx/host/keys.h"

namespace headless {

namespace {

constexpr uint64_t kClickHoldUs = 30000;

Event event_at(uint64_t t, Action action) {
  Event e;
  e.at_us = t;
  e.action = action;
  return e;
}

[[noreturn]] void fail(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

long parse_number(const std::string& word, int line, long min, long max) {
  if (word.empty()) fail(line, "missing number");
  long v = 0;
  if (!parse_decimal(word, min, max, v)) {
    // A second try with the widest range only picks the message: against 1 to 255, `300` is out of
    // range, while `3x` is not a number.
    bool digits = parse_decimal(word, LONG_MIN, LONG_MAX, v);
    fail(line, (digits ? "out of range: " : "not a whole decimal number: ") + word);
  }
  return v;
}

pc::MouseButton parse_button(const std::string& word, int line) {
  if (word == "left") return pc::MouseButton::left;
  if (word == "right") return pc::MouseButton::right;
  if (word == "middle") return pc::MouseButton::middle;
  fail(line, "unknown button: " + word);
}

// A keystroke for one UTF-8 character, stored in code page 437.
pc::Keystroke char_key(uint32_t code_point, int line) {
  int b = fonts::cp437_from_unicode(code_point);
  // Zero is refused too, so a character never becomes a keystroke with byte 0.
  if (b <= 0) fail(line, "character not in code page 437");
  return {static_cast<uint8_t>(b), 0};
}

pc::Keystroke parse_key(const std::string& word, int line) {
  if (std::optional<host::Key> named = host::key_named(word)) return host::keystroke(*named);
  size_t i = 0;
  uint32_t first = fonts::next_utf8(word, i);
  // A single character stands for itself before a number is tried: `7` sends the character 7 (byte
  // 55), while `13` sends byte 13.
  if (i == word.size()) return char_key(first, line);
  return {static_cast<uint8_t>(parse_number(word, line, 1, 255)), 0};
}

}  // namespace

// Leaves `value` alone on failure. The cap of 12 digits is checked before the loop, so the sum
// stays far inside a 64-bit long; a lone `-` is read as a digit and fails.
bool parse_decimal(std::string_view word, long min, long max, long& value) {
  size_t i = word.size() > 1 && word[0] == '-' ? 1 : 0;
  if (i == word.size() || word.size() - i > 12) return false;
  long v = 0;
  for (size_t k = i; k < word.size(); ++k) {
    if (word[k] < '0' || word[k] > '9') return false;
    v = v * 10 + (word[k] - '0');
  }
  if (i == 1) v = -v;
  if (v < min || v > max) return false;
  value = v;
  return true;
}

Script parse_script(const std::string& text, uint64_t start_us) {
  Script script;
  uint64_t t = start_us;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    if (raw.find('\0') != std::string::npos) fail(line, "a NUL byte");
    if (raw.size() > kMaxLineBytes)
      fail(line, "longer than " + std::to_string(kMaxLineBytes) + " bytes");
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string body = raw;
    std::string command;
    {
      std::istringstream words(body);
      words >> command;
    }
    if (command.empty() || command[0] == '#') continue;
    // `type` takes the rest of the line as it stands, '#' included.
    if (command == "type") {
      // Only white space can precede the command, so the first `type` found is the command itself.
      // One space after it is the separator; further ones are typed.
      size_t at = body.find("type") + 4;
      if (at < body.size() && body[at] == ' ') ++at;
      std::string rest = body.substr(at);
      if (rest.empty()) fail(line, "type needs a text");
      for (size_t i = 0; i < rest.size();) {
        Event e = event_at(t, Action::key);
        e.key = char_key(fonts::next_utf8(rest, i), line);
        script.events.push_back(e);
      }
      continue;
    }
    size_t hash = body.find('#');
    if (hash != std::string::npos) body.resize(hash);
    std::istringstream words(body);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    // The command does not start with `#`, so at least its first character survived the cut and
    // there is a word to erase.
    args.erase(args.begin());
    auto want = [&](size_t min, size_t max) {
      if (args.size() < min || args.size() > max) fail(line, "wrong number of arguments for " + command);
    };
    Event e = event_at(t, Action::move);
    if (command == "wait") {
      want(1, 1);
      // Milliseconds become microseconds: `wait 250` adds 250000. A wait makes no event, so one at
      // the end shows only in end_us.
      t += static_cast<uint64_t>(parse_number(args[0], line, 0, 86400000)) * 1000;
      continue;
    } else if (command == "move") {
      want(2, 2);
      e.action = Action::move;
      e.x = static_cast<int>(parse_number(args[0], line, -10000, 10000));
      e.y = static_cast<int>(parse_number(args[1], line, -10000, 10000));
    } else if (command == "down" || command == "up") {
      want(1, 1);
      e.action = Action::button;
      e.button = parse_button(args[0], line);
      e.down = command == "down";
    } else if (command == "click") {
      want(2, 3);
      Event move = event_at(t, Action::move);
      move.x = static_cast<int>(parse_number(args[0], line, -10000, 10000));
      move.y = static_cast<int>(parse_number(args[1], line, -10000, 10000));
      Event press = event_at(t, Action::button);
      press.button = args.size() == 3 ? parse_button(args[2], line) : pc::MouseButton::left;
      press.down = true;
      Event release = press;
      release.down = false;
      release.at_us = t + kClickHoldUs;
      script.events.push_back(move);
      script.events.push_back(press);
      script.events.push_back(release);
      // The next command starts at the release, which keeps the list in time order: two clicks
      // from 0 press at 0 and 30000 and release at 30000 and 60000.
      t += kClickHoldUs;
      continue;
    } else if (command == "key") {
      want(1, 1);
      e.action = Action::key;
      e.key = parse_key(args[0], line);
    } else if (command == "clock") {
      want(1, 1);
      std::vector<long> parts;
      std::stringstream hm(args[0]);
      for (std::string p; std::getline(hm, p, ':');) parts.push_back(parse_number(p, line, 0, 59));
      // Each part was held to 0 to 59 above, so only the hour needs a tighter limit.
      if (parts.size() < 2 || parts.size() > 3 || parts[0] > 23) fail(line, "clock wants HH:MM[:SS]");
      e.action = Action::clock;
      e.hour = static_cast<int>(parts[0]);
      e.minute = static_cast<int>(parts[1]);
      e.second = parts.size() == 3 ? static_cast<int>(parts[2]) : 0;
    } else if (command == "shot" || command == "dump" || command == "dac") {
      want(1, 1);
      e.action = command == "shot" ? Action::shot : command == "dump" ? Action::dump : Action::dac;
      e.file = args[0];
    } else {
      fail(line, "unknown command: " + command);
    }
    script.events.push_back(e);
  }
  script.end_us = t;
  return script;
}

}  // namespace headless
