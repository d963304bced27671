// A lesson's file as anyone may write it, read and checked as every host reads it: a
// refusal is one short line without a control byte; a lesson taken keeps every bound (its
// times in order and within 12 hours, its read counts within a session's, its pictures under
// plain names), and plays read for read through the program on a headless machine until
// it ends or leaves the program's path.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/enlaces.h"
#include "app/fresh_start.h"
#include "fuzz_machine.h"
#include "host/lesson/lesson_file.h"
#include "host/lesson/limits.h"
#include "host/lesson/movie.h"
#include "host/run_program.h"

namespace {

// Lessons longer than this are checked but not played, so that one input takes at most
// a few tens of milliseconds (a read costs about 30 ns); the seeds are far shorter.
constexpr uint64_t kMostReadsPlayed = 2000000;

void check_refusal(const std::string& why) {
  // In the run's language, Spanish: "línea N: ..." or the bound on the size.
  if (!(why.starts_with("línea ") || why.starts_with("de más de"))) __builtin_trap();
  if (why.size() > 300) __builtin_trap();  // its words and at most 40 bytes quoted
  for (const char c : why)
    if ((c >= 0 && c < 0x20) || c == 0x7f) __builtin_trap();
}

// The bounds every line of a lesson taken keeps; its last read's number.
uint64_t check_movie(const host::Movie& movie) {
  uint64_t ms = 0, at = 0;
  bool ended = false;
  for (const host::MovieLine& line : movie.lines) {
    if (line.ms < ms || line.ms > host::kLongestLessonMs) __builtin_trap();
    if (line.at < at || line.at > host::most_reads_by(line.ms)) __builtin_trap();
    if (ended && line.kind != host::MovieLine::Kind::output) __builtin_trap();
    if (line.kind == host::MovieLine::Kind::output && !host::is_plain_file_name(line.file))
      __builtin_trap();
    ended = ended || line.kind == host::MovieLine::Kind::end;
    ms = line.ms;
    at = line.at;
  }
  if (ended != movie.ended) __builtin_trap();
  return at;
}

void play(host::Movie movie) {
  FuzzMachine& bound = fuzz_machine();
  headless::HeadlessHost host;
  host::MoviePlayer player(std::move(movie));
  host.set_playing();
  pc::Machine machine(host);
  machine.disk.data_dir = RUN_DIR;
  machine.disk.work_dir = bound.dir;
  player.clock = [&](uint64_t us) { host.advance_to(machine, us); };
  // The pictures' names were checked above; writing them would only fill the disk.
  player.output = [](const host::MovieLine&) {};
  machine.set_tape(&player);
  pc::bind(&machine);
  start_program_afresh();
  host::run_program(machine, enlaces_main);
  pc::bind(&bound.machine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::LessonCheck check =
      host::check_lesson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!check.movie) {
    check_refusal(check.refusal);
    return 0;
  }
  if (check_movie(*check.movie) <= kMostReadsPlayed) play(std::move(*check.movie));
  return 0;
}
