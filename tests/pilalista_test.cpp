// The stack and queue list: the serpentine placement, both removals, random sequences.
#include "lists/pilalista.h"

#include <deque>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "invariants.h"
#include "list_fixture.h"

namespace {

using Slot = std::pair<int, int>;

// Every test starts with its own empty list, whose nodes form a circle: sig leads from the oldest
// to the newest and on to the oldest again, and cabezera is the oldest, or null when there is
// none.
class PilaLista : public ListScreen {
 protected:
  // The list outlives this call, so it is emptied here before counting; a node that a removal
  // failed to delete would leave NODO::vivos above nodes_before.
  void TearDown() override {
    while (!list.vacia()) list.sacar(1);
    EXPECT_EQ(NODO::vivos, nodes_before);
  }
  static int count(const PILALISTA& l) {
    int n = 0;
    // The walk ends where it began, so the test comes after the step: testing first would stop at
    // the head with a count of 0.
    NODO* q = l.cabezera;
    if (q) do {
        ++n;
        q = q->sig;
      } while (q != l.cabezera);
    return n;
  }
  // In a circle the node before the head is the newest. Needs a list that is not empty.
  Slot newest() const { return {list.cabezera->ant->posx, list.cabezera->ant->posy}; }
  PILALISTA list;
};

TEST_F(PilaLista, PlacementRowsOfTheSerpentine) {
  std::vector<Slot> want;
  // Seven places on the top row, then five rows of six, 7 + 5 * 6 = 37. A lower row starts one
  // column back from where the row above ended: after (560, 96) comes (480, 146), and after (80,
  // 146) comes (160, 196).
  for (int x = 80; x <= 560; x += 80) want.emplace_back(x, 96);
  for (int row = 0; row < 5; ++row) {
    int y = 146 + 50 * row;
    if (row % 2 == 0)
      for (int x = 480; x >= 80; x -= 80) want.emplace_back(x, y);
    else
      for (int x = 160; x <= 560; x += 80) want.emplace_back(x, y);
  }
  ASSERT_EQ(want.size(), 37u);
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_TRUE(list.insertar("Q"));
    ASSERT_EQ(newest(), want[i]) << "node " << i + 1;
  }
  // Every place is taken: the 38th is refused with a notice, nothing is drawn over a node.
  m.script("wait 20\nkey x");
  EXPECT_FALSE(list.insertar("R"));
  // The notice is recognised by the file borrame.tmp reported among the host's events; one event
  // means one notice.
  EXPECT_EQ(m.count_events(host::events::FileCreated{"borrame.tmp"}), 1) << "the notice";
  EXPECT_EQ(chain(list.cabezera), std::string(37, 'Q'));
  EXPECT_EQ(newest(), want.back());
  // One taken out as a queue: the next one goes to the place that became free.
  list.sacar(0);
  // The newest node stands on the last place, (80, 346), so the placement has to go round to the
  // top row, where the oldest has just left (80, 96).
  EXPECT_TRUE(list.insertar("R"));
  EXPECT_EQ(newest(), (Slot{80, 96}));
}

// Pushes and removals mixed: every node stays inside the list area on a place of its own.
// Rows can otherwise run off the screen (x 640) or wrap round onto older nodes.
TEST_F(PilaLista, MixedPushesAndRemovalsKeepEveryNodeOnTheScreen) {
  // p pushes, s takes the newest as from a stack, q takes the oldest as from a queue.
  const char* known = "ppppppppppqqsppppssspsqsqsspppsppqpqpppppp";  // once reached x 640
  std::mt19937 rng(11);
  std::string ops = known;
  // Four letters in six are pushes, so the list tends to grow until it is full and the placement
  // has to go round many times.
  for (int i = 0; i < 1200; ++i) ops += "ppppsq"[rng() % 6];
  for (size_t step = 0; step < ops.size(); ++step) {
    char op = ops[step];
    // Only a push onto a full list brings up the notice, so the key that answers it is queued for
    // that case alone and before the call.
    if (op == 'p' && count(list) == PILALISTA::kMaxNodos) m.script("wait 5\nkey x");
    if (op == 'p') list.insertar("P");
    if (op != 'p' && !list.vacia()) list.sacar(op == 's');
    std::set<Slot> places;
    NODO* q = list.cabezera;
    if (q) do {
        ASSERT_GE(q->posx, 0) << "step " << step;
        // The limits fit the grid: the rightmost place gives 560 + 34 = 594 and the lowest 346 +
        // 50 = 396, while a node at x 640 would reach 674 and fail.
        ASSERT_LE(q->posx + 34, 639) << "step " << step;
        ASSERT_GE(q->posy - 32, 64) << "step " << step;
        ASSERT_LE(q->posy + 50, 400) << "step " << step;
        ASSERT_TRUE(places.insert({q->posx, q->posy}).second)
            << "two nodes at one place, step " << step;
        q = q->sig;
      } while (q != list.cabezera);
  }
}

