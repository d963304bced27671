/*
 * Turns events into the words of the log and of the account told to a person. describe picks the
 * wording by the event's type, and event_line puts the time before it. told goes through describe
 * too, except for a notice, whose line feeds it must keep. event_line does not ask logged, so a
 * caller that wants the log's selection has to check that first.
 */
#include "host/event_line.h"

#include <algorithm>
#include <cstdio>
#include <variant>

namespace host {

namespace {

using std::to_string;

// std::visit needs an overload for every kind of event, so a new kind that none of these accepts
// does not compile.
struct Describe {
  std::string operator()(const events::Tone& e) const { return "tone " + to_string(e.hz); }
  std::string operator()(const events::Silence&) const { return "silence"; }
  std::string operator()(const events::FileCreated& e) const { return "file-created " + e.name; }
  std::string operator()(const events::FileDeleted& e) const { return "file-deleted " + e.name; }
  std::string operator()(const events::CursorShape& e) const { return "cursor-shape " + e.name; }
  std::string operator()(const events::MouseRange& e) const {
    return "mouse-range " + to_string(e.min_x) + " " + to_string(e.max_x) + " " +
           to_string(e.min_y) + " " + to_string(e.max_y);
  }
  std::string operator()(const events::Mode& e) const {
    return e.graphics ? "mode graphics" : "mode text";
  }
  std::string operator()(const events::Screen& e) const {
    // Eight hexadecimal digits and the closing zero byte: a hash of 0x1A2B is written 00001a2b.
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", e.hash);
    return "screen " + to_string(e.read) + " " + hash;
  }
  std::string operator()(const events::ListShown& e) const {
    // The "-" keeps the last field present for a list without letters, so the line has the same
    // number of words.
    return "list " + e.kind + (e.circular ? " circular " : " plain ") +
           (e.letters.empty() ? "-" : e.letters);
  }
  std::string operator()(const events::NodeIn& e) const {
    std::string line = std::string("node-in ") + e.letter;
    // A zero letter means no neighbour on that side. With both set, "after" comes first.
    if (e.after) line += std::string(" after ") + e.after;
    if (e.before) line += std::string(" before ") + e.before;
    return line;
  }
  std::string operator()(const events::NodeOut& e) const {
    return std::string("node-out ") + e.letter;
  }
  // One line in the log: the notice's lines joined by a blank.
  std::string operator()(const events::Notice& e) const {
    std::string text = e.text;
    // A line feed left in would split one event over two log lines.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return "notice " + text;
  }
  std::string operator()(const events::NoticeClosed&) const { return "notice-closed"; }
  std::string operator()(const events::FigureAt& e) const {
    return std::string("figure-at ") + e.letter;
  }
  std::string operator()(const events::Code& e) const {
    std::string line = "code " + e.operation + " " + to_string(e.line);
    // Each pointer adds a blank and a pair, such as " p=H", in the order the event holds them;
    // with none the line ends at its number.
    for (const auto& pointer : e.pointers) {
      line += ' ';
      line += pointer.name;
      line += '=';
      line += pointer.letter;
    }
    return line;
  }
  std::string operator()(const events::Exit& e) const { return "exit " + to_string(e.code); }
};

}  // namespace

std::string describe(const Event& event) { return std::visit(Describe{}, event); }

std::string told(const Event& event) {
  if (const auto* notice = std::get_if<events::Notice>(&event)) return "notice " + notice->text;
  return describe(event);
}

bool logged(const Event& event) {
  return !std::holds_alternative<events::NoticeClosed>(event) &&
         !std::holds_alternative<events::FigureAt>(event);
}

std::string event_line(uint64_t now_ms, const Event& event) {
  return to_string(now_ms) + " " + describe(event);
}

}  // namespace host
