// What the window program's --help prints, in Spanish or in English.
#pragma once

#include <string>
#include <string_view>

namespace sdl {

// `language` is "en" for English; anything else gives Spanish, the program's own language.
std::string help_text(std::string_view language);

}  // namespace sdl
