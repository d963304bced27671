// The emulated devices: DAC and ports, retrace timing, mouse driver, keyboard, text screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/fresh_start.h"
#include "app/globales.h"
#include "host/frame.h"
#include "lists/nodo.h"
#include "services/conio.h"
#include "services/graphics.h"
#include "services/paleta.h"
#include "services/raton.h"
#include "test_machine.h"
#include "toolkit/menu.h"
#include "toolkit/popup.h"

namespace {

std::array<int, 3> dac_entry(const pc::Machine& m, int entry) {
  return {m.vga.dac()[entry * 3], m.vga.dac()[entry * 3 + 1], m.vga.dac()[entry * 3 + 2]};
}

TEST(Vga, StandardColoursThroughTheAttributePalette) {
  TestMachine m;
  m.open_graphics();
  struct Case {
    int index;
    std::array<int, 3> rgb;
  };
  const Case cases[] = {{0, {0, 0, 0}},     {1, {0, 0, 42}},   {6, {42, 21, 0}},
                        {7, {42, 42, 42}},  {8, {21, 21, 21}}, {9, {21, 21, 63}},
                        {14, {63, 63, 21}}, {15, {63, 63, 63}}};
  for (const Case& c : cases)
    EXPECT_EQ(dac_entry(m.machine, pc::Vga::attribute(c.index)), c.rgb) << "index " << c.index;
}

TEST(Vga, DataPortFillsRedGreenBlueThenAdvances) {
  TestMachine m;
  m.open_graphics();
  outportb(0x3C8, 10);
  for (int v : {1, 2, 3, 4, 5, 6}) outportb(0x3C9, static_cast<unsigned char>(v));
  EXPECT_EQ(dac_entry(m.machine, 10), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(dac_entry(m.machine, 11), (std::array<int, 3>{4, 5, 6}));
  outportb(0x3C8, 255);
  for (int v : {7, 8, 9, 10}) outportb(0x3C9, static_cast<unsigned char>(v));
  EXPECT_EQ(dac_entry(m.machine, 255), (std::array<int, 3>{7, 8, 9}));
  EXPECT_EQ(m.machine.vga.dac()[0], 10) << "the index wraps to entry 0";
}

TEST(Vga, RetraceWaitCalledDuringRetraceWaitsForTheNextFrame) {
  TestMachine m;
  EsperarRetrace();  // now at the start of a retrace
  uint64_t first = m.host.now_us();
  EXPECT_TRUE(pc::in_retrace(first));
  EsperarRetrace();
  uint64_t second = m.host.now_us();
  EXPECT_NEAR(static_cast<double>(second - first), 1e6 / 60, 150.0);
}

// A host that sleeps past a retrace while the program polls for it must not cost the
// program a frame: the first read after the frame began shows the retrace, once.
TEST(Vga, ARetraceSleptThroughIsSeenOnceByTheNextRead) {
  pc::Vga vga;
  const uint64_t frame = 16667, late = 2500;  // past the 1 ms retrace
  struct Read {
    uint64_t at;
    bool retrace;
    const char* what;
  };
  const Read reads[] = {
      {frame + 100, true, "in the retrace"},
      {frame + 5000, false, "after it"},
      {2 * frame + late, true, "the next one, read too late: shown"},
      {2 * frame + late + 100, false, "and only once"},
      {3 * frame + 200, true, "the next one on time"},
      {9 * frame + late, false, "a read after a long pause that followed a retrace: nothing"},
      {10 * frame + late, true, "a missed one while waiting"},
  };
  for (const Read& r : reads)
    EXPECT_EQ(vga.read_status(r.at) == pc::kRetraceBit, r.retrace) << r.what;
}

// A fade's 128 retrace waits, on a host that sleeps before each read until the status
// would change and wakes late by as much as a third of a frame: 128 frames, not more.
TEST(Vga, SleepingUntilTheStatusChangesCostsNoFrameHoweverLateTheWake) {
  for (uint64_t late : {0, 300, 1500, 5000}) {
    pc::Vga vga;
    uint64_t now = 3 * 16667 + 400;
    auto read = [&] {
      uint64_t change = vga.status_changes_at(now);
      if (change > now) now = change + late;
      return vga.read_status(now) == pc::kRetraceBit;
    };
    const uint64_t first = pc::frame_of(now);  // in a retrace, as after the last wait
    for (int step = 0; step < 128; ++step) {   // as the program's retrace wait polls
      while (read()) {
      }
      while (!read()) {
      }
    }
    EXPECT_EQ(pc::frame_of(now) - first, 128u) << "waking " << late << " us late";
  }
}

TEST(MouseDriver, HideCounterSequence) {
  TestMachine m;
  reset_mouse();
  EXPECT_FALSE(m.machine.mouse.visible()) << "a reset hides the pointer";
  sacar_raton();
  EXPECT_TRUE(m.machine.mouse.visible());
  const struct {
    void (*op)();
    bool visible;
  } steps[] = {{borrar_raton, false}, {borrar_raton, false}, {sacar_raton, false},
               {sacar_raton, true},   {sacar_raton, true},   {sacar_raton, true},
               {borrar_raton, false}};
  int n = 0;
  for (const auto& s : steps) {
    s.op();
    EXPECT_EQ(m.machine.mouse.visible(), s.visible) << "step " << n++;
  }
}

TEST(MouseDriver, StatusWordMapsAsAWhole) {
  TestMachine m;
  struct Case {
    bool left, right, middle;
    int lbutton, rbutton;
  };
  const Case cases[] = {{true, false, false, 1, 0}, {false, true, false, 0, 1},
                        {true, true, false, 1, 1},  {false, false, true, 0, 0},
                        {true, false, true, 0, 0},  {true, true, true, 0, 0},
                        {false, false, false, 0, 0}};
  for (const Case& c : cases) {
    pc::MouseDriver& d = m.machine.mouse;
    d.button_changed(pc::MouseButton::left, c.left);
    d.button_changed(pc::MouseButton::right, c.right);
    d.button_changed(pc::MouseButton::middle, c.middle);
    d.status();  // let go of what earlier cases latched
    int l, r, x, y;
    GET_MOUSE_BUTTON(&l, &r, &x, &y);
    EXPECT_EQ(l, c.lbutton) << c.left << c.right << c.middle;
    EXPECT_EQ(r, c.rbutton) << c.left << c.right << c.middle;
    for (auto b : {pc::MouseButton::left, pc::MouseButton::right, pc::MouseButton::middle})
      d.button_changed(b, false);
  }
}

TEST(MouseDriver, AQuickClickBetweenTwoReadsIsSeenOnce) {
  TestMachine m;
  m.machine.mouse.button_changed(pc::MouseButton::left, true);
  m.machine.mouse.button_changed(pc::MouseButton::left, false);
  int l, r, x, y;
  GET_MOUSE_BUTTON(&l, &r, &x, &y);
  EXPECT_EQ(l, 1);
  GET_MOUSE_BUTTON(&l, &r, &x, &y);
  EXPECT_EQ(l, 0);
}

TEST(MouseDriver, RangesClampAndResetCentres) {
  TestMachine m;
  m.script("move 630 20");
  int l, r, x, y;
  GET_MOUSE_BUTTON(&l, &r, &x, &y);
  HLIMITE(0, 600);
  VLIMITE(96, 350);
  GET_MOUSE_BUTTON(&l, &r, &x, &y);
  EXPECT_EQ(x, 600);
  EXPECT_EQ(y, 96);
  m.script("move -5 1000");
  GET_MOUSE_BUTTON(&l, &r, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 350);
  reset_mouse();
  GET_MOUSE_BUTTON(&l, &r, &x, &y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
  EXPECT_EQ(m.machine.mouse.max_x(), 639);
}

// The program's two pointer shapes, row by row: screen mask, then cursor mask.
TEST(MouseDriver, ArrowAndCrossShapes) {
  const uint16_t arrow[32] = {0x9FFF, 0x8FFF, 0x87FF, 0x83FF, 0x81FF, 0x80FF, 0x807F, 0x803F,
                              0x801F, 0x800F, 0x80FF, 0x887F, 0x987F, 0xFC3F, 0xFC3F, 0xFE3F,
                              0x0000, 0x2000, 0x3000, 0x3800, 0x3C00, 0x3E00, 0x3F00, 0x3F80,
                              0x3FC0, 0x3E00, 0x3600, 0x2300, 0x0300, 0x0180, 0x0180, 0x0000};
  uint16_t cross[32];
  for (int row = 0; row < 16; ++row) {
    cross[row] = row >= 6 && row <= 9 ? 0x0000 : 0xFC3F;
    cross[16 + row] = row == 0 || row == 15 ? 0x0000 : row == 7 || row == 8 ? 0x7FFE : 0x0180;
  }
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(static_cast<uint16_t>(flecha[i]), arrow[i]) << "arrow word " << i;
    EXPECT_EQ(static_cast<uint16_t>(cruz[i]), cross[i]) << "cross word " << i;
  }
}

TEST(MouseDriver, CrossHotSpotMarksTheTopOfItsBar) {
  TestMachine m;
  m.open_graphics();
  SET_GRAPHICS_CURSOR(cruz, 7, 1);
  m.machine.mouse.pointer_moved(100, 100);
  sacar_raton();
  // (100, 100) is column 7, row 1 of the shape: the top of the white vertical bar.
  EXPECT_EQ(host::index_with_cursor(m.machine, 100, 100), 15);
  EXPECT_EQ(host::index_with_cursor(m.machine, 100, 99), 0) << "row 0 is black outline";
  EXPECT_EQ(host::index_with_cursor(m.machine, 93, 106), 0) << "row 7 column 0 is outline";
  m.machine.vga.set_pixel(90, 90, 4);
  EXPECT_EQ(host::index_with_cursor(m.machine, 90, 90), 4) << "outside the shape";
}

TEST(Keyboard, ExtendedKeysComeAsZeroThenScanCode) {
  TestMachine m;
  m.script("key LEFT\nkey a\nkey RIGHT");
  EXPECT_TRUE(kbhit());
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 75);
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 77);
  EXPECT_FALSE(kbhit());
}

