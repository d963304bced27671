/*
 * Keeps one table that ties each named key to its script name, web name and console codes, and
 * answers every lookup by scanning it from the top. A key added to the enum needs a row here, or
 * keystroke returns an empty stroke and the name lookups never yield it.
 */
#include "host/keys.h"

namespace host {

namespace {

struct NamedKey {
  Key key;
  std::string_view script_name, web_name;
  pc::Keystroke stroke;
};

constexpr NamedKey kKeys[] = {
    {Key::esc, "ESC", "Escape", {27, 1}},
    {Key::enter, "ENTER", "Enter", {13, 28}},
    {Key::backspace, "BACKSPACE", "Backspace", {8, 14}},
    {Key::tab, "TAB", "Tab", {9, 15}},
    {Key::left, "LEFT", "ArrowLeft", {0, 75}},
    {Key::right, "RIGHT", "ArrowRight", {0, 77}},
    {Key::up, "UP", "ArrowUp", {0, 72}},
    {Key::down, "DOWN", "ArrowDown", {0, 80}},
    {Key::home, "HOME", "Home", {0, 71}},
    {Key::end, "END", "End", {0, 79}},
    {Key::del, "DELETE", "Delete", {0, 83}},
};

}  // namespace

pc::Keystroke keystroke(Key key) {
  for (const NamedKey& k : kKeys)
    if (k.key == key) return k.stroke;
  return {};
}

std::optional<Key> key_named(std::string_view script_name) {
  for (const NamedKey& k : kKeys)
    if (k.script_name == script_name) return k.key;
  return std::nullopt;
}

std::optional<Key> key_of_web(std::string_view dom_key) {
  for (const NamedKey& k : kKeys)
    if (k.web_name == dom_key) return k.key;
  return std::nullopt;
}

// Both codes must match, since the extended keys share character 0 and differ only in scan: LEFT
// is 0 and 75, RIGHT 0 and 77.
std::optional<std::string_view> script_name_of(pc::Keystroke stroke) {
  for (const NamedKey& k : kKeys)
    if (k.stroke.character == stroke.character && k.stroke.scan == stroke.scan)
      return k.script_name;
  return std::nullopt;
}

}  // namespace host
