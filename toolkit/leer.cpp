/*
 * Reads one line of text in graphics mode, a key at a time. leer draws its box with
 * cuadro_lectura, then blinks a cursor until a key waits, folds it to upper case, and stores and
 * draws it, moves the place n, or leaves. The left and right arrows change only n and cad; the
 * cells on the screen stay as drawn.
 */
#include "toolkit/leer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "services/conio.h"
#include "services/graphics.h"

namespace {
constexpr int kBuffer = 120;
constexpr int kEnter = 13, kEsc = 27, kBackspace = 8;
constexpr int kLeft = 75, kRight = 77, kUp = 72, kDown = 80;
constexpr unsigned char kEnieSmall = 164, kEnie = 165, kFullBlock = 219;
const char kBlock[] = {static_cast<char>(kFullBlock), '\0'};
// The block that clears a cell is drawn one row below the characters' origin (y - 2): its
// top row would otherwise paint over the box's black top shadow, and it still covers every
// row the characters reach.
constexpr int kClearDrop = 1;

void beep(unsigned hz) {
  sound(hz);
  delay(100);
  nosound();
}

bool accepted(int c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == kEnie || c == ' ' ||
         (c >= 44 && c <= 46);
}
}  // namespace

void cuadro_lectura(int x, int y, int x_fin, int y_fin) {
  setcolor(DARKGRAY);
  line(x, y, x_fin, y);
  line(x, y, x, y_fin);
  setcolor(WHITE);
  line(x + 1, y_fin, x_fin, y_fin);
  line(x_fin, y + 1, x_fin, y_fin);
  setfillstyle(SOLID_FILL, WHITE);
  bar(x + 2, y + 2, x_fin - 2, y_fin - 2);
  setcolor(BLACK);
  line(x + 1, y + 1, x_fin - 1, y + 1);
  line(x + 1, y + 1, x + 1, y_fin - 1);
}

const char* leer(int x, int y, int limite, int pass, int* val, const char* texto) {
  static char cad[kBuffer];
  // At most 118, because the right arrow can take n one past limite, to 119, the last byte of cad.
  limite = std::clamp(limite, 1, kBuffer - 2);
  std::memset(cad, 0, sizeof cad);
  cuadro_lectura(x - 3, y - 3, x + 10 * limite + 3, y + 15);
  // texto has to lie outside cad, which was just emptied. It is copied but not drawn, and n starts
  // at 0, so typing replaces it from its first character.
  std::strncpy(cad, texto ? texto : "", kBuffer - 1);
  int n = 0;
  int tec = 0, tecl = 0;
  settextstyle(SMALL_FONT, HORIZ_DIR, 4);
  auto columna = [&] { return x + 9 * n; };

  while (tec != kEnter) {
    // A waiting key is noticed only after the white stroke, so the cursor is wiped before the key
    // is handled.
    while (!kbhit()) {
      delay(200);
      setcolor(BLACK);
      line(columna() - 1, y, columna() - 1, y + 10);
      delay(200);
      setcolor(WHITE);
      line(columna() - 1, y, columna() - 1, y + 10);
    }
    tec = getch();
    // An arrow arrives as 0 and then a code, kept apart in tecl because 75 is also the letter K.
    tecl = tec == 0 ? getch() : 0;
    tec = tec == kEnieSmall ? kEnie : std::toupper(tec);

    if (tec != 0 && accepted(tec)) {
      // With limite 3, a fourth accepted key is dropped and ends the field.
      if (n + 1 > limite) {
        beep(400);
        break;
      }
      cad[n] = static_cast<char>(tec);
      char num[2] = {static_cast<char>(pass && tec != ' ' ? 'X' : tec), 0};
      setcolor(WHITE);
      outtextxy(columna(), y - kClearDrop, kBlock);
      setcolor(BLACK);
      outtextxy(columna(), y - 2, num);
      ++n;
    } else if (tec == kBackspace && n >= 1) {
      --n;
      setcolor(WHITE);
      outtextxy(columna(), y - kClearDrop, kBlock);
      // A terminator here would cut off any text that follows the place.
      cad[n] = ' ';
    } else if (tec == kEsc) {
      std::strcpy(cad, "#escape");
      return cad;
    } else {
      if (tec == 0) {
        if (tecl == kLeft && n > 0 && n <= limite) {
          --n;
          if (cad[n] == '\0') cad[n] = ' ';
        } else if (tecl == kRight && n <= limite) {
          // The place stepped over becomes a blank too, or the text would end there and
          // whatever is typed after it would be lost.
          if (cad[n] == '\0') cad[n] = ' ';
          ++n;
          if (cad[n] == '\0') cad[n] = ' ';
        } else if (tecl == kDown) {
          *val = -1;
          cad[limite] = '\0';
          return cad;
        } else if (tecl == kUp) {
          *val = 1;
          cad[limite] = '\0';
          return cad;
        }
      }
      beep(300);
    }
  }
  *val = -1;
  // texto may be longer than the field: ABCDE with limite 3 answers ABC.
  cad[limite] = '\0';
  return cad;
}
