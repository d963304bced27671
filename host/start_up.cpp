/*
 * Handles what a program prints before its machine starts. Answers to --help and --version go to
 * stdout, while notes and warnings go to stderr behind the program's name. prepare_run comes
 * before warn_of_missing_pictures, which reads the missing files and the data directory from the
 * RunDirectories it returns.
 */
#include "host/start_up.h"

#include <cstdio>

#include "host/command_line.h"
#include "host/words.h"

namespace host {

namespace {

void say(std::string_view program, const std::string& what) {
  // A string_view need not end in a zero byte, so the precision limits how much of the name is
  // read.
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
               what.c_str());
}

}  // namespace

bool answered_help_or_version(std::string_view program, const RunOptions& options,
                              std::string (*help_text)(std::string_view language)) {
  // Help wins when both options are given.
  if (options.help)
    std::fputs(help_text(options.language_or_spanish()).c_str(), stdout);
  else if (options.version)
    std::fputs(version_text(program).c_str(), stdout);
  return options.help || options.version;
}

RunDirectories prepare_run(std::string_view program, const RunOptions& options,
                           const std::vector<std::string>& data_files, const char* argv0) {
  RunDirectories dirs =
      prepare_directories(data_files, options.data.value_or(""), executable_directory(argv0));
  if (options.verbose) say(program, dirs.describe());
  if (!dirs.disk.can_write) say(program, warning(dirs.private_dir->error()));
  return dirs;
}

void warn_of_missing_pictures(std::string_view program, const RunDirectories& dirs) {
  if (dirs.missing.empty()) return;
  std::string names;
  for (const auto& n : dirs.missing) names += (names.empty() ? "" : ", ") + n;
  // An empty data_dir is worded as the current directory, so the message still names a place.
  const std::string where =
      dirs.disk.data_dir.empty()
          ? std::string(in_run_language("el directorio actual", "the current directory"))
          : dirs.disk.data_dir;
  // Spanish puts its verb before the count and English after it, so the first piece is empty in
  // English: "faltan 3 archivos..." against "3 picture and letter files are missing...".
  say(program,
      warning(std::string(in_run_language("faltan ", "")) + std::to_string(dirs.missing.size()) +
              std::string(in_run_language(" archivos de imágenes y letras en ",
                                          " picture and letter files are missing in ")) +
              where + " (" + names +
              std::string(in_run_language(
                  "); inicie el programa con ./run.sh, desde build/run, o con --data DIR",
                  "); start the program with ./run.sh, from build/run, or with --data "
                  "DIR"))));
}

}  // namespace host
