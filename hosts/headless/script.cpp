/*
 * Turns script text into a list of timed events. parse_script reads a line, splits it into words,
 * looks the command up in kCommands and calls its function, which appends events through a shared
 * Builder. The Builder holds the current virtual time, which `wait` and `click` move forward; the
 * other commands add events at the time it stands at. The first error throws with its line number,
 * so no partial script is returned.
 */
#include "hosts/headless/script.h"

#include <cctype>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "host/keys.h"
#include "host/lesson/messages.h"
#include "host/words.h"
#include "pc/fonts.h"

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
  throw std::runtime_error(host::at_line(line, what));
}

// The refusal in the run's language; a word of the script is quoted, its control bytes
// escaped, so that a file read as a script writes nothing raw to the terminal.
[[noreturn]] void fail(int line, std::string_view spanish, std::string_view english) {
  fail(line, std::string(host::in_run_language(spanish, english)));
}
[[noreturn]] void fail(int line, std::string_view spanish, std::string_view english,
                       std::string_view word) {
  fail(line,
       std::string(host::in_run_language(spanish, english)) + host::lesson_message::quoted(word));
}

// Parses with parse_decimal, and on failure looks at the word again just to pick the message:
// "99999999999999" is out of range, while "12a" and a lone "-" are not numbers.
long parse_number(const std::string& word, int line, long min, long max) {
  if (word.empty()) fail(line, "falta un número", "missing number");
  long v = 0;
  if (!parse_decimal(word, min, max, v)) {
    // A number of any length that is too large or too small is out of range, not malformed.
    const std::string_view digits = std::string_view(word).substr(word[0] == '-' ? 1 : 0);
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos)
      fail(line, "fuera de rango: ", "out of range: ", word);
    fail(line, "no es un número entero en decimal: ", "not a whole decimal number: ", word);
  }
  return v;
}

pc::MouseButton parse_button(const std::string& word, int line) {
  if (word == "left") return pc::MouseButton::left;
  if (word == "right") return pc::MouseButton::right;
  if (word == "middle") return pc::MouseButton::middle;
  fail(line, "botón desconocido: ", "unknown button: ", word);
}

// A keystroke for one UTF-8 character, stored in code page 437.
pc::Keystroke char_key(uint32_t code_point, int line) {
  int b = fonts::cp437_from_unicode(code_point);
  // Zero is refused along with unmapped characters: a first byte of 0 is how an extended key is
  // marked.
  if (b <= 0)
    fail(line, "un carácter que no está en la página de códigos 437",
         "character not in code page 437");
  return {static_cast<uint8_t>(b), 0};
}

// The order of the tests settles ambiguous words. Unless it names a key, "5" is the character 5
// (code 53), because a single character is tried before a number; code 5 can be written "05".
pc::Keystroke parse_key(const std::string& word, int line) {
  if (std::optional<host::Key> named = host::key_named(word)) return host::keystroke(*named);
  // An extended key by its scan code: getch gives 0, then the code.
  if (word.starts_with("0:"))
    return {0, static_cast<uint8_t>(parse_number(word.substr(2), line, 0, 255))};
  size_t i = 0;
  uint32_t first = fonts::next_utf8(word, i);
  if (i == word.size()) return char_key(first, line);
  return {static_cast<uint8_t>(parse_number(word, line, 1, 255)), 0};
}

// Builds a script: the time the next command starts at, and the events so far.
struct Builder {
  uint64_t t;
  // Refers to the list inside the Script being built, so commands write straight into the result.
  std::vector<Event>& events;
  int line;
  Event at(Action action) const { return event_at(t, action); }
};

using Args = std::vector<std::string>;

int coordinate(const std::string& word, int line) {
  return static_cast<int>(parse_number(word, line, -10000, 10000));
}

void type_text(const std::string& rest, Builder& b) {
  if (rest.empty()) fail(b.line, "type necesita un texto", "type needs a text");
  // The keystrokes share one time, since typing does not advance the clock.
  for (size_t i = 0; i < rest.size();) {
    Event e = b.at(Action::key);
    e.key = char_key(fonts::next_utf8(rest, i), b.line);
    b.events.push_back(e);
  }
}

void wait(const Args& a, Builder& b) {
  // Milliseconds to microseconds. The cast comes before the multiplication because a full day,
  // 86400000000, does not fit in 32 bits.
  b.t += static_cast<uint64_t>(parse_number(a[0], b.line, 0, 86400000)) * 1000;
}

void move(const Args& a, Builder& b) {
  Event e = b.at(Action::move);
  e.x = coordinate(a[0], b.line);
  e.y = coordinate(a[1], b.line);
  b.events.push_back(e);
}

void button(const Args& a, Builder& b, bool down) {
  Event e = b.at(Action::button);
  e.button = parse_button(a[0], b.line);
  e.down = down;
  b.events.push_back(e);
}
void down(const Args& a, Builder& b) { button(a, b, true); }
void up(const Args& a, Builder& b) { button(a, b, false); }

