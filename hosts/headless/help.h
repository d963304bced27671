// What the harness's --help prints, in Spanish or in English.
#pragma once

#include <string>
#include <string_view>

namespace headless {

// `language` is "en" for English; anything else gives Spanish, the program's own language.
std::string help_text(std::string_view language);

}  // namespace headless
