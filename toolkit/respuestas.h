// The answers of the toolkit's event loop (`menu`), of the handlers it calls and of the
// lists and boxes built on it. An answer is a short text of which the first letter counts;
// a clicked entry of a drop-down or popup list answers its own text instead.
#pragma once

// Nothing to act on: the caller polls again. A message box closed with Enter.
inline constexpr char kNada[] = "n";
// Yes, done: a key waits (not taken), a box's first button, a box closed with another key.
inline constexpr char kSi[] = "s";
// In popup mode, a press beside every widget: the list closes with nothing picked.
inline constexpr char kFuera[] = "i";
// A question box's second button.
inline constexpr char kCancelar[] = "c";
// An error box's second button, "Detalles".
inline constexpr char kDetalles[] = "d";
