#include "hosts/headless/session_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "host/failure.h"
#include "host/frame.h"
#include "host/stop_signals.h"
#include "host/words.h"
#include "hosts/headless/open_output.h"
#include "hosts/headless/wav_writer.h"

namespace headless {

namespace {
constexpr uint64_t kMs = 1000;

// Whether shots and dumps can be made in `dir`; "" when they can, else why not.
std::string folder_unwritable(const std::string& dir) {
  struct stat st = {};
  if (::stat(dir.c_str(), &st) != 0) return host::why_failed(errno);
  if (!S_ISDIR(st.st_mode)) return host::not_a_directory();
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return host::why_failed(errno);
  return "";
}

void say(const std::string& what) { std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str()); }
}  // namespace

SessionOutputs::~SessionOutputs() {
  gif_.reset();
  if (log_) std::fclose(log_);
}

void SessionOutputs::open_files() {
  auto cannot_write = [](const std::string& path, const std::string& why) {
    return host::Failure(2, host::cannot_write(path) + ": " + why);
  };
  if (options_.out) {
    const std::string why = folder_unwritable(*options_.out);
    if (!why.empty()) throw host::Failure(2, host::cannot_write_into(*options_.out) + ": " + why);
  }
  const std::pair<const std::optional<std::string>&, OutputFile&> files[] = {
      {options_.record, record_}, {options_.gif, gif_file_}, {options_.wav, wav_}};
  for (const auto& [path, file] : files)
    if (path) file.open(*path);
  if (options_.gif) {
    if (options_.code) with_code_.emplace(host::program_code(options_.language_or_spanish()));
    gif_ = std::make_unique<GifWriter>();
    gif_->open(::dup(::fileno(gif_file_.stream())), static_cast<int>(options_.scale.value_or(1)),
               *options_.gif, with_code_ ? with_code_->width() : host::kFrameWidth,
               with_code_ ? with_code_->height() : host::kFrameHeight);
  }
  // The log last: it is emptied at once, and written as the run goes.
  if (options_.log) {
    const int fd = open_output(*options_.log, O_CREAT | O_TRUNC);
    if (fd < 0 || !(log_ = ::fdopen(fd, "w"))) {
      const int error = errno;
      if (fd >= 0) ::close(fd);
      throw cannot_write(*options_.log, host::why_failed(error));
    }
  }
}

void SessionOutputs::open(HeadlessHost& host, pc::Tape* playing) {
  playing_ = playing;
  try {
    open_files();
  } catch (const host::Failure&) {
    discard_all();
    throw;
  }
  if (log_) host.set_log(log_);
  if (options_.record) {
    recorder_.emplace(playing);
    host.set_recorder(&*recorder_);
  }
  if (gif_) {
    const uint64_t period = 1000 * kMs / static_cast<uint64_t>(options_.fps.value_or(10));
    const uint64_t from = static_cast<uint64_t>(options_.from_ms.value_or(0)) * kMs;
    const uint64_t to = options_.to_ms ? static_cast<uint64_t>(*options_.to_ms) * kMs : UINT64_MAX;
    host.set_sampler(period, [this, &host, from, to](pc::Machine& machine, uint64_t us) {
      if (!gif_) return;
      // The code panel hears every line, also those before --from.
      const bool panel_changed = with_code_ && with_code_->changed(host.events(), us);
      if (us < from || us >= to) return;  // the frames of [from, to)
      // Only when what a person sees has changed is there a picture to compose and
      // compare; otherwise the frame shown goes on.
      const bool screen_changed = pacer_.due(machine, us);
      if (!screen_changed && !panel_changed) return;
      if (screen_changed || frame_.empty()) host::compose_frame(machine, frame_);
      if (!with_code_) return gif_->frame(us - from, frame_);
      with_code_->compose(frame_, coded_frame_);
      gif_->frame(us - from, coded_frame_);
    });
  }
  if (options_.log || gif_ || wav_.is_open())
    host.set_output_check([this](uint64_t now_us) { return check(now_us); });
}

std::string SessionOutputs::check(uint64_t now_us) {
  if (log_ && std::ferror(log_) && !log_failed_) {
    log_failed_ = true;
    return host::cannot_write(*options_.log);
  }
  if (gif_ && !gif_->ok()) {
    gif_.reset();
    gif_file_.discard();
    return host::cannot_write(*options_.gif);
  }
  // Stopped where the sound stops fitting, rather than after hours more of a session
  // whose WAV cannot be made.
  if (wav_.is_open() && now_us >= wav_limit_us()) {
    wav_.discard();
    return host::cannot_write(*options_.wav) + ": " + wav_too_long(now_us);
  }
  return "";
}

void SessionOutputs::discard_all() {
  gif_.reset();
  for (OutputFile* file : {&record_, &gif_file_, &wav_}) file->discard();
  if (log_) std::fclose(log_);
  log_ = nullptr;
}

bool SessionOutputs::finish(const HeadlessHost& host) {
  const uint64_t end = host.now_us();
  bool ok = true;
  auto failed = [&](OutputFile& file, const std::string& why) {
    file.discard();
    if (host::stop_signal()) return;  // not a failure: the run was stopped
    say(host::cannot_write(file.path()) + (why.empty() ? "" : ": " + why));
    ok = false;
  };
  if (record_.is_open()) {
    // To the program's end (or the harness's stop): a replay ends where this run did.
    const std::string text = recorder_->text(end);
    if (host::stop_signal()) {
      record_.discard();
    } else {
      std::fwrite(text.data(), 1, text.size(), record_.stream());
      if (!record_.close()) failed(record_, "");
    }
  }
  if (gif_) {
    const uint64_t from = static_cast<uint64_t>(options_.from_ms.value_or(0)) * kMs;
    uint64_t to = options_.to_ms ? static_cast<uint64_t>(*options_.to_ms) * kMs : end;
    to = std::max(from, std::min(to, end));
    const bool written = !host::stop_signal() && gif_->finish(to - from);
    gif_.reset();
    if (!written || !gif_file_.close()) failed(gif_file_, "");  // named only when whole
  }
  if (wav_.is_open()) {
    std::string why;
    try {
      if (!host::stop_signal()) write_wav(wav_.stream(), host.events(), end);
    } catch (const host::Failure& failure) {
      why = failure.what();
    }
    if (!why.empty() || host::stop_signal() || !wav_.close()) failed(wav_, why);
  }
  if (log_) {
    if ((std::fflush(log_) != 0 || std::ferror(log_)) && !log_failed_) {
      say(host::cannot_write(*options_.log));
      log_failed_ = true;
    }
    ok = ok && !log_failed_;
  }
  return ok;
}

}  // namespace headless
