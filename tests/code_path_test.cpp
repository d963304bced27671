// The lines of the list's code the program says it carries out: for each operation and
// branch, the path through that operation's code, and the list the code leaves.
#include <string>
#include <variant>
#include <vector>

#include "app/fresh_start.h"
#include "app/globales.h"
#include "app/pantalla_principal.h"
#include "app/tipos_lista.h"
#include "host/code_text.h"
#include "host/event_line.h"
#include "list_fixture.h"
#include "lists/dbllista.h"
#include "lists/lista.h"
#include "lists/pilalista.h"

namespace {

// Picks which of the fixture's three lists a row works on. The first two follow the row's
// `circular` flag, while `add` does not read it for `pila_cola`.
enum class Kind { sencilla, doble, pila_cola };

// One operation and what is expected of it. A nonzero `insert` decides for an insertion and
// `remove` is then not read. `run` reads neither `what`, `path` nor `after`, so a caller that only
// wants the events can leave those empty.
struct Case {
  const char* what;
  Kind kind;
  bool circular;
  const char* before;  // inserted in this order, with the code not shown
  char insert;         // the letter inserted with the code shown, or 0
  const char* remove;  // else the letter removed ("<" takes as a stack, ">" as a queue)
  const char* path;    // "OPERATION: LINE LINE ..."
  const char* after;   // the chain from the head
};

// Runs one list operation and turns the code lines it tells into text. `run` builds the list with
// the code hidden, shows the code, carries out the operation, and `path_since` picks the code
// events out of the host's log. The three lists belong to the fixture, so a test that runs several
// cases must free and renew them itself.
class CodePath : public ListScreen {
 protected:
  // Runs the case's operation and answers the code lines it told, as "OP: 1 2 ...".
  std::string run(const Case& c) {
    // The preparing insertions pass through the same code as the one under test, so they must run
    // while no lines are told.
    m.host.set_code_shown(false);
    for (const char* l = c.before; *l; ++l) add(c, *l);
    m.host.set_code_shown(true);
    // Taken after the preparation and before the operation, so that the events from here on are
    // the operation's alone.
    const size_t first = m.host.events().size();
    m.script("key x");  // closes a not-found notice
    if (c.insert) {
      add(c, c.insert);
    } else if (c.kind == Kind::sencilla) {
      sencilla.sacar(c.remove);
    } else if (c.kind == Kind::doble) {
      doble.sacar(c.remove);
    } else {
      // For the pila-cola list 1 takes as a stack and 0 as a queue. Anything but "<" counts as a
      // queue.
      pila.sacar(c.remove[0] == '<' ? 1 : 0);
    }
    return path_since(first);
  }
  // The code lines told from the `first`-th event on, as "OP: 1 2 ...".
  std::string path_since(size_t first) {
    std::string path;
    for (const host::Event& e : m.events_since(first)) {
      // Other kinds of event lie between the code lines in the log, and `get_if` gives null for
      // them.
      const auto* code = std::get_if<host::events::Code>(&e);
      if (!code) continue;
      // Appended piece by piece: GCC 12 warns wrongly of "s" + ... here.
      if (path.empty()) {
        path = code->operation;
        path += ':';
      }
      path += ' ';
      path += std::to_string(code->line);
      // The whole event is kept as well, since the text drops the time and the nodes its pointers
      // stand on.
      codes.push_back(*code);
    }
    return path;
  }
  void add(const Case& c, char letter) {
    char text[2] = {letter, 0};
    // Places are 70 pixels apart and start again after eight letters: 40, 110, and so on to 530,
    // then 40.
    const int x = 40 + 70 * (position++ % 8), y = 150;
    if (c.kind == Kind::sencilla) {
      // The linking is set just before each insertion, never before a removal. A row that removes
      // from an empty list therefore meets whatever setting the list object already has.
      sencilla.circle(c.circular);
      sencilla.insertar(text, x, y);
    } else if (c.kind == Kind::doble) {
      doble.circle(c.circular);
      doble.insertar(text, x, y);
    } else {
      pila.insertar(text);
    }
  }
  NODO* head(Kind kind) const {
    return kind == Kind::sencilla ? sencilla.cabezera
           : kind == Kind::doble  ? doble.cabezera
                                  : pila.cabezera;
  }
  // Frees the nodes of the three lists. The table test also calls it before each row, so it must
  // work on lists that are already empty.
  void TearDown() override {
    sencilla.liberar();
    doble.liberar();
    pila.liberar();
  }

