// A host for a lesson's playback in unit tests: its clock moves only in its turns; it
// counts the frames shown and the turns, and keeps what it was told when the lesson held.
#pragma once

#include <functional>
#include <string>

#include "host/lesson/playback.h"
#include "pc/machine.h"

class LessonTestHost : public host::LessonPlayback::Hooks {
 public:
  double wall_ms() const override { return wall; }
  void show_frame(pc::Machine&) override { ++frames; }
  void turn(pc::Machine&, int ms) override {
    wall += ms;
    ++turns;
    if (on_turn) on_turn();
  }
  void held(const std::string& error) override { held_error = error; }

  double wall = 0;
  int frames = 0, turns = 0;
  std::string held_error = "(not told)";
  std::function<void()> on_turn;
};
