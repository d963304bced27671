// 32 x 32 icon files and letter banners. An icon file holds one record of 1024 16-bit
// little-endian cells, row by row; 17 is transparent. A letter file holds 39 such records:
// A-Z, Ñ, ".", "-", "+", 1-9.
#pragma once

#include <cstdint>

struct reg {
  int16_t matriz[32][32];
};

constexpr int kIconSize = 32;
constexpr int kIconBytes = 2048;
constexpr int kLetterRecords = 39;
constexpr int16_t kTransparent = 17;
constexpr int kGlyphAdvance = 25;
constexpr int kSpaceAdvance = 32;

int despliega_icono(int x, int y, const char* nombre);
// How many rows from its top the icon `nombre` changes when drawn: down to its last row
// with a cell that is not transparent (a short file's missing cells are drawn black); 0
// when there is no such file.
int filas_de_icono(const char* nombre);
int decir(int x, int y, const char* texto, const char* nombre);

// Record number (from 1) of a character's glyph in a letter file, or 0 when it has none.
int glyph_record(unsigned char c);
