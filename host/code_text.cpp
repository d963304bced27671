/*
 * Parses the numbered code listings and hands out the two built-in tables. read_code_text goes
 * through its text once: a heading opens an operation, and each numbered line joins the operation
 * opened last. The first broken rule ends the reading with an exception, so a caller gets a whole
 * table or none. program_code parses both tables on its first call and keeps them for the rest of
 * the run.
 */
#include "host/code_text.h"

#include <stdexcept>

namespace host {

// The tables of texts/, built in (generated/code_text_data.cpp).
extern const char kCodeTextEs[];
extern const char kCodeTextEn[];

const CodeOperation* CodeText::find(std::string_view name) const {
  for (const CodeOperation& operation : operations)
    if (operation.name == name) return &operation;
  return nullptr;
}

namespace {

[[noreturn]] void refuse(size_t number, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(number) + ": " + why);
}

// The number before the bar, or 0 when there is none.
size_t line_number(std::string_view line, size_t& bar) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  size_t number = 0;
  const size_t digits = i;
  // At most three digits are taken: "  12|x" gives 12 with the bar at 4, while "1000|x" stops at
  // its fourth digit, which is no bar, and gives 0.
  while (i < line.size() && line[i] >= '0' && line[i] <= '9' && i - digits < 3)
    number = number * 10 + static_cast<size_t>(line[i++] - '0');
  if (i == digits || i >= line.size() || line[i] != '|') return 0;
  bar = i;
  return number;
}

}  // namespace

CodeText read_code_text(std::string_view text) {
  if (text.size() > kMaxCodeTextBytes) throw std::runtime_error("the code table is too long");
  CodeText table;
  size_t number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line feed takes all the rest, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line[0] == '#') continue;
    if (line.size() > kMaxCodeLineBytes) refuse(number, "too long");
    if (line.starts_with("== ")) {
      if (table.operations.size() == kMaxCodeOperations) refuse(number, "too many operations");
      const std::string_view name = line.substr(3);
      if (name.empty() || table.find(name)) refuse(number, "no name, or one given twice");
      table.operations.push_back({std::string(name), {}});
      continue;
    }
    size_t bar = 0;
    const size_t given = line_number(line, bar);
    if (table.operations.empty() || given == 0) refuse(number, "not a numbered line of code");
    std::vector<std::string>& lines = table.operations.back().lines;
    // After two lines only 3 is accepted, so gaps and repeats both stop here.
    if (given != lines.size() + 1) refuse(number, "out of order");
    if (lines.size() == kMaxCodeLines) refuse(number, "too many lines in one operation");
    // Tabs and carriage returns are refused too. The cast keeps UTF-8 bytes from counting as
    // negative where char is signed.
    for (char c : line)
      if (static_cast<unsigned char>(c) < ' ') refuse(number, "a control character");
    lines.emplace_back(line.substr(bar + 1));
  }
  for (const CodeOperation& operation : table.operations)
    if (operation.lines.empty()) throw std::runtime_error(operation.name + " has no lines");
  return table;
}

const CodeText& program_code(std::string_view language) {
  static const CodeText es = read_code_text(kCodeTextEs);
  static const CodeText en = read_code_text(kCodeTextEn);
  return language == "es" ? es : en;
}

}  // namespace host
