// Build-time generator: turns the program's text tables (UTF-8, one file per language) into
// C++ tables of code page 437 strings, the bytes the program draws and prints.
//
// usage: textgen OUT.h OUT.cpp LANG=TABLE.txt [LANG=TABLE.txt ...]
//
// A table holds one entry per text: a name, blanks, and the text in double quotes; lines
// that start with a blank and a quoted string continue the entry above. Inside the quotes
// \n is a line break, \" a quote and \\ a backslash. `#` starts a comment line. The first
// table names the texts; every other one must give the same names, in any order. A
// character that code page 437 lacks, a name given twice or missing stops the build with
// the file and line.
#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string name;
  std::string text;  // code page 437
  int line = 0;
};

struct Table {
  std::string language;
  std::string path;
  std::vector<Entry> entries;
};

class Failure : public std::runtime_error {
 public:
  Failure(const std::string& path, int line, const std::string& what)
      : std::runtime_error(path + ":" + std::to_string(line) + ": " + what) {}
};

// UTF-8 to code page 437, asked of the C library's converter.
std::string to_cp437(const std::string& utf8, const std::string& path, int line) {
  iconv_t cd = iconv_open("CP437", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP437");
  std::string out(utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());
  char* to = out.data();
  size_t in_left = utf8.size(), out_left = out.size();
  size_t done = iconv(cd, &in, &in_left, &to, &out_left);
  int error = errno;
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) {
    size_t at = utf8.size() - in_left;
    throw Failure(path, line,
                  error == EILSEQ
                      ? "a character that code page 437 lacks, after \"" + utf8.substr(0, at) + "\""
                      : "the text is not whole UTF-8");
  }
  out.resize(out.size() - out_left);
  return out;
}

// The quoted string at `line[at]`, with its escapes undone.
std::string quoted(const std::string& line, size_t at, const std::string& path, int number) {
  if (at >= line.size() || line[at] != '"') throw Failure(path, number, "a quoted text expected");
  std::string text;
  for (size_t i = at + 1; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      if (line.find_first_not_of(" \t", i + 1) != std::string::npos)
        throw Failure(path, number, "something after the closing quote");
      return text;
    }
    if (c == '\\') {
      if (++i == line.size()) break;
      char e = line[i];
      if (e == 'n') {
        text += '\n';
      } else if (e == '"' || e == '\\') {
        text += e;
      } else {
        throw Failure(path, number, std::string("unknown escape \\") + e);
      }
      continue;
    }
    text += c;
  }
  throw Failure(path, number, "the closing quote is missing");
}

bool is_name(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

Table read_table(const std::string& language, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  Table table{language, path, {}};
  std::vector<std::string> utf8;  // the entries' texts before conversion
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    if (first > 0) {  // a continuation
      if (table.entries.empty()) throw Failure(path, number, "a continuation with no entry");
      utf8.back() += quoted(line, first, path, number);
      continue;
    }
    size_t end = line.find_first_of(" \t");
    std::string name = line.substr(0, end);
    if (!is_name(name)) throw Failure(path, number, "\"" + name + "\" is not a name");
    for (const Entry& e : table.entries)
      if (e.name == name)
        throw Failure(path, number,
                      name + " given twice (first on line " + std::to_string(e.line) + ")");
    size_t text_at = end == std::string::npos ? line.size() : line.find_first_not_of(" \t", end);
    utf8.push_back(
        quoted(line, text_at == std::string::npos ? line.size() : text_at, path, number));
    table.entries.push_back({name, "", number});
  }
  for (size_t i = 0; i < table.entries.size(); ++i)
    table.entries[i].text = to_cp437(utf8[i], path, table.entries[i].line);
  return table;
}

// The same names as the first table, in its order.
void align(const Table& first, Table& other) {
  std::map<std::string, const Entry*> by_name;
  for (const Entry& e : other.entries) by_name[e.name] = &e;
  std::vector<Entry> ordered;
  for (const Entry& e : first.entries) {
    auto it = by_name.find(e.name);
    if (it == by_name.end())
      throw std::runtime_error(other.path + ": " + e.name + " is missing (" + first.path +
                               " gives it)");
    ordered.push_back(*it->second);
    by_name.erase(it);
  }
  if (!by_name.empty()) {
    const Entry& extra = *by_name.begin()->second;
    throw Failure(other.path, extra.line, extra.name + " is not in " + first.path);
  }
  other.entries = ordered;
}

// A C++ string literal of code page 437 bytes: printable ASCII as it is, the rest in octal
// (three digits, so that no following digit is taken into the escape).
std::string literal(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    }
  }
  return out + "\"";
}

std::string header(const std::vector<Table>& tables) {
  std::ostringstream out;
  out << "// Generated by tools/textgen from the text tables in texts/.\n"
      << "#pragma once\n\n"
      << "// Every text the program shows, in code page 437.\n"
      << "struct Textos {\n";
  for (const Entry& e : tables[0].entries) out << "  const char* " << e.name << ";\n";
  out << "};\n\n"
      << "struct Idioma {\n"
      << "  const char* codigo;  // \"es\", \"en\", ...\n"
      << "  const Textos* textos;\n"
      << "};\n\n"
      << "// The languages, the first one the default.\n"
      << "inline constexpr int kIdiomas = " << tables.size() << ";\n"
      << "extern const Idioma kIdioma[kIdiomas];\n";
  return out.str();
}

std::string source(const std::vector<Table>& tables, const std::string& header_name) {
  std::ostringstream out;
  out << "// Generated by tools/textgen from the text tables in texts/.\n"
      << "#include \"generated/" << header_name << "\"\n\n"
      << "namespace {\n";
  for (const Table& t : tables) {
    out << "\n// " << t.path.substr(t.path.find_last_of('/') + 1) << "\nconst Textos k_"
        << t.language << " = {\n";
    for (const Entry& e : t.entries) out << "    ." << e.name << " = " << literal(e.text) << ",\n";
    out << "};\n";
  }
  out << "\n}  // namespace\n\nextern const Idioma kIdioma[kIdiomas] = {\n";
  for (const Table& t : tables) out << "    {\"" << t.language << "\", &k_" << t.language << "},\n";
  out << "};\n";
  return out.str();
}

void write(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: textgen OUT.h OUT.cpp LANG=TABLE.txt [LANG=TABLE.txt ...]\n");
    return 2;
  }
  try {
    std::vector<Table> tables;
    for (int i = 3; i < argc; ++i) {
      std::string arg = argv[i];
      size_t eq = arg.find('=');
      if (eq == std::string::npos || !is_name(arg.substr(0, eq)))
        throw std::runtime_error("not LANG=TABLE: " + arg);
      tables.push_back(read_table(arg.substr(0, eq), arg.substr(eq + 1)));
      if (tables.size() > 1) align(tables[0], tables.back());
    }
    std::string header_path = argv[1];
    write(header_path, header(tables));
    write(argv[2], source(tables, header_path.substr(header_path.find_last_of('/') + 1)));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "textgen: %s\n", e.what());
    return 1;
  }
}