// Seven pushes fill the top row to x 560, and the removal leaves the newest at (480, 96). B does
// not go back to (560, 96): the row still changes, and B lands one column left of 480 on the row
// below.
TEST_F(PilaLista, AfterAStackRemovalTheRowChangeStillSeesTheLastX) {
  for (int i = 0; i < 7; ++i) list.insertar("A");
  EXPECT_STREQ(list.sacar(1), "A");
  list.insertar("B");
  EXPECT_EQ(newest(), (Slot{400, 146}));
}

// Stack removals back to the first node, then a push: the step leftwards from x 80 reaches
// x 0, which is still on the screen, so the node stays on the row the last push chose.
TEST_F(PilaLista, AStepToTheLeftEdgeStaysOnItsRow) {
  for (int i = 0; i < 8; ++i) list.insertar("A");
  for (int i = 0; i < 7; ++i) list.sacar(1);
  list.insertar("B");
  EXPECT_EQ(newest(), (Slot{0, 146}));
}

// A node that jumps to a freed place takes that row's direction: landing at the left end
// of the last (leftwards) row, the next node turns into the next row, the top one, one step
// right of it, and does not step rightwards along the row it landed on.
TEST_F(PilaLista, AfterAJumpTheNextNodeKeepsTheRowsDirection) {
  for (int i = 0; i < PILALISTA::kMaxNodos; ++i) list.insertar("A");
  list.sacar(0);  // frees (80, 96)
  list.sacar(0);  // and (160, 96)
  list.sacar(1);  // and (80, 346), the serpentine's end
  list.insertar("B");
  ASSERT_EQ(newest(), (Slot{80, 346})) << "(240, 96) was taken: the next free place";
  list.insertar("C");
  EXPECT_EQ(newest(), (Slot{160, 96}));
}

// A jump to a freed place at the start of each row: the next node goes on along that row,
// the way the row runs (rightwards on the first, third and fifth, leftwards on the others),
// not back off its start. The fixture: the full serpentine, its nodes moved so that the
// newest stands two places before the row's start with its step onto a place still taken,
// then three places freed: the row's first two and one behind the newest, where a node
// that went the wrong way would search on to.
TEST_F(PilaLista, AfterAJumpToARowsStartTheNextNodeRunsAlongThatRow) {
  std::vector<Slot> serpentine;
  for (int i = 0; i < PILALISTA::kMaxNodos; ++i) {
    list.insertar("A");
    serpentine.push_back(newest());
  }
  const int places = PILALISTA::kMaxNodos;
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const int start = row == 0 ? 0 : 1 + 6 * row;  // the row's first place
    auto at = [&](int i) { return serpentine[static_cast<size_t>((i + places) % places)]; };
    // From the oldest node on: the places to free, the rest in order, the newest last.
    NODO* q = list.cabezera;
    for (int k = 0; k < places; ++k, q = q->sig) {
      const int place = k < 2     ? start + k
                        : k == 2  ? start - 3
                        : k < 35  ? start + k - 1
                        : k == 35 ? start - 1
                                  : start - 2;
      std::tie(q->posx, q->posy) = at(place);
    }
    const Slot newest_place = at(start - 2);
    list.xx = static_cast<int16_t>(newest_place.first);
    list.yy = static_cast<int16_t>(newest_place.second);
    list.bandera = static_cast<int16_t>((newest_place.second - 96) / 50 % 2);
    for (int i = 0; i < 3; ++i) list.sacar(0);
    ASSERT_TRUE(list.insertar("B"));
    ASSERT_EQ(newest(), at(start)) << "the jump onto the row's start";
    ASSERT_TRUE(list.insertar("C"));
    EXPECT_EQ(newest(), at(start + 1)) << "the next along the row";
    while (!list.vacia()) list.sacar(1);
    for (int i = 0; i < places; ++i) list.insertar("A");
  }
}