TEST(Keyboard, SixteenthKeyIsDropped) {
  TestMachine m;
  for (int i = 0; i < 16; ++i) m.machine.keyboard.push({static_cast<uint8_t>('a' + i), 0});
  std::string got;
  while (m.machine.keyboard.has_key()) got += static_cast<char>(getch());
  EXPECT_EQ(got, "abcdefghijklmno");
}

TEST(Keyboard, GetchWaitsForTheNextScriptedKey) {
  TestMachine m;
  m.script("wait 500\nkey x");
  EXPECT_EQ(getch(), 'x');
  EXPECT_EQ(m.now_ms(), 500u);
}

TEST(TextScreen, WrapsAndScrolls) {
  pc::TextScreen t;
  t.write(std::string(85, 'a'));
  EXPECT_EQ(t.cursor_row(), 1);
  EXPECT_EQ(t.cursor_column(), 5);
  for (int i = 0; i < 30; ++i) t.write("line\n");
  EXPECT_EQ(t.cursor_row(), 24);
  EXPECT_EQ(t.character(0, 23), 'l');
  EXPECT_EQ(t.character(0, 24), ' ');
}

TEST(Clock, TimeOfDayFollowsTheVirtualClock) {
  TestMachine m;
  struct time t;
  gettime(&t);
  EXPECT_EQ(t.ti_hour, 10);
  EXPECT_EQ(t.ti_min, 0);
  delay(61500);
  gettime(&t);
  EXPECT_EQ(t.ti_min, 1);
  EXPECT_EQ(t.ti_sec, 1);
  EXPECT_EQ(t.ti_hund, 50);
  m.script("clock 23:59:59");
  delay(1);
  delay(1000);
  gettime(&t);
  EXPECT_EQ(t.ti_hour, 0) << "the day wraps";
}

