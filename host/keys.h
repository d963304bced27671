// The named keys, once for every host: their names in the script language and in a web
// page's key events, and the codes the console gives for them (an extended key is
// character 0 and its scan code). Each host maps its own key events onto these.
#pragma once

#include <optional>
#include <string_view>

#include "pc/keyboard.h"

namespace host {

enum class Key { esc, enter, backspace, tab, left, right, up, down, home, end, del };

pc::Keystroke keystroke(Key key);
// "ESC", "ENTER", "BACKSPACE", "TAB", "LEFT", "RIGHT", "UP", "DOWN", "HOME", "END", "DELETE".
std::optional<Key> key_named(std::string_view script_name);
// A web page's KeyboardEvent.key: "Escape", "Enter", "ArrowLeft", ...
std::optional<Key> key_of_web(std::string_view dom_key);
// The script name of a named key's keystroke ("ESC", "LEFT", ...), if it is one.
std::optional<std::string_view> script_name_of(pc::Keystroke stroke);

}  // namespace host
