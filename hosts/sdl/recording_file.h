// The window's --record FILE, written as the session goes and never making the window
// wait: the movie's lines are kept and written out at the host's turns, at least once a
// second on the window's clock, and at once when asked (a lesson taken over). A crash
// loses at most the last second. A FIFO that nobody reads yet is opened once a reader
// comes (tried once a second), its lines kept until then; a slow reader takes what it can,
// the rest follows at later turns. Plain POSIX, no SDL: tested on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/lesson/writer.h"

namespace sdl {

class RecordingFile : public host::MovieSink {
 public:
  static constexpr uint64_t kWriteEveryUs = 1000000;
  // Lines kept for a reader that has not come stop there: a lesson is never larger.
  static constexpr size_t kMostKept = 64u << 20;

  // Opens `path`, created or emptied, without blocking (a FIFO without a reader waits for
  // one); throws host::Failure (exit code 1) when it cannot. Messages start with `program`.
  RecordingFile(std::string program, std::string path);
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  void take(std::string_view lines) override;
  // A turn of the host at `now_us` on its clock: what is kept is written when a second has
  // passed since the last write.
  void at_turn(uint64_t now_us);
  // What is kept, written as far as it goes now.
  void write_now();
  // A fresh recording (a lesson sought back plays again from its start): the file emptied.
  // What a FIFO passed on cannot be taken back: the recording stops there, said so.
  void start_over();
  // The session is over: what is kept is written, a slow reader given up to two seconds.
  // False when the recording is not whole (said on stderr, once).
  bool finish();

 private:
  bool open_for_reader();
  void fail(const std::string& why);
  void say(const std::string& what) const;

  std::string program_, path_;
  int fd_ = -1;
  std::string kept_;
  uint64_t last_write_us_ = 0;
  bool passed_on_ = false;  // bytes have gone out to a FIFO or pipe (no taking them back)
  bool seekable_ = false;
  bool failed_ = false;  // stopped, and said why
};

}  // namespace sdl