// What each read costs on the harness's clock, a thousand of them in a row (so that the
// read numbers a recorded lesson holds are those the harness makes): a mouse read 1 ms, a
// retrace read 0.1 ms, a key check 0.01 ms, a key that was waiting nothing.
TEST(Clock, EachKindOfReadCostsTheHarnessItsOwnTime) {
  struct Case {
    const char* what;
    void (*read)(pc::Machine&);
    uint64_t us;
  };
  const Case cases[] = {
      {"mouse status", [](pc::Machine& m) { m.mouse_status(); }, 1000},
      {"port 3DAh", [](pc::Machine& m) { m.in_port(0x3DA); }, 100},
      {"key check", [](pc::Machine& m) { m.key_waiting(); }, 10},
      {"a waiting key",
       [](pc::Machine& m) {
         m.keyboard.push({'k', 0});
         m.read_key();
       },
       0},
  };
  for (const Case& c : cases) {
    TestMachine m;
    const uint64_t start = m.host.now_us();
    for (int i = 0; i < 1000; ++i) c.read(m.machine);
    EXPECT_EQ(m.host.now_us() - start, 1000 * c.us) << c.what;
  }
}

// What the services keep for a run lives with its machine: a fresh machine starts it
// afresh, whatever the one before it did.
TEST(Machine, AFreshMachineStartsTheServicesAfresh) {
  {
    TestMachine used;
    setcolor(RED);
    setfillstyle(CLOSE_DOT_FILL, GREEN);
    for (int i = 0; i < 10; ++i) random(500);
    estado_de_menu<boton>().ant = 3;
  }
  TestMachine fresh;
  EXPECT_EQ(getcolor(), WHITE);
  fillsettingstype fill;
  getfillsettings(&fill);
  EXPECT_EQ(fill.pattern, SOLID_FILL);
  EXPECT_EQ(random(500), 256) << "the generator's first number again";
  EXPECT_EQ(estado_de_menu<boton>().ant, -1);
}

