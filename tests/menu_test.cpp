// The event loop's decisions, over widgets that only record what the loop asks of them.
#include "toolkit/menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/graphics.h"
#include "test_machine.h"

namespace {

// Has the members that menu asks of a widget, and each call adds a word to a log shared by all
// widgets. Comparing that text checks which calls were made and in what order. log must be set
// before the loop runs, since the calls write through it unchecked.
struct FakeWidget {
  coordenada coord;
  int id = 0;
  const char* action = "n";
  std::string* log = nullptr;
  int mousemove() {
    *log += "hover" + std::to_string(id) + " ";
    return 0;
  }
  void restore() { *log += "restore" + std::to_string(id) + " "; }
  // Logs the look asked for, not the widget's id, so look1 means state 1 and not widget 1.
  void pulsado(int est) { *log += "look" + std::to_string(est) + " "; }
  const char* hacer() {
    *log += "act" + std::to_string(id) + " ";
    return action;
  }
  void actualizar() { *log += "draw" + std::to_string(id) + " "; }
};

class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loop keeps its hover state between calls, outside the fixture, so without this a test
    // would start with the widget lit by the one before.
    estado_de_menu<FakeWidget>() = {};  // SetUp also starts the sub-cases of one test afresh
    widgets[0].coord = {10, 10, 50, 30};
    widgets[1].coord = {60, 10, 100, 30};
    for (int i = 0; i < 2; ++i) {
      widgets[i].id = i;
      widgets[i].log = &log;
    }
  }
  // One poll with the pointer at (x, y); answers the loop's result and what it did.
  std::string poll_at(int x, int y, const std::string& extra = "", int pop = 0) {
    // Emptied first, so the log holds the calls of this poll alone; the hover state is kept, which
    // lets a test go on from poll to poll.
    log.clear();
    m.script("move " + std::to_string(x) + " " + std::to_string(y) + "\n" + extra);
    result = menu(widgets, 0, 1, pop, 7, 0);
    return log;
  }
  TestMachine m;
  FakeWidget widgets[2];
  std::string log;
  std::string result;
};

constexpr int kOver0[2] = {30, 20}, kOver1[2] = {80, 20}, kNowhere[2] = {300, 300};

TEST_F(Menu, HoverAndLeaveFollowTheStateTable) {
  struct Step {
    const int* where;
    const char* calls;
    // ant is the lit widget, or -1. Leaving widget 1 sets ban4 to 1 and a second poll outside puts
    // it back to -1. Coming back before that leaves ban4 at 1, equal to ant, and the next leave
    // then restores nothing.
    int ant, ban4;
  };
  const Step steps[] = {
      {kOver0, "hover0 ", 0, -1},           // enters a widget
      {kOver0, "", 0, -1},                  // stays
      {kOver1, "hover1 restore0 ", 1, -1},  // straight onto another: new first, then old
      {kNowhere, "restore1 ", -1, 1},       // leaves: restored at once
      {kNowhere, "", -1, -1},               // the second leave poll only notes it
      {kOver1, "hover1 ", 1, -1},
      {kNowhere, "restore1 ", -1, 1},
      {kOver1, "hover1 ", 1, 1},           // back within one poll
      {kNowhere, "", 1, 1},                // ban4 equals ant: it stays lit
      {kOver0, "hover0 restore1 ", 0, 1},  // until another widget is entered
  };
  int n = 0;
  // Each row starts from the state the row before left, so rows can't be moved or removed alone.
  for (const Step& s : steps) {
    EXPECT_EQ(poll_at(s.where[0], s.where[1]), s.calls) << "step " << n;
    EXPECT_EQ(result, "n");
    EXPECT_EQ(estado_de_menu<FakeWidget>().ant, s.ant) << "step " << n;
    EXPECT_EQ(estado_de_menu<FakeWidget>().ban4, s.ban4) << "step " << n;
    ++n;
  }
}

