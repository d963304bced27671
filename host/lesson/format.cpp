#include "host/lesson/format.h"

namespace host {

namespace {

constexpr ReadForm kForms[] = {
    {pc::Read::mouse, "mouse", 3, {7, 65535, 65535, 0}},
    {pc::Read::key_check, "kbhit", 1, {1, 0, 0, 0}},
    {pc::Read::key, "getch", 1, {255, 0, 0, 0}},
    {pc::Read::port, "port", 1, {255, 0, 0, 0}},
    // The program steers by the hour and the minute only; a replay answers the seconds
    // from its own clock, and a lesson's movie takes a time line once a minute.
    {pc::Read::time_of_day, "time", 2, {23, 59, 0, 0}},
    {pc::Read::delay, "delay", 0, {}},
};

}  // namespace

const ReadForm& form_of(pc::Read read) { return kForms[static_cast<int>(read)]; }

const ReadForm* form_named(std::string_view word) {
  for (const ReadForm& f : kForms)
    if (f.word == word && f.read != pc::Read::delay) return &f;
  return nullptr;
}

std::string_view read_word(pc::Read read) { return form_of(read).word; }

bool is_output(std::string_view word) { return word == "shot" || word == "dump" || word == "dac"; }

bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

}  // namespace host