// The program's own globals are not the machine's: a fresh machine finds them as the run
// before left them, until start_program_afresh starts them as a started program has
// them.
TEST(Machine, TheProgramsGlobalsLiveOnPastAFreshMachineUntilStartedAfresh) {
  ScratchDir dir;
  const int nodes = NODO::vivos;
  auto play = [](int hour) {
    tipo = kPilaCola;
    estilo = 1;
    lista_doble.circle(true);
    lista_doble.insertar("A", 100, 150);
    lista_pila_cola.insertar("B");
    ++conta;
    pc::current().set_time_of_day(hour, 27, 0);
    actualiza_reloj();
  };
  {
    TestMachine used;
    used.open_graphics();
    start_program_afresh();
    play(14);
  }
  TestMachine fresh;
  fresh.open_graphics();
  EXPECT_EQ(tipo, 2);
  EXPECT_NE(lista_doble.cabezera, nullptr);
  start_program_afresh();
  EXPECT_EQ(tipo, 0);
  EXPECT_EQ(estilo, 0);
  EXPECT_EQ(conta, 0);
  EXPECT_EQ(NODO::vivos, nodes) << "the lists' nodes were freed";
  EXPECT_FALSE(lista_doble.circular);
  EXPECT_EQ(lista_pila_cola.cabezera, nullptr);
  play(15);
  EXPECT_STREQ(la_hora, "   3:27 PM") << "the clock shows the new run's minute";
  start_program_afresh();
}

// The generator is the C standard's example, never seeded: every run plays the same tones.
TEST(Random, TheStandardExampleSequence) {
  TestMachine m;
  for (int want : {16838, 5758, 10113, 17515, 31051, 5627}) EXPECT_EQ(rand_next(), want);
  rand_restart();
  for (int want : {256, 87, 154, 267, 473}) EXPECT_EQ(random(500), want);
  // random(n) is rand() * n / 32768, truncated: over a long run, against a generator of
  // the test's own.
  rand_restart();
  uint32_t state = 1;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    int r = static_cast<int>((state / 65536u) % 32768u);
    ASSERT_EQ(random(500), r * 500 / 32768) << "step " << i;
  }
  rand_restart();
}

TEST(Random, StaysInRangeAndRepeatsEveryRun) {
  TestMachine m;
  std::vector<int> first;
  for (int i = 0; i < 2000; ++i) {
    int v = random(500);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 500);
    first.push_back(v);
  }
  rand_restart();
  for (int v : first) ASSERT_EQ(random(500), v);
}

}  // namespace
