// Numbers for the few recipes a picture's output pixels are made from (which indices they
// mix, with which weights): the same number for the same recipe, up to 65534 of them, in
// an open-addressed table of twice that.
#pragma once

#include <cstdint>
#include <vector>

namespace sdl {

class RecipeNumbers {
 public:
  static constexpr uint16_t kFull = 0xFFFF;  // no number left: clear() and start again

  RecipeNumbers() : slots_(kSlots, Slot{kEmpty, 0}) {}

  // The recipe's number, given anew when it has none.
  uint16_t number_of(uint32_t recipe) {
    size_t at = (recipe * 2654435761u) >> (32 - kSlotBits);
    for (;; at = (at + 1) & (kSlots - 1)) {
      Slot& s = slots_[at];
      if (s.recipe == recipe) return s.number;
      if (s.recipe != kEmpty) continue;
      if (recipes_.size() == kFull) return kFull;
      s = {recipe, static_cast<uint16_t>(recipes_.size())};
      recipes_.push_back(recipe);
      return s.number;
    }
  }
  // The recipes by number.
  const std::vector<uint32_t>& recipes() const { return recipes_; }
  void clear() {
    if (recipes_.empty()) return;
    slots_.assign(kSlots, Slot{kEmpty, 0});
    recipes_.clear();
  }

 private:
  static constexpr int kSlotBits = 17;
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  static constexpr uint32_t kEmpty = 0xFFFFFFFF;  // no recipe has every bit set
  struct Slot {
    uint32_t recipe;
    uint16_t number;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> recipes_;
};

}  // namespace sdl
