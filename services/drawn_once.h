// Drawing that comes out the same picture every time, kept after its first run and copied
// back after that: the list area's backdrop is repainted before every change of a list.
#pragma once

// Runs `draw` the first time in the machine's run and keeps the rectangle left..right,
// top..bottom (clipped to the screen) as it leaves it; later calls copy that picture back
// instead. Only for drawing that paints every pixel of the rectangle the same way whatever
// was there, draws nothing outside it and reads nothing that changes; the drawing settings
// it leaves are the caller's to set again.
void drawn_once(int left, int top, int right, int bottom, void (*draw)());