// Move, press, and release 30 ms later.
void click(const Args& a, Builder& b) {
  move(a, b);
  Event press = b.at(Action::button);
  press.button = a.size() == 3 ? parse_button(a[2], b.line) : pc::MouseButton::left;
  press.down = true;
  Event release = press;
  release.down = false;
  release.at_us = b.t + kClickHoldUs;
  b.events.push_back(press);
  b.events.push_back(release);
  // Moving the clock past the release keeps the events in time order. At 100000, a click gives a
  // move and a press at 100000 and a release at 130000, where the next command starts.
  b.t += kClickHoldUs;
}

void key(const Args& a, Builder& b) {
  Event e = b.at(Action::key);
  e.key = parse_key(a[0], b.line);
  b.events.push_back(e);
}

void clock(const Args& a, Builder& b) {
  std::vector<long> parts;
  std::stringstream hm(a[0]);
  // The limit of 59 applies to every part, so "24:00" passes here and is refused by the hour test
  // below.
  for (std::string p; std::getline(hm, p, ':');) parts.push_back(parse_number(p, b.line, 0, 59));
  if (parts.size() < 2 || parts.size() > 3 || parts[0] > 23)
    fail(b.line, "clock pide HH:MM[:SS]", "clock wants HH:MM[:SS]");
  Event e = b.at(Action::clock);
  e.hour = static_cast<int>(parts[0]);
  e.minute = static_cast<int>(parts[1]);
  e.second = parts.size() == 3 ? static_cast<int>(parts[2]) : 0;
  b.events.push_back(e);
}

// Stores the name as given; nothing is opened while parsing.
void output(const Args& a, Builder& b, Action action) {
  Event e = b.at(action);
  e.file = a[0];
  b.events.push_back(e);
}
void shot(const Args& a, Builder& b) { output(a, b, Action::shot); }
void dump(const Args& a, Builder& b) { output(a, b, Action::dump); }
void dac(const Args& a, Builder& b) { output(a, b, Action::dac); }

// The commands (but `type`, which takes the rest of its line as it stands).
struct Command {
  std::string_view name;
  // parse_script checks the count against these before calling `add`, which is why the functions
  // index their arguments unchecked up to min_args; `click` tests for its optional third.
  size_t min_args, max_args;
  void (*add)(const Args& args, Builder& b);
};
constexpr Command kCommands[] = {
    {"wait", 1, 1, wait},   {"move", 2, 2, move}, {"down", 1, 1, down},   {"up", 1, 1, up},
    {"click", 2, 3, click}, {"key", 1, 1, key},   {"clock", 1, 1, clock}, {"shot", 1, 1, shot},
    {"dump", 1, 1, dump},   {"dac", 1, 1, dac},
};

}  // namespace

// `value` is left alone on failure. A lone "-" is not taken as a sign, so it fails the digit test,
// and more than 12 digits are refused even when the extra ones are leading zeros.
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
  Builder b{start_us, script.events, 0};
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    // Counted before any check, so messages number lines from 1 and blank or comment lines count
    // too.
    ++b.line;
    if (raw.find('\0') != std::string::npos) fail(b.line, "un byte NUL", "a NUL byte");
    // Tested before the carriage return is dropped, so that byte counts towards the limit.
    if (raw.size() > kMaxLineBytes)
      fail(b.line, std::string(host::in_run_language("de más de ", "longer than ")) +
                       std::to_string(kMaxLineBytes) + " bytes");
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string command;
    {
      std::istringstream words(raw);
      words >> command;
    }
    if (command.empty() || command[0] == '#') continue;
    // `type` takes the rest of the line as it stands, '#' included.
    if (command == "type") {
      // Nothing but blanks can precede the command, so the first "type" found is the command
      // itself. One space after it is dropped and further ones are typed: two spaces before "a"
      // type a space and an "a".
      size_t at = raw.find("type") + 4;
      if (at < raw.size() && raw[at] == ' ') ++at;
      type_text(raw.substr(at), b);
      continue;
    }
    // A '#' ends the line even inside a word, so "key #" has no argument and is refused, whereas
    // `type #` works.
    std::string body = raw.substr(0, raw.find('#'));
    std::istringstream words(body);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    // Drops the command. The list cannot be empty here, because the first word does not start with
    // '#'.
    args.erase(args.begin());
    const Command* found = nullptr;
    for (const Command& c : kCommands)
      if (c.name == command) found = &c;
    if (!found) fail(b.line, "orden desconocida: ", "unknown command: ", command);
    if (args.size() < found->min_args || args.size() > found->max_args)
      fail(b.line, "número equivocado de argumentos para ", "wrong number of arguments for ",
           command);
    found->add(args, b);
  }
  // Includes a closing `wait`, so a script can last beyond its final event.
  script.end_us = b.t;
  return script;
}

}  // namespace headless
