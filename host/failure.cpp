/*
 * Words a refused command line, and turns a Failure that reaches main_of into a message and an
 * exit code.
 */
#include "host/failure.h"

#include <cstdio>

#include "host/command_line.h"
#include "host/words.h"

namespace host {

Failure bad_command_line(std::string_view program, std::string_view why) {
  return Failure(kBadCommandLine, std::string(why) + "\n" +
                                      std::string(in_run_language("Pruebe '", "Try '")) +
                                      std::string(program) + " --help'.");
}

int main_of(std::string_view program, const std::function<int()>& body) {
  try {
    return body();
  } catch (const Failure& failure) {
    // A string_view need not end in a zero byte, so the precision bounds what is printed.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 failure.what());
    return failure.exit_code();
  }
}

}  // namespace host