  LISTA sencilla;
  DBLLISTA doble;
  PILALISTA pila;
  // Letters inserted so far, from which `add` works out the next x.
  int position = 0;
  // Gathered over all calls of `path_since` in a test and not emptied between them. Indexing it by
  // step therefore only makes sense after a single `run`.
  std::vector<host::events::Code> codes;
};

constexpr Kind S = Kind::sencilla, D = Kind::doble, P = Kind::pila_cola;

// A walk shows as repeated numbers. Putting K after E and H gives "4 5 4", one step between two
// tests, while H between E and K gives a single 4. The plain and doubly lists sort their letters,
// so the order in `before` matters to the doubly one for its focus: "EHK" and "KHE" make the same
// chain, but a removal starts at K in the first and at E in the second.
const Case kCases[] = {
    {"into an empty list", S, false, "", 'K', "", "sencilla-insertar: 1 2 7 8 9 14", "K"},
    {"before the head", S, false, "HK", 'E', "", "sencilla-insertar: 1 2 7 8 9 14", "EHK"},
    {"in the middle", S, false, "EK", 'H', "", "sencilla-insertar: 1 2 3 4 7 11 12 14", "EHK"},
    {"at the end", S, false, "EH", 'K', "", "sencilla-insertar: 1 2 3 4 5 4 7 11 12 14", "EHK"},
    {"into an empty circle", S, true, "", 'K', "", "circular-sencilla-insertar: 1 2 7 8 9 21", "K"},
    {"before the head of a circle: the last node found", S, true, "HK", 'E', "",
     "circular-sencilla-insertar: 1 2 7 10 11 12 13 12 14 15 16 21", "EHK"},
    {"in the middle of a circle", S, true, "EK", 'H', "",
     "circular-sencilla-insertar: 1 2 3 4 7 10 18 19 21", "EHK"},
    {"at the end of a circle", S, true, "EH", 'K', "",
     "circular-sencilla-insertar: 1 2 3 4 5 4 7 10 18 19 21", "EHK"},
    {"out of an empty list", S, false, "", 0, "K", "sencilla-sacar: 1", ""},
    {"the head out", S, false, "EHK", 0, "E", "sencilla-sacar: 1 2 3 8 9 12 13", "HK"},
    {"the middle out", S, false, "EHK", 0, "H", "sencilla-sacar: 1 2 3 4 5 3 8 11 12 13", "EK"},
    {"the end out", S, false, "EHK", 0, "K", "sencilla-sacar: 1 2 3 4 5 3 4 5 3 8 11 12 13", "EH"},
    {"a letter not there", S, false, "EHK", 0, "Z", "sencilla-sacar: 1 2 3 4 5 3 4 5 3 4 5 3 7",
     "EHK"},
    {"the head out of a circle", S, true, "EHK", 0, "E",
     "circular-sencilla-sacar: 1 2 3 8 10 11 12 13 12 14 15 19 20", "HK"},
    {"the end out of a circle", S, true, "EHK", 0, "K",
     "circular-sencilla-sacar: 1 2 3 4 5 6 3 4 5 6 3 8 10 17 19 20", "EH"},
    {"a circle's only node out", S, true, "K", 0, "K", "circular-sencilla-sacar: 1 2 3 8 9 19 20",
     ""},
    {"round a circle, not there", S, true, "EHK", 0, "Z",
     "circular-sencilla-sacar: 1 2 3 4 5 6 3 4 5 6 3 4 5 6", "EHK"},
    {"doubly: into an empty list", D, false, "", 'K', "", "doble-insertar: 1 2 7 8 9 10 11 18",
     "K"},
    {"doubly: before the head", D, false, "HK", 'E', "", "doble-insertar: 1 2 7 8 9 10 11 18",
     "EHK"},
    {"doubly: in the middle", D, false, "EK", 'H', "", "doble-insertar: 1 2 3 4 7 13 14 15 16 18",
     "EHK"},
    {"doubly: at the end", D, false, "EH", 'K', "", "doble-insertar: 1 2 3 4 5 4 7 13 14 15 16 18",
     "EHK"},
    {"doubly: into an empty circle", D, true, "", 'K', "",
     "circular-doble-insertar: 1 2 7 8 9 10 23", "K"},
    {"doubly: before the head of a circle", D, true, "HK", 'E', "",
     "circular-doble-insertar: 1 2 7 11 12 13 14 15 16 23", "EHK"},
    {"doubly: in the middle of a circle", D, true, "EK", 'H', "",
     "circular-doble-insertar: 1 2 3 4 7 11 18 19 20 21 23", "EHK"},
    {"doubly: the focus out", D, false, "EHK", 0, "K", "doble-sacar: 1 2 3 5 6 10 11 12 13 14 15",
     "EH"},
    {"doubly: the node before the focus out", D, false, "EHK", 0, "H",
     "doble-sacar: 1 2 3 4 5 6 10 11 12 13 14 15", "EK"},
    {"doubly: a walk back to the head", D, false, "EHK", 0, "E",
     "doble-sacar: 1 2 3 4 5 6 7 8 6 7 8 6 10 11 13 14 15", "HK"},
    {"doubly: a walk forwards to the end", D, false, "KHE", 0, "K",
     "doble-sacar: 1 2 3 5 6 7 8 6 7 8 6 10 11 12 13 14 15", "EH"},
    {"doubly: off the end, not there", D, false, "EHK", 0, "Z", "doble-sacar: 1 2 3 4 5 6 7 8 6 10",
     "EHK"},
    {"doubly: a circle's last node is the one before its head", D, true, "KHE", 0, "K",
     "circular-doble-sacar: 1 2 3 4 5 6 10 11 14 15 16 17 19", "EH"},
    {"doubly: round a circle, not there", D, true, "KHE", 0, "Z",
     "circular-doble-sacar: 1 2 3 4 5 6 7 8 6 7 8 6 7 8 6 10", "EHK"},
    {"doubly: a circle's only node out", D, true, "K", 0, "K",
     "circular-doble-sacar: 1 2 3 5 6 10 11 12 19", ""},
    {"pushed onto an empty list", P, true, "", 'A', "", "pila-cola-meter: 1 2 3 4 5 6", "A"},
    {"pushed after the newest", P, true, "AB", 'C', "", "pila-cola-meter: 1 2 3 8 9 10 11 12",
     "ABC"},
    {"taken as a stack", P, true, "ABC", 0, "<", "pila-sacar: 1 2 3 6 7 9", "AB"},
    {"taken as a queue", P, true, "ABC", 0, ">", "cola-sacar: 1 2 3 6 7 8 10", "BC"},
    {"the only node taken as a stack", P, true, "A", 0, "<", "pila-sacar: 1 2 3 4 9", ""},
    {"taken from an empty list", P, true, "", 0, ">", "cola-sacar: 1", ""},
};

TEST_F(CodePath, EachOperationTellsThePathItTakesThroughItsCode) {
  for (const Case& c : kCases) {
    TearDown();
    // New objects, not only emptied ones: the row "out of an empty list" follows circular rows and
    // inserts nothing, so a circle setting left behind could turn its path into the circular one.
    sencilla = LISTA();
    doble = DBLLISTA();
    pila = PILALISTA();
    position = 0;
    EXPECT_EQ(run(c), c.path) << c.what;
    EXPECT_EQ(chain(head(c.kind)), c.after) << c.what;
  }
  // Every line told is one of its operation's, in both tables.
  for (const char* language : {"es", "en"})
    for (const host::events::Code& code : codes) {
      const host::CodeOperation* operation = host::program_code(language).find(code.operation);
      ASSERT_TRUE(operation) << code.operation;
      // Lines count from 1, so the last allowed number equals the count of lines: 14 fits a text
      // of 14 lines, 15 does not.
      EXPECT_LE(static_cast<size_t>(code.line), operation->lines.size()) << code.operation;
    }
}

// The pointers are named by the letters of the nodes they stand on at that line.
TEST_F(CodePath, EachLineNamesTheNodesItsPointersStandOn) {
  run({"", S, false, "EK", 'H', "", "", ""});
  ASSERT_EQ(codes.size(), 8u);
  EXPECT_EQ(host::describe(codes[3]), "code sencilla-insertar 4 n=H p=E");
  EXPECT_EQ(host::describe(codes[6]), "code sencilla-insertar 12 n=H p=E");
  // A pointer that is still null is left out of the description, so only n appears.
  EXPECT_EQ(host::describe(codes[0]), "code sencilla-insertar 1 n=H") << "p is still NULL";
}

// The walk's pause falls on the line that moves the pointer onto the node.
TEST_F(CodePath, TheWalkPausesOnTheLineThatStepsOntoANode) {
  const Case c{"", S, false, "EHK", 0, "K", "", ""};
  run(c);
  std::vector<uint64_t> at;
  m.host.set_code_shown(false);
  for (const auto& logged : m.host.events())
    if (std::holds_alternative<host::events::Code>(logged.event)) at.push_back(logged.ms);
  ASSERT_EQ(at.size(), 13u);
  EXPECT_GE(at[5] - at[4], 700u) << "line 5 onto H, then line 3";
  EXPECT_EQ(at[4], at[3]) << "a statement without a pause takes no time";
}

// The keys of a turn: the arrows move the figure, ESC ends an empty list's turn.
TEST_F(CodePath, TheKeysOfATurnTellThePathTheyTake) {
  constexpr int kEsc = 27, kLeft = 75, kRight = 77;
  struct Key {
    const char* what;
    TipoLista kind;
    int linking;
    const char* letters;  // inserted in this order: the focus is on the last
    int key;
    const char* path;
  };
  // The order of the letters sets the focus. "KE" gives the chain EK with the figure on E, which
  // has a successor but no predecessor. "EK" gives the same chain with the figure on K.
  const Key cases[] = {
      {"the singly linked list's figure steps on", kSencilla, 0, "KE", kRight,
       "sencilla-figura-mover: 1 2 6"},
      {"and from the end back to the head, with a notice", kSencilla, 0, "K", kRight,
       "sencilla-figura-mover: 1 2 3 4"},
      {"but never back", kSencilla, 0, "EK", kLeft, "sencilla-figura-mover: 1"},
      {"the doubly linked list's figure steps back", kDoble, 0, "EK", kLeft,
       "doble-figura-mover: 1 2 3"},
      {"and on", kDoble, 0, "KE", kRight, "doble-figura-mover: 1 2 4 5"},
      {"but not back from the head", kDoble, 0, "KE", kLeft, "doble-figura-mover: 1 2 4"},
      {"ESC on an empty list", kPilaCola, 0, "", kEsc, "vacia-esc: 1 2"},
      {"ESC with letters left, with a notice", kDoble, 1, "K", kEsc, "vacia-esc: 1 4"},
  };
  for (const Key& c : cases) {
    // This test drives the program's own list through its globals, not the fixture's lists, so
    // each row starts from a fresh program. `tipo` and `estilo` are set before `lista_del_turno`
    // is asked for the list.
    start_program_afresh();
    tipo = c.kind;
    estilo = c.linking;
    lista_del_turno().enlaza(c.linking != 0);
    int x = 100;
    for (const char* l = c.letters; *l; ++l, x += 100) {
      const char text[2] = {*l, 0};
      lista_del_turno().inserta(text, x, 150);
    }
    m.host.set_code_shown(true);
    const size_t first = m.host.events().size();
    m.script("wait 30\nkey x");  // closes a notice
    tecla(c.key);
    EXPECT_EQ(path_since(first), c.path) << c.what;
    m.host.set_code_shown(false);
  }
  // Leaves no list of this test in the program's globals for a test that runs later in the same
  // process.
  start_program_afresh();
}

// Without a host that shows the code, the program tells no line.
TEST_F(CodePath, NoHostShowingTheCodeHearsNoLine) {
  // `set_code_shown` is not called here, so the test also holds the machine to starting with the
  // code hidden.
  const size_t first = m.host.events().size();
  sencilla.insertar("K", 100, 100);
  for (const host::Event& e : m.events_since(first))
    EXPECT_FALSE(std::holds_alternative<host::events::Code>(e));
}

}  // namespace
