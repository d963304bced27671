// The session's picture with the code panel at its right, for --gif with --code: the
// program's Code events, lit on the harness's virtual clock (host::CodePanel), drawn beside
// the screen. The frame is 640 pixels plus the panel's width wide, and as tall as the
// taller of the two (black under the screen).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/code_panel.h"
#include "host/code_panel_picture.h"
#include "host/code_text.h"
#include "hosts/headless/headless_host.h"

namespace headless {

class PictureWithCode {
 public:
  explicit PictureWithCode(const host::CodeText& table);
  int width() const;
  int height() const;
  // Takes the events the host logged since the last call; whether the panel looks
  // different at `us` from when it was last composed.
  bool changed(const std::vector<LoggedEvent>& events, uint64_t us);
  // The screen's 640 x 480 picture and the panel, into `frame`.
  void compose(const std::vector<uint32_t>& screen, std::vector<uint32_t>& frame);

 private:
  const host::CodeText& table_;
  host::PanelSize panel_;
  host::CodePanel model_;
  size_t events_seen_ = 0;
  const host::events::Code* lit_ = nullptr;
  std::optional<host::events::Code> drawn_;
  bool composed_ = false;
};

}  // namespace headless
