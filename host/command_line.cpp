#include "host/command_line.h"

#include <getopt.h>

#include "host/words.h"

namespace host {

namespace {

// getopt_long answers a long option with its index in the table plus this, above any
// character of a short option.
constexpr int kLongBase = 256;

std::string quoted(std::string_view text) {
  std::string q(1, '\'');
  q.append(text).push_back('\'');
  return q;
}

// Why getopt_long refused an option: `answer` is its '?' or ':', `arg` the argument it was
// reading, `which` its optopt (0 for a long name it could not match).
std::string refusal(int answer, std::string_view arg, int which,
                    std::span<const KnownOption> known) {
  std::string name = which >= kLongBase ? "--" : "-";
  if (which >= kLongBase)
    name += known[which - kLongBase].name;
  else
    name += static_cast<char>(which);
  const std::string option(in_run_language("la opción ", "option "));
  if (answer == ':')
    return option + quoted(name) +
           std::string(in_run_language(" necesita un valor", " needs a value"));
  if (which >= kLongBase)
    return option + quoted(name) +
           std::string(in_run_language(" no lleva valor", " takes no value"));
  const std::string unknown(in_run_language("opción desconocida ", "unknown option "));
  if (which != 0) return unknown + quoted(name);
  const std::string_view given = arg.substr(2, arg.find('=') - 2);
  std::string candidates;
  for (const KnownOption& s : known)
    if (std::string_view(s.name).starts_with(given))
      candidates += (candidates.empty() ? "--" : ", --") + std::string(s.name);
  if (candidates.find(',') != std::string::npos)
    return option + quoted("--" + std::string(given)) +
           std::string(in_run_language(" es ambigua (", " is ambiguous (")) + candidates + ")";
  return unknown + quoted("--" + std::string(given));
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv,
                               std::span<const KnownOption> known) {
  // getopt_long takes the pointers as its own to reorder; it gets a copy of them.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
  args.push_back(nullptr);
  // '+': options end at the first operand (nothing is reordered, whatever the environment
  // says); ':': a missing value is told apart from an unknown option.
  std::string short_options = "+:";
  std::vector<option> long_options;
  for (size_t i = 0; i < known.size(); ++i) {
    const int has_arg = known[i].takes_value ? required_argument : no_argument;
    long_options.push_back({known[i].name, has_arg, nullptr, kLongBase + static_cast<int>(i)});
    if (known[i].short_name) {
      short_options += known[i].short_name;
      if (known[i].takes_value) short_options += ':';
    }
  }
  long_options.push_back({nullptr, 0, nullptr, 0});

  CommandLine line;
  opterr = 0;  // the messages are ours, worded the same in both programs
  optind = 0;  // the C library keeps its place between calls: start afresh every time
  for (;;) {
    const int c =
        getopt_long(argc, args.data(), short_options.c_str(), long_options.data(), nullptr);
    if (c == -1) break;
    if (c == '?' || c == ':') {
      line.error = refusal(c, args[optind - 1], optopt, known);
      return line;
    }
    const KnownOption* option = nullptr;
    if (c >= kLongBase) {
      option = &known[c - kLongBase];
    } else {
      for (const KnownOption& s : known)
        if (s.short_name == c) option = &s;
    }
    line.options.push_back({option, option->takes_value && optarg ? optarg : ""});
  }
  if (optind < argc)
    line.error = std::string(in_run_language("sobra el argumento ", "extra operand ")) +
                 quoted(args[optind]);
  return line;
}

std::string version_text(std::string_view program) {
  return std::string(program) + " " + TRIVANTA_VERSION + "\n" +
         "Copyright (C) 2026 The Trivanta developers\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace host
