// The code of the list operations, as a host shows it beside the picture: one table per
// language (texts/codigo_es.txt, texts/codigo_en.txt), built into the program. The reader
// takes it as outside text all the same, with bounds on its size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

constexpr size_t kMaxCodeTextBytes = 64 * 1024;
constexpr size_t kMaxCodeOperations = 64;
constexpr size_t kMaxCodeLines = 40;      // lines of one operation
constexpr size_t kMaxCodeLineBytes = 96;  // bytes of one line, UTF-8

struct CodeOperation {
  std::string name;                // "sencilla-insertar"
  std::vector<std::string> lines;  // lines[0] is line 1
};

struct CodeText {
  std::vector<CodeOperation> operations;
  // The operation called `name`, or nullptr.
  const CodeOperation* find(std::string_view name) const;
};

// Reads a table: "== NAME" starts an operation, "NUMBER|TEXT" is its next line (numbered
// from 1 without a gap), a line starting with # and an empty line are skipped. Throws
// std::runtime_error naming the line for anything else or beyond the bounds.
CodeText read_code_text(std::string_view text);

// The program's own table in `language` ("es", else English).
const CodeText& program_code(std::string_view language);

}  // namespace host