TEST_F(Menu, BorderPixelsAreOutside) {
  const std::pair<int, int> border[] = {{10, 20}, {50, 20}, {30, 10}, {30, 30}};
  for (auto [x, y] : border) {
    // A fresh start for each point; a widget still lit would not log its hover again, and its
    // leaving would add a restore.
    SetUp();
    EXPECT_EQ(poll_at(x, y), "") << x << "," << y;
  }
  SetUp();
  EXPECT_EQ(poll_at(11, 11), "hover0 ");
  SetUp();
  EXPECT_EQ(poll_at(49, 29), "hover0 ");
}

TEST_F(Menu, PressRunsTheActionBetweenItsLooksAndRedrawsAll) {
  widgets[0].action = "n";
  // The hover comes first even when pointer and button change in the same poll. The action runs
  // after the pressed look has ended, and both widgets are redrawn, not just the pressed one.
  EXPECT_EQ(poll_at(30, 20, "down left"), "hover0 look1 look0 act0 look2 draw0 draw1 ");
  EXPECT_EQ(result, "n");
  widgets[1].action = "c";
  poll_at(80, 20, "up left\ndown right");
  EXPECT_EQ(result, "c");
}

TEST_F(Menu, APressTakesAbout100MillisecondsForItsPressedLook) {
  uint64_t before = m.now_ms();
  poll_at(30, 20, "down left");
  EXPECT_GE(m.now_ms() - before, 100u);
  EXPECT_LE(m.now_ms() - before, 102u);
}

TEST_F(Menu, WhichButtonsArePresses) {
  struct Case {
    const char* buttons;
    bool press;
  };
  // Left, right or both together count as a press; the middle button does not, and it even cancels
  // a left one held with it.
  const Case cases[] = {{"down left", true},
                        {"down right", true},
                        {"down left\ndown right", true},
                        {"down middle", false},
                        {"down left\ndown middle", false}};
  for (const Case& c : cases) {
    SetUp();
    // Releases what the last case held and polls once, so that the loop sees the buttons up before
    // the next ones go down.
    m.script("up left\nup right\nup middle");
    menu(widgets, 0, 1, 0, 7, 0);
    std::string calls = poll_at(30, 20, c.buttons);
    EXPECT_EQ(calls.find("act0") != std::string::npos, c.press) << c.buttons;
  }
}

TEST_F(Menu, AWaitingKeyBeatsAPress) {
  // The hover is still handled, but the press is dropped and "s" tells the caller that a key is
  // waiting to be read.
  EXPECT_EQ(poll_at(30, 20, "down left\nkey x"), "hover0 ");
  EXPECT_EQ(result, "s");
  EXPECT_EQ(getch(), 'x') << "the key is left in the buffer";
}

TEST_F(Menu, PopupModeReportsPressesBesideTheWidgets) {
  poll_at(300, 300, "down left", 1);
  EXPECT_EQ(result, "i");
  widgets[0].action = "n";
  m.script("up left");
  m.let_go();
  poll_at(30, 20, "down left", 1);
  EXPECT_EQ(result, "n") << "in popup mode the action's text comes back whatever it is";
  EXPECT_EQ(log.find("draw"), std::string::npos);
  // The hit flag survived that call: the next press beside is ignored, the one after is not.
  m.script("up left");
  m.let_go();
  poll_at(300, 300, "down left", 1);
  EXPECT_EQ(result, "n");
  m.script("up left");
  m.let_go();
  poll_at(300, 300, "down left", 1);
  EXPECT_EQ(result, "i");
}

TEST_F(Menu, APressBesideOutsidePopupModeIsNothing) {
  poll_at(300, 300, "down left");
  EXPECT_EQ(result, "n");
}

std::vector<pc::ButtonRect> button_rects(const pc::Machine& machine) {
  std::vector<pc::ButtonRect> rects;
  for (const pc::ButtonTable::Entry& e : machine.buttons.entries()) rects.push_back(e.rect);
  return rects;
}

