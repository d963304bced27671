// The lists' notices as they stand on the screen while open: the box, its title, its
// kind's icon, both lines and its buttons, for each way of reaching one.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "app/globales.h"
#include "app/pantalla_principal.h"
#include "list_fixture.h"

namespace {

// Provokes each notice in turn and checks a dump of the screen taken while its box is open. A case
// pairs an action with the Box it should show; the script dumps the pixels to box.bin and then
// sends the key that lets the action go on, so the checks read the file, not the live screen.
// SetUp ties each icon name to a different colour, which lets single pixels tell the icons apart.
// The lists are program globals, so they must be started afresh between cases.
constexpr int kCloud = CYAN, kWarning = MAGENTA, kCheck = GREEN, kCross = RED;

class Notices : public ListScreen {
 protected:
  void SetUp() override {
    ListScreen::SetUp();
    icon("nube.icc", kCloud);
    icon("warning.icc", kWarning);
    icon("chek1.icc", kCheck);
    icon("tache2.icc", kCross);
  }
  // Runs after the test and also by hand after each case, so it must bear being called twice in a
  // row.
  void TearDown() override { start_program_afresh(); }
  // A missing file gives an empty vector, which the size check in the test turns into a failure.
  static std::vector<uint8_t> read_dump(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// A notice of one button at (150, 150), 300 wide; a question of two at (100, 100), 320 wide.
struct Box {
  // The right edge is drawn at left + width, so the box covers width + 1 columns.
  int left, top, width;
  // Also picks the expected icon: the warning for a question, the cloud for a notice.
  bool two_buttons;
  const char *title, *line1, *line2;
};
const Box kNotFound{
    100, 100, 320, true, "Quillmar Corp", "Elemento no Existe", "o la lista está Vacia"};
const Box kEndOfList{
    150, 150, 300, false, "Atención", "La lista llegó a su Fin", "continuará en cabezera"};
const Box kNodesLeft{150,
                     150,
                     300,
                     false,
                     "Atención",
                     "La lista todavía tiene elementos",
                     "Eliminalos y luego presiona ESC"};
const Box kFull{
    150, 150, 300, false, "Atención", "La lista está llena", "Saca un elemento con Sacar"};

TEST_F(Notices, EachNoticeShowsItsBoxWhileOpen) {
  struct Case {
    const char* what;
    std::function<void()> act;
    Box box;
  };
  // Puts one node per letter 150 pixels apart: "ACE" lands at x = 100, 250 and 400. tipo is set
  // first, for the list whose turn it is.
  auto fill = [](TipoLista kind, const char* letters) {
    tipo = kind;
    for (const char* c = letters; *c; ++c) {
      const char text[2] = {*c, 0};
      lista_del_turno().inserta(text, 100 + 150 * static_cast<int>(c - letters), 150);
    }
  };
  const Case cases[] = {
      {"Sencilla, empty", [] { lista_sencilla.sacar("A"); }, kNotFound},
      {"Doble, empty", [] { lista_doble.sacar("A"); }, kNotFound},
      {"Sencilla, a letter not in the list",
       [&] {
         fill(kSencilla, "ACE");
         lista_sencilla.sacar("D");
       },
       kNotFound},
      {"Doble, a letter not in the list",
       [&] {
         fill(kDoble, "ACE");
         lista_doble.sacar("D");
       },
       kNotFound},
      {"stack and queue, empty, as a stack", [] { lista_pila_cola.sacar(1); }, kNotFound},
      {"stack and queue, empty, as a queue", [] { lista_pila_cola.sacar(0); }, kNotFound},
      {"Sencilla, right arrow at the end",
       [&] {
         fill(kSencilla, "AC");
         // The second of two nodes is the last, so the right arrow (scan code 77) has nowhere
         // further to go.
         lista_sencilla.focus = lista_sencilla.cabezera->sig;
         tecla(77);
       },
       kEndOfList},
      {"ESC with nodes left",
       [&] {
         fill(kDoble, "A");
         tecla(27);
       },
       kNodesLeft},
      {"stack and queue, full",
       [] {
         // The call that returns false is the one that finds the list full; it ends the loop.
         while (lista_pila_cola.insertar("A")) {
         }
       },
       kFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A dump left by the case before could otherwise pass for this one's.
    std::remove("box.bin");
    // Set before the action runs, with the dump ahead of the key, so the box is still up when
    // captured.
    m.script("wait 4000\ndump box.bin\nkey x");
    c.act();
    const std::vector<uint8_t> s = read_dump("box.bin");
    ASSERT_EQ(s.size(), 640u * 480u) << "the dump was taken while the box was open";
    const Box& b = c.box;
    auto at = [&](int x, int y) { return s[y * 640 + x]; };
    EXPECT_EQ(at(b.left, b.top + 1), WHITE) << "the frame's left edge";
    EXPECT_EQ(at(b.left + b.width, b.top + 1), DARKGRAY) << "its right edge";
    EXPECT_TRUE(
        screen_shows_text(s.data(), b.left + 5, b.top + 2, SMALL_FONT, 6, WHITE, cp437(b.title)));
    const int icon_colour = b.two_buttons ? kWarning : kCloud;
    EXPECT_EQ(at(b.left + 6, b.top + 31), icon_colour) << "the kind's icon";
    EXPECT_EQ(at(b.left + 36, b.top + 61), icon_colour);
    EXPECT_TRUE(
        screen_shows_text(s.data(), b.left + 40, b.top + 30, SMALL_FONT, 5, BLACK, cp437(b.line1)));
    EXPECT_TRUE(
        screen_shows_text(s.data(), b.left + 40, b.top + 50, SMALL_FONT, 5, BLACK, cp437(b.line2)));
    // For the question this gives 100 + 160 - 50 = 210, for the notice 150 + 150 - 50 = 250.
    const int button_x = b.left + b.width / 2 - 50, button_y = b.top + 100;
    EXPECT_EQ(at(button_x + 2, button_y + 2), kCheck) << "the first button's icon";
    // Compares two truths, so a cross on a one-button notice fails just as a missing one on a
    // question does.
    EXPECT_EQ(at(button_x + 102, button_y + 2) == kCross, b.two_buttons) << "a second button";
    TearDown();
  }
}

}  // namespace
