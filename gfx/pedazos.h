// Screen helpers: saving a screen rectangle to a screen-piece file and painting it back,
// the three blue line fans, and two bevelled drawing aids.
//
// Piece files are created only by this run and only as new files (never through a link,
// never over a file that was there before), mode 0600. When a file cannot be made or
// written, the rectangle is kept in memory under its name instead, so that the screen is
// still put back.
#pragma once

void salvapedazo(int left, int top, int right, int bottom, const char* file);
void restaurapedazo(int left, int top, int right, int bottom, const char* file);
void azulillo(int o);
void linea(int x1, int y1, int x2, int y2, int bevel);
void caja(int x, int y, int xf, int yf, int col);

// Deletes a piece file after its restore, if this run created it; forgets a kept copy.
void discard_piece(const char* file);
// Deletes every piece file this run created and still has (used when the program stops).
void discard_all_pieces();
