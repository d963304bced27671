#include "host/lesson/recorder.h"

#include <algorithm>
#include <string_view>

#include "host/keys.h"

namespace host {

namespace {
const char* button_name(pc::MouseButton b) {
  switch (b) {
    case pc::MouseButton::right:
      return "right";
    case pc::MouseButton::middle:
      return "middle";
    default:
      return "left";
  }
}

// The script's word for a keystroke: a named key, a printable character, or its code.
std::string key_word(pc::Keystroke stroke) {
  if (std::optional<std::string_view> name = script_name_of(stroke)) return std::string(*name);
  if (stroke.character > ' ' && stroke.character < 127) return std::string(1, stroke.character);
  if (stroke.character == 0) return "0:" + std::to_string(stroke.scan);  // an extended key
  const std::string code = std::to_string(stroke.character);
  return code.size() < 2 ? "0" + code : code;  // one digit alone would be a character
}
}  // namespace

void Recorder::wait_until(uint64_t ms) {
  // A script's wait is at most a day.
  constexpr uint64_t kLongestWaitMs = 86400000;
  while (ms > written_ms_) {
    const uint64_t wait = std::min(ms - written_ms_, kLongestWaitMs);
    lines_ += "wait " + std::to_string(wait) + "\n";
    written_ms_ += wait;
  }
}

void Recorder::write(uint64_t us, const std::string& command) {
  wait_until(us / 1000);
  lines_ += command + "\n";
}

void Recorder::write_pending_move() {
  if (!pending_) return;
  if (pending_->x != last_x_ || pending_->y != last_y_)
    write(pending_->us, "move " + std::to_string(pending_->x) + " " + std::to_string(pending_->y));
  last_x_ = pending_->x;
  last_y_ = pending_->y;
  pending_.reset();
}

void Recorder::move(uint64_t us, int x, int y) {
  pending_ = Move{us, x, y};
  if (buttons_down_ > 0) write_pending_move();  // a drag: every position
}

void Recorder::button(uint64_t us, pc::MouseButton b, bool down) {
  write_pending_move();
  buttons_down_ = std::max(0, buttons_down_ + (down ? 1 : -1));
  write(us, std::string(down ? "down " : "up ") + button_name(b));
}

void Recorder::key(uint64_t us, pc::Keystroke stroke) {
  write_pending_move();
  write(us, "key " + key_word(stroke));
}

void Recorder::screen_changed(uint64_t us) {
  if (pending_ && pending_->us <= us) write_pending_move();
}

std::string Recorder::script(uint64_t end_us) const {
  Recorder ended = *this;  // the pointer's last position, and the wait to the end
  ended.write_pending_move();
  ended.wait_until(end_us / 1000);
  return "# Recorded by Trivanta: a session to play again with trivanta-headless.\n" + ended.lines_;
}

}  // namespace host