TEST_F(PilaLista, StackAndQueueTakeFromEitherEnd) {
  // The nodes stand at x 80, 160, 240 and 320. The text A is at both ends, so a removal must go by
  // position and not by text.
  for (const char* s : {"A", "B", "C", "A"}) list.insertar(s);
  EXPECT_STREQ(list.sacar(0), "A");
  EXPECT_EQ(list.cabezera->posx, 160) << "the head marker moves to the second oldest";
  EXPECT_TRUE(picture_at(160 - 32, 96 - 32, kHeadColour));
  EXPECT_STREQ(list.sacar(1), "A");
  EXPECT_STREQ(list.sacar(1), "C");
  list.insertar("D");
  // Only B at x 160 is left by now, so D goes to 160 + 80 = 240, the place C had.
  EXPECT_EQ(newest(), (Slot{240, 96})) << "the next insertion follows the newest node";
  EXPECT_STREQ(list.sacar(0), "B");
  EXPECT_STREQ(list.sacar(0), "D");
  EXPECT_EQ(list.vacia(), 1);
  list.insertar("E");
  EXPECT_EQ(newest(), (Slot{80, 96})) << "an empty list starts over";
}

TEST_F(PilaLista, ALoneNodeLinksBothWaysAcrossItself) {
  list.insertar("A");
  EXPECT_EQ(list.cabezera->sig, list.cabezera);
  EXPECT_EQ(list.cabezera->ant, list.cabezera);
  EXPECT_EQ(pixel(100, 101), RED);
  EXPECT_EQ(pixel(100, 116), LIGHTBLUE);
  // x 112 is 80 + 32, just right of the node: a list that closes on itself has no end to mark
  // there.
  EXPECT_FALSE(picture_at(112, 96, kGroundRight));
}

TEST_F(PilaLista, RemovingFromAnEmptyListTellsSo) {
  for (int pila : {0, 1}) {
    m.script("wait 5\nkey x");
    // The answer for an empty list is the text "\n", whichever end was asked for.
    EXPECT_STREQ(list.sacar(pila), "\n");
  }
  EXPECT_EQ(dir.listing().find("borrame"), std::string::npos);
}

TEST_F(PilaLista, RandomSequencesKeepTheCircleAndTheOrder) {
  std::mt19937 rng(7);
  // The front of the model is the oldest element and the back the newest, matching sacar(0) and
  // sacar(1).
  std::deque<char> model;
  for (int step = 0; step < 300; ++step) {
    int choice = static_cast<int>(rng() % 3);
    // An empty model forces an insertion, so the removals below never meet an empty list and need
    // no key for its notice.
    if (choice == 0 || model.empty()) {
      char text[2] = {static_cast<char>('A' + rng() % 4), 0};  // repeats wanted
      bool full = model.size() == PILALISTA::kMaxNodos;
      if (full) m.script("wait 5\nkey x");
      ASSERT_EQ(list.insertar(text), !full);
      if (!full) model.push_back(text[0]);
    } else if (choice == 1) {
      ASSERT_EQ(list.sacar(1)[0], model.back());
      model.pop_back();
    } else {
      ASSERT_EQ(list.sacar(0)[0], model.front());
      model.pop_front();
    }
    // The links are checked before chain follows them, as a broken circle could mislead that walk
    // or keep it from ending.
    ASSERT_EQ(check_list(list), "") << "step " << step;
    ASSERT_EQ(chain(list.cabezera), std::string(model.begin(), model.end()));
  }
}

}  // namespace
