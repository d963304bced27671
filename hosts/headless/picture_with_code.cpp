/*
 * Joins the screen and the code panel into one frame and tells when a new frame is needed.
 * changed() feeds new Code events to the model and picks the lit one; compose() draws that choice
 * and remembers it for the next comparison, so changed() has to run first for each moment.
 */
#include "hosts/headless/picture_with_code.h"

#include <algorithm>
#include <variant>

#include "host/frame.h"

namespace headless {

// The table is kept by reference and must outlive this object.
PictureWithCode::PictureWithCode(const host::CodeText& table)
    : table_(table), panel_(host::code_panel_size(table)) {}

int PictureWithCode::width() const { return host::kFrameWidth + panel_.width; }

int PictureWithCode::height() const { return std::max(host::kFrameHeight, panel_.height); }

bool PictureWithCode::changed(const std::vector<LoggedEvent>& events, uint64_t us) {
  // The index persists between calls, so pass the same growing log each time.
  for (; events_seen_ < events.size(); ++events_seen_)
    if (const auto* code = std::get_if<host::events::Code>(&events[events_seen_].event))
      model_.told(*code, events[events_seen_].us);
  lit_ = model_.lit(us);
  if (!composed_) return true;
  return lit_ ? !drawn_ || !(*drawn_ == *lit_) : drawn_.has_value();
}

void PictureWithCode::compose(const std::vector<uint32_t>& screen, std::vector<uint32_t>& frame) {
  const int stride = width();
  frame.assign(static_cast<size_t>(stride) * height(), 0);
  for (int y = 0; y < host::kFrameHeight; ++y)
    std::copy_n(screen.begin() + static_cast<ptrdiff_t>(y) * host::kFrameWidth, host::kFrameWidth,
                frame.begin() + static_cast<ptrdiff_t>(y) * stride);
  host::draw_code_panel(table_, lit_, panel_, frame, stride, host::kFrameWidth, 0);
  if (lit_)
    drawn_ = *lit_;
  else
    drawn_.reset();
  composed_ = true;
}

}  // namespace headless