// The loop tells the machine which pixels count as on the widgets it looks at (those its
// hit test takes), one rectangle each, however often it polls; a widget it had not looked
// at before is added, and one that went (the table cleared) comes back at the next poll.
TEST_F(Menu, TheWidgetsItLooksAtAreTheScreensButtons) {
  const std::vector<pc::ButtonRect> both{{11, 11, 49, 29}, {61, 11, 99, 29}};
  poll_at(300, 300);
  poll_at(300, 300);
  EXPECT_EQ(button_rects(m.machine), both);
  m.machine.buttons.clear();
  poll_at(300, 300);
  EXPECT_EQ(button_rects(m.machine), both) << "after the table was cleared";
  m.machine.buttons.clear();
  menu(widgets, 1, 1, 0, 7, 0);
  EXPECT_EQ(button_rects(m.machine), (std::vector<pc::ButtonRect>{{61, 11, 99, 29}}));
  poll_at(300, 300);
  EXPECT_EQ(button_rects(m.machine),
            (std::vector<pc::ButtonRect>{{61, 11, 99, 29}, {11, 11, 49, 29}}));
}

// A button leaves the table when it is destroyed or the screen is cleared; one reaching
// past the screen's edge takes only its pixels on the screen.
TEST(ButtonTable, ButtonsLeaveWithTheirWidgetOrTheScreen) {
  ScratchDir dir;
  TestMachine m;
  m.open_graphics();
  auto botones = std::make_unique<boton[]>(2);
  botones[0].inicializar(200, 200, 40, 20, "", "");
  botones[1].inicializar(0, 401, 640, 480, "", "");
  menu(botones.get(), 0, 1, 0, 7, 0);
  EXPECT_EQ(button_rects(m.machine),
            (std::vector<pc::ButtonRect>{{201, 201, 239, 219}, {1, 402, 639, 479}}));
  botones.reset();
  EXPECT_TRUE(m.machine.buttons.entries().empty()) << "destroyed";

  auto more = std::make_unique<boton[]>(1);
  more[0].inicializar(200, 200, 40, 20, "", "");
  menu(more.get(), 0, 0, 0, 7, 0);
  cleardevice();
  EXPECT_TRUE(m.machine.buttons.entries().empty()) << "the screen cleared";
  menu(more.get(), 0, 0, 0, 7, 0);
  m.open_graphics();
  EXPECT_TRUE(m.machine.buttons.entries().empty()) << "graphics entered anew";
}

TEST(Clock, TwelveHourTexts) {
  const struct {
    int hour, minute;
    // Hour 0 is 12 AM, 12 stays 12 PM and 13 becomes 1 PM. Hours of one digit get one more space,
    // so every text is ten characters long.
    const char* text;
  } cases[] = {{13, 5, "   1:05 PM"}, {12, 30, "  12:30 PM"}, {0, 7, "  12:07 AM"},
               {9, 0, "   9:00 AM"},  {23, 59, "  11:59 PM"}, {11, 59, "  11:59 AM"}};
  for (const auto& c : cases) {
    char text[20];
    texto_reloj(text, c.hour, c.minute);
    EXPECT_STREQ(text, c.text) << c.hour << ":" << c.minute;
  }
}

TEST(Clock, TheLoopKeepsTheClockButtonsCaptionCurrent) {
  TestMachine m;
  m.script("clock 14:27");
  FakeWidget none[1];
  std::string log;
  none[0].log = &log;
  menu(none, 0, 0, 0, 7, 0);
  menu(none, 0, 0, 0, 7, 0);
  // hora is the program's own button and not among the widgets passed in, so the loop itself must
  // have set its caption: 14:27 becomes 2:27 PM.
  EXPECT_STREQ(hora.caption_, "   2:27 PM");
}

}  // namespace
