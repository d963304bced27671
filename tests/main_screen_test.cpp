// A turn's keys and the letter buttons' handlers, over the program's own lists: what each
// arrow does in each list kind, ESC on full and empty lists, placing a node with the mouse.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "app/globales.h"
#include "app/manejadores.h"
#include "app/pantalla_principal.h"
#include "host/event_line.h"
#include "list_fixture.h"

namespace {

using namespace host::events;

// The arrows are given by their scan codes; as characters, 75 and 77 would be K and M.
constexpr int kEsc = 27, kLeft = 75, kRight = 77;
// Where the letters of a test list stand: A, C and E in a row.
constexpr int kPlaceX[] = {100, 300, 500};
constexpr int kPlaceY = 150;

class Turn : public ListScreen {
 protected:
  void SetUp() override { ListScreen::SetUp(); }
  void TearDown() override {
    start_program_afresh();
    EXPECT_EQ(NODO::vivos, nodes_before);
  }
  // Makes a list of kind `kind` holding `letters` (each of A, C, E placed in a row).
  void make(TipoLista kind, int linking, const std::string& letters) {
    tipo = kind;
    estilo = linking;
    lista_del_turno().enlaza(linking != 0);
    for (char c : letters) {
      char text[2] = {c, 0};
      int slot = (c - 'A') / 2;
      lista_del_turno().inserta(text, kPlaceX[slot], kPlaceY);
    }
  }
  NODO*& focus() { return tipo == kSencilla ? lista_sencilla.focus : lista_doble.focus; }
  NODO* node(char letter) {
    NODO* head = lista_del_turno().cabeza();
    NODO* q = head;
    while (q && q->info[0] != letter) q = q->sig == head ? nullptr : q->sig;
    return q;
  }
  static std::vector<uint8_t> read_dump(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

bool is_sound(const host::Event& e) {
  return std::holds_alternative<Tone>(e) || std::holds_alternative<Silence>(e);
}

// The focus tone: 50 ms at 300-799 Hz, 50 ms at 500 Hz, then silence.
void expect_focus_tone(const std::vector<host::Event>& tones, const std::string& context) {
  ASSERT_GE(tones.size(), 2u) << context;
  ASSERT_TRUE(std::holds_alternative<Tone>(tones[0])) << context;
  int first = std::get<Tone>(tones[0]).hz;
  EXPECT_GE(first, 300) << context;
  EXPECT_LE(first, 799) << context;
  // The first pitch may itself be 500. The change to 500 may then leave no event of its own, and
  // the second event can already be the silence.
  if (first != 500) {
    EXPECT_EQ(tones[1], host::Event(Tone{500})) << context;
  }
  EXPECT_EQ(tones.back(), host::Event(Silence{})) << context;
}

// Every step of the walk and every focus move plays it: 50 ms at 300-799 Hz, 50 ms at 500 Hz.
TEST_F(Turn, TheFocusToneSpansItsPitchesAndKeepsItsTimes) {
  // Both start outside the range of pitches, so the first tone replaces them. Over 300 tones the
  // extremes must come close to 300 and 799, which shows that the whole range is used and not just
  // respected.
  int lowest = 1000, highest = 0;
  for (int i = 0; i < 300; ++i) {
    // With the log emptied, the first event is this call's own, and its time can be compared with
    // start: pitch at 0, 500 Hz at 50, silence at 100 ms.
    m.host.clear_events();
    uint64_t start = m.now_ms();
    tono_de_paso();
    const auto& e = m.host.events();
    ASSERT_GE(e.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<Tone>(e[0].event));
    int pitch = std::get<Tone>(e[0].event).hz;
    lowest = std::min(lowest, pitch);
    highest = std::max(highest, pitch);
    EXPECT_EQ(e[0].ms, start);
    if (pitch != 500) {
      EXPECT_EQ(e[1].ms, start + 50);
      EXPECT_EQ(e[1].event, host::Event(Tone{500}));
    }
    EXPECT_EQ(e.back().ms, start + 100);
    EXPECT_EQ(e.back().event, host::Event(Silence{}));
  }
  EXPECT_GE(lowest, 300);
  EXPECT_LE(lowest, 310);
  EXPECT_LE(highest, 799);
  EXPECT_GE(highest, 790);
}

TEST_F(Turn, ArrowKeysInEveryListKind) {
  struct Case {
    const char* what;
    TipoLista kind;
    int linking;
    char focus, key, focus_after;
    bool moves;         // the focus moved: a tone plays
    bool notice;        // the end-of-list notice is shown
    int figure_colour;  // the figure above the focus afterwards
  };
  const Case cases[] = {
      {"Sencilla, right", kSencilla, 0, 'A', kRight, 'C', true, false, kFigureRight},
      {"Sencilla, right at the end", kSencilla, 0, 'E', kRight, 'A', true, true, kFigureRight},
      {"Sencilla circular, right at the end", kSencilla, 1, 'E', kRight, 'A', true, false,
       kFigureRight},
      {"Sencilla, left", kSencilla, 0, 'C', kLeft, 'C', false, false, 0},
      {"Doble, left", kDoble, 0, 'C', kLeft, 'A', true, false, kFigureLeft},
      {"Doble, right", kDoble, 0, 'C', kRight, 'E', true, false, kFigureRight},
      {"Doble, left at the head", kDoble, 0, 'A', kLeft, 'A', false, false, 0},
      {"Doble, right at the end", kDoble, 0, 'E', kRight, 'E', false, false, 0},
      {"Doble circular, left at the head", kDoble, 1, 'A', kLeft, 'E', true, false, kFigureLeft},
      {"Doble circular, right at the end", kDoble, 1, 'E', kRight, 'A', true, false, kFigureRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.kind, c.linking, "ACE");
    focus() = node(c.focus);
    NODO* const before = focus();
    size_t first = m.host.events().size();
    if (c.notice) m.script("wait 30\ndump notice.bin\nkey x");
    EXPECT_FALSE(tecla(c.key));
    EXPECT_EQ(focus()->info[0], c.focus_after);
    std::vector<host::Event> tones, order;
    for (const host::Event& e : m.events_since(first)) {
      if (is_sound(e)) tones.push_back(e);
      if (e == host::Event(FileDeleted{"borrame.tmp"}) || std::holds_alternative<Tone>(e))
        order.push_back(e);
    }
    if (c.moves)
      expect_focus_tone(tones, c.what);
    else
      EXPECT_TRUE(tones.empty());
    EXPECT_EQ(m.count_events(host::events::FileCreated{"borrame.tmp"}), c.notice ? 1 : 0);
    if (c.notice) {
      EXPECT_EQ(order.front(), host::Event(FileDeleted{"borrame.tmp"}))
          << "the notice closes before the tone";
      auto box = read_dump("notice.bin");
      ASSERT_EQ(box.size(), 640u * 480u);
      EXPECT_TRUE(screen_shows_text(box.data(), 190, 180, SMALL_FONT, 5, BLACK,
                                    cp437("La lista llegó a su Fin")));
      EXPECT_TRUE(screen_shows_text(box.data(), 190, 200, SMALL_FONT, 5, BLACK,
                                    cp437("continuará en cabezera")));
      EXPECT_TRUE(screen_shows_text(box.data(), 155, 152, SMALL_FONT, 6, WHITE, cp437("Atención")));
    }
    // What a person following the session is told: the notice, its closing, and the node
    // the figure went to.
    std::vector<std::string> told, want;
    for (const host::Event& e : m.events_since(first))
      if (std::holds_alternative<Notice>(e) || std::holds_alternative<NoticeClosed>(e) ||
          std::holds_alternative<FigureAt>(e))
        told.push_back(host::told(e));
    if (c.notice)
      want = {"notice La lista llegó a su Fin\ncontinuará en cabezera", "notice-closed"};
    if (c.moves) want.push_back(std::string("figure-at ") + c.focus_after);
    EXPECT_EQ(told, want);
    NODO* f = focus();
    if (c.figure_colour) {
      EXPECT_TRUE(picture_at(f->posx, f->posy - 32, c.figure_colour));
    }
    if (f != before) {
      EXPECT_FALSE(picture_at(before->posx, before->posy - 32, kFigureRight) ||
                   picture_at(before->posx, before->posy - 32, kFigureLeft))
          << "the figure left the node it stood on";
    }
    m.host.clear_events();
    TearDown();
  }
}

TEST_F(Turn, ArrowsDoNothingInAnEmptySencillaAndInPilaCola) {
  for (TipoLista kind : {kSencilla, kPilaCola}) {
    make(kind, 0, kind == kPilaCola ? "AC" : "");
    size_t first = m.host.events().size();
    for (int key : {kLeft, kRight}) EXPECT_FALSE(tecla(key)) << kind;
    EXPECT_TRUE(m.events_since(first).empty()) << "no tone, no notice: kind " << kind;
    TearDown();
  }
}

// Only the arrows move the figure: letters, Enter, space and the other extended keys (up,
// down, home, end, the codes beside the arrows) leave the focus, the screen and the
// speaker as they were.
TEST_F(Turn, OtherKeysLeaveTheFigureWhereItStands) {
  const int keys[] = {'a', 'x', 'k', 'm', 'L', 'N', 13, ' ', 8, 72, 80, 71, 79, 74, 76, 78};
  for (TipoLista kind : {kSencilla, kDoble})
    for (int linking : {0, 1}) {
      make(kind, linking, "ACE");
      focus() = node('C');
      tipo == kSencilla ? lista_sencilla.actualizar() : lista_doble.actualizar(0);
      const std::vector<uint8_t> before(m.machine.vga.pixels().begin(),
                                        m.machine.vga.pixels().end());
      size_t first = m.host.events().size();
      for (int key : keys) {
        EXPECT_FALSE(tecla(key)) << key;
        EXPECT_EQ(focus()->info[0], 'C') << "kind " << kind << ", key " << key;
      }
      EXPECT_TRUE(std::equal(before.begin(), before.end(), m.machine.vga.pixels().begin()))
          << "kind " << kind << ", linking " << linking;
      EXPECT_TRUE(m.events_since(first).empty()) << "kind " << kind << ", linking " << linking;
      TearDown();
    }
}

TEST_F(Turn, EscEndsATurnOnlyOnAnEmptyList) {
  struct Case {
    TipoLista kind;
    const char* letters;
  };
  const Case cases[] = {{kSencilla, ""}, {kSencilla, "A"}, {kDoble, ""},     {kDoble, "A"},
                        {kDoble, "AC"},  {kPilaCola, ""},  {kPilaCola, "AC"}};
  for (const Case& c : cases) {
    std::string what = std::to_string(c.kind) + " with '" + c.letters + "'";
    make(c.kind, 0, c.letters);
    bool empty = std::string(c.letters).empty();
    if (!empty) m.script("wait 30\ndump warning.bin\nkey x");
    EXPECT_EQ(tecla(kEsc), empty) << what;
    EXPECT_EQ(m.count_events(host::events::FileCreated{"borrame.tmp"}), empty ? 0 : 1) << what;
    if (!empty) {
      auto box = read_dump("warning.bin");
      ASSERT_EQ(box.size(), 640u * 480u);
      EXPECT_TRUE(screen_shows_text(box.data(), 190, 180, SMALL_FONT, 5, BLACK,
                                    cp437("La lista todavía tiene elementos")))
          << what;
      EXPECT_TRUE(screen_shows_text(box.data(), 190, 200, SMALL_FONT, 5, BLACK,
                                    "Eliminalos y luego presiona ESC"))
          << what;
    }
    m.host.clear_events();
    TearDown();
  }
}

// The pointer over a letter: its caption turns blue, its lamp yellow, the button raised.
TEST_F(Turn, HoveringALetterLightsItsLamp) {
  botoncir letra;
  letra.inicializar(50, 405, 45, 25, 4, "K", "", click, mousemove);
  mousemove(letra);
  EXPECT_EQ(letra.color, BLUE);
  EXPECT_EQ(letra.valor, 0);
  // The lamp is looked for 15 right and 8 down of the button's corner at (50, 405). restore must
  // bring its red back.
  EXPECT_EQ(pixel(65, 413), YELLOW);
  EXPECT_EQ(pixel(72, 412), WHITE) << "the raised rim";
  letra.restore();
  EXPECT_EQ(pixel(65, 413), RED);
}

// Adds one button, K, and calls its handlers directly, without the event loop. The scripts
// therefore supply only the mouse input that a handler itself waits for.
class LetterButton : public Turn {
 protected:
  void SetUp() override {
    Turn::SetUp();
    letra.inicializar(50, 405, 45, 25, 0, "K", "", click, mousemove);
  }
  botoncir letra;
};

// After the letter's press, a button still held places nothing; the next press of the left
// or the right button does, where it is pressed. The middle button places nothing.
TEST_F(LetterButton, TheNodeGoesWhereTheNextPressLands) {
  for (const char* button : {"left", "right"}) {
    SCOPED_TRACE(button);
    make(kSencilla, 0, "");
    letra.enabled(true);
    m.script(std::string("move 70 417\ndown left\nwait 400\nmove 200 200\nwait 400\nup left\n") +
             "wait 100\nmove 250 250\ndown middle\nwait 50\nup middle\nwait 100\n" +
             "move 300 180\ndown " + button + "\nwait 30\nup " + button);
    click(letra);
    m.let_go();  // the program polls on: the placing press is over before the next turn
    ASSERT_NE(lista_sencilla.cabezera, nullptr);
    EXPECT_EQ(lista_sencilla.cabezera->posx, 300);
    EXPECT_EQ(lista_sencilla.cabezera->posy, 180);
    EXPECT_EQ(lista_sencilla.cabezera->info[0], 'K');
    EXPECT_FALSE(letra.enable) << "the letter is in the list";
    std::vector<host::Event> seen = m.events_since(0);
    auto at = [&](const host::Event& e) {
      return std::find(seen.begin(), seen.end(), e) - seen.begin();
    };
    const MouseRange list_area{0, 600, 96, 350};
    EXPECT_LT(at(CursorShape{"cruz"}), at(list_area));
    EXPECT_LT(at(list_area), at(CursorShape{"flecha"}));
    EXPECT_EQ(seen.back(), host::Event(MouseRange{0, 640, 0, 480}));
    m.host.clear_events();
    TearDown();
  }
}

TEST_F(LetterButton, AClickOnATakenLetterRemovesItAtOnce) {
  make(kDoble, 0, "");
  m.script(
      "move 300 200\ndown left\nwait 30\nup left\nwait 50\nmove 200 300\ndown left\nwait 30\nup "
      "left");
  click(letra);
  ASSERT_NE(lista_doble.cabezera, nullptr);
  uint64_t before = m.now_ms();
  click(letra);
  EXPECT_EQ(lista_doble.cabezera, nullptr);
  EXPECT_TRUE(letra.enable);
  EXPECT_LT(m.now_ms() - before, 100u) << "the head goes without a walk or a placing click";
}

TEST_F(LetterButton, PilaColaKeepsItsButtonsForRepeats) {
  make(kPilaCola, 0, "");
  for (int i = 0; i < 3; ++i) {
    m.script("wait 10\nclick 300 200");
    click(letra);
    EXPECT_TRUE(letra.enable);
  }
  EXPECT_EQ(chain(lista_pila_cola.cabezera), "KKK");
}

// A letter's click or "Sacar" that leaves the list as it was (a node that could not be
// made, a full or empty stack and queue list, a letter that is not there) tells the host
// nothing of the list: no node came or went, and the list it last told is still so.
TEST_F(LetterButton, AChangeThatChangesNothingTellsNothing) {
  struct Case {
    const char* what;
    TipoLista kind;
    const char* letters;
    bool taken;         // the button shows its letter as in the list: a click takes it out
    const char* input;  // what closes the notices on the way
  };
  const Case cases[] = {
      {"Sencilla, the node could not be made", kSencilla, "AC", false, "wait 10\nclick 300 200"},
      {"Doble, a letter that is not in the list", kDoble, "AC", true, "wait 20\nkey x"},
      {"PILA-COLA, full", kPilaCola, "", false, "wait 10\nclick 300 200\nwait 20\nkey x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.kind, 0, c.letters);
    if (c.kind == kPilaCola) {
      m.script("wait 5\nkey x");  // closes the notice of the full list
      while (lista_pila_cola.insertar("Q")) {
      }
    }
    letra.enabled(!c.taken);
    if (!c.taken) fail_next_node_allocations(c.kind == kSencilla ? 1 : 0);
    const std::string chain_before = chain(lista_del_turno().cabeza());
    const size_t first = m.host.events().size();
    m.script(c.input);
    click(letra);
    EXPECT_EQ(chain(lista_del_turno().cabeza()), chain_before);
    for (const host::Event& e : m.events_since(first))
      EXPECT_FALSE(std::holds_alternative<ListShown>(e) || std::holds_alternative<NodeIn>(e) ||
                   std::holds_alternative<NodeOut>(e))
          << host::event_line(0, e);
    m.host.clear_events();
    TearDown();
  }
  // "Sacar" on an empty stack and queue list: the question, then the notice.
  make(kPilaCola, 0, "");
  const size_t first = m.host.events().size();
  m.script("wait 20\nkey x\nwait 20\nkey x");
  sacar(letra);
  for (const host::Event& e : m.events_since(first))
    EXPECT_FALSE(std::holds_alternative<ListShown>(e) || std::holds_alternative<NodeOut>(e))
        << host::event_line(0, e);
}

TEST_F(LetterButton, ANodeThatCouldNotBeMadeLeavesTheButtonEnabled) {
  for (TipoLista kind : {kSencilla, kDoble}) {
    make(kind, 0, "");
    letra.enabled(true);
    fail_next_node_allocations(1);
    m.script("wait 10\nclick 300 200");
    click(letra);
    EXPECT_TRUE(letra.enable) << kind;
    EXPECT_EQ(clase_de_lista(kind).cabeza(), nullptr);
    m.script("wait 10\nclick 300 200");
    click(letra);
    EXPECT_FALSE(letra.enable) << kind;
    EXPECT_NE(clase_de_lista(kind).cabeza(), nullptr);
    TearDown();
  }
}

}  // namespace
