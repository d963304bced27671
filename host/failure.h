// How host-side code says that a run cannot go on (a command line not understood, a window
// that cannot open, a file that cannot be read or written before the program starts): it
// throws a Failure with the words for the person at the terminal and the exit code, and the
// host's main catches it in one place, main_of, which prints "PROGRAM: WORDS" on stderr.
// Every such failure ends the run where main is, so the words travel up by themselves
// instead of through an out-parameter at every level; the program's end (host::Stop) is
// not a failure and goes its own way.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace host {

class Failure : public std::exception {
 public:
  Failure(int exit_code, std::string words) : exit_code_(exit_code), words_(std::move(words)) {}
  int exit_code() const { return exit_code_; }
  const char* what() const noexcept override { return words_.c_str(); }

 private:
  int exit_code_;
  std::string words_;
};

// A command line not understood: why, then the hint to --help; exit code 2.
Failure bad_command_line(std::string_view program, std::string_view why);

// Runs a host's main; a Failure it throws is printed and its exit code returned.
int main_of(std::string_view program, const std::function<int()>& body);

}  // namespace host
