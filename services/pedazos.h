// Screen helpers: saving a screen rectangle to a screen-piece file and painting it back,
// the three blue line fans, and two bevelled drawing aids.
//
// The pixels of a piece are kept in memory and painted back from there; the piece file is
// written beside them. It is created only as a new file (never through a link, never over
// a file that was there before), mode 0600, and deleted only while its name still refers
// to the very file this run made. When no file can be made the screen is put back all
// the same.
#pragma once

#include <string>

void salvapedazo(int left, int top, int right, int bottom, const char* file);
void restaurapedazo(int left, int top, int right, int bottom, const char* file);
void azulillo(int o);
void linea(int x1, int y1, int x2, int y2, int bevel);
void caja(int x, int y, int xf, int yf, int col);

// Forgets a piece after its restore and deletes its file, if that is still this run's own.
void discard_piece(const char* file);
// Deletes every piece file this run created and still has (used when the program stops).
void discard_all_pieces();

// The screen under a box while the box is open: saved when made, painted back and let go
// by restore(). A piece never painted back (the program stopped from outside) is let go
// when it goes out of scope, so its file never stays.
class ScreenPiece {
 public:
  ScreenPiece(int left, int top, int right, int bottom, std::string file);
  ~ScreenPiece();
  ScreenPiece(const ScreenPiece&) = delete;
  ScreenPiece& operator=(const ScreenPiece&) = delete;
  void restore();

 private:
  int left_, top_, right_, bottom_;
  std::string file_;
  bool held_ = true;
};
