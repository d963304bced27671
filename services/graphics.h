// The BGI graphics operations the program draws with, over the emulated VGA screen.
// Everything is clipped to the 640 x 480 screen; only the low four bits of a colour reach it.
#pragma once

enum COLORS {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE
};
enum graphics_drivers { DETECT = 0, CGA = 1, EGA = 3, VGA = 9 };
enum graphics_modes { VGAHI = 2 };
enum font_names { DEFAULT_FONT, TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT, GOTHIC_FONT };
enum directions { HORIZ_DIR, VERT_DIR };
enum fill_patterns {
  EMPTY_FILL,
  SOLID_FILL,
  LINE_FILL,
  LTSLASH_FILL,
  SLASH_FILL,
  BKSLASH_FILL,
  LTBKSLASH_FILL,
  HATCH_FILL,
  XHATCH_FILL,
  INTERLEAVE_FILL,
  WIDE_DOT_FILL,
  CLOSE_DOT_FILL,
  USER_FILL
};
enum line_styles { SOLID_LINE, DOTTED_LINE, CENTER_LINE, DASHED_LINE, USERBIT_LINE };
enum graphics_errors { grOk = 0 };

// Linked drivers and fonts: the program registers them; here they are always present.
extern char CGA_driver_far[], EGAVGA_driver_far[], ATT_driver_far[], Herc_driver_far[],
    IBM8514_driver_far[], PC3270_driver_far[];
extern char gothic_font_far[], triplex_font_far[], sansserif_font_far[], small_font_far[];
int registerfarbgidriver(void* driver);
int registerfarbgifont(void* font);

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
void closegraph();
void restorecrtmode();
void cleardevice();

struct textsettingstype {
  int font, direction, charsize, horiz, vert;
};
struct fillsettingstype {
  int pattern, color;
};

void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void settextstyle(int font, int direction, int charsize);
void gettextsettings(textsettingstype* settings);
void getfillsettings(fillsettingstype* settings);

void putpixel(int x, int y, int color);
int getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void fillellipse(int x, int y, int xradius, int yradius);
void fillpoly(int numpoints, const int* polypoints);
void outtextxy(int x, int y, const char* textstring);
// Width in pixels of a text in the current font and size (along its direction).
int textwidth(const char* textstring);
