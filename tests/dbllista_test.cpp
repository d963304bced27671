// The doubly linked list: the slot path, the search from the focus, and random sequences.
#include "lists/dbllista.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "invariants.h"
#include "list_fixture.h"

namespace {

using Slot = std::pair<int, int>;

class DblLista : public ListScreen {
 protected:
  // Empties the list through sacar, so each test also ends with a series of head removals. The
  // search starts at the focus, hence the focus is put on the head before each one. The count of
  // living nodes must then be back at its starting value, which shows up a node that was unlinked
  // but not destroyed.
  void TearDown() override {
    while (list.cabezera) {
      list.focus = list.cabezera;
      list.sacar(list.cabezera->info);
    }
    EXPECT_EQ(NODO::vivos, nodes_before);
  }
  void insert(char letter, int x, int y) {
    char text[2] = {letter, 0};
    list.insertar(text, x, y);
  }
  // The places in chain order, not in the order of the clicks. A plain chain ends at a null link,
  // a circular one at the link back to the head.
  std::vector<Slot> path() const {
    std::vector<Slot> slots;
    for (NODO* q = list.cabezera; q; q = q->sig) {
      slots.emplace_back(q->posx, q->posy);
      if (q->sig == list.cabezera) break;
    }
    return slots;
  }
  // Clicked in the order K E H B Z, which differs from the letter order B E H K Z, so places and
  // letters can be told apart. The focus ends on Z, the last one inserted.
  void five_letters() {
    insert('K', 300, 200);
    insert('E', 100, 300);
    insert('H', 500, 100);
    insert('B', 50, 150);
    insert('Z', 400, 320);
  }
  DBLLISTA list;
};

TEST_F(DblLista, TheListLiesAlongTheClickPathInLetterOrder) {
  five_letters();
  EXPECT_EQ(chain(list.cabezera), "BEHKZ");
  // Places keep the order of the clicks while letters are sorted into them: B, inserted fourth at
  // (50, 150), ends up at K's click (300, 200) because it is now first.
  EXPECT_EQ(path(), (std::vector<Slot>{{300, 200}, {100, 300}, {500, 100}, {50, 150}, {400, 320}}));
  EXPECT_EQ(list.focus->info[0], 'Z');
  // The figure stands 32 pixels above its node: Z lies at y = 320, so it is looked for at 288. The
  // head marker is 32 pixels left of and above the first place.
  EXPECT_TRUE(picture_at(400, 288, kFigureLeft)) << "after an insertion the figure faces left";
  EXPECT_TRUE(picture_at(268, 168, kHeadColour));
  EXPECT_TRUE(picture_at(268, 200, kGroundLeft)) << "the head of a plain list has no predecessor";
  EXPECT_TRUE(picture_at(432, 320, kGroundRight));
  // E (second slot) links back to B (first slot) in red, 5 pixels below the tops.
  for (double t : {0.1, 0.5}) EXPECT_TRUE(line_near(100, 305, 332, 205, t, RED)) << t;
}

// The new letter is the focus wherever it falls in the chain, plain or circular: the
// figure stands above its node, which need not be the one at the click point (that point
// goes to the end of the path), and nowhere else.
TEST_F(DblLista, TheNewLetterIsTheFocusWhereverItFalls) {
  struct Step {
    char letter;
    int x, y;
  };
  const Step steps[] = {{'K', 300, 200}, {'E', 100, 300}, {'H', 500, 100},
                        {'B', 50, 150},  {'Z', 400, 320}, {'C', 200, 250}};
  for (int circular = 0; circular < 2; ++circular) {
    list.circle(circular);
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(1, s.letter) + (circular ? ", circular" : ", plain"));
      insert(s.letter, s.x, s.y);
      ASSERT_NE(list.focus, nullptr);
      EXPECT_EQ(list.focus->info[0], s.letter);
      for (NODO* q = list.cabezera; q; q = q->sig == list.cabezera ? nullptr : q->sig) {
        EXPECT_EQ(picture_at(q->posx, q->posy - 32, kFigureLeft), q == list.focus)
            << "above " << q->info[0];
        EXPECT_FALSE(picture_at(q->posx, q->posy - 32, kFigureRight)) << "above " << q->info[0];
      }
    }
    TearDown();
  }
}

TEST_F(DblLista, RemovalSearchesFromTheFocusTowardsTheLetter) {
  five_letters();
  m.script("wait 1\ndump walk.bin");
  uint64_t start = m.now_ms();
  EXPECT_STREQ(list.sacar("E"), "E");
  EXPECT_EQ(m.now_ms() - start, 3u * 700u) << "figures above K, H and E";
  EXPECT_EQ(chain(list.cabezera), "BHKZ");
  // The place of the removed letter, the second, drops out of the path; the other nodes stay where
  // they were.
  EXPECT_EQ(path(), (std::vector<Slot>{{300, 200}, {500, 100}, {50, 150}, {400, 320}}));
  EXPECT_EQ(list.focus->info[0], 'H');
}

// In a circular list the walk keeps to the direction the letters give, around the circle:
// from G towards A it goes back through E and C, not one step forward to A.
TEST_F(DblLista, ACircularWalkKeepsToTheLettersDirection) {
  list.circle(true);
  insert('A', 100, 100);
  insert('C', 200, 200);
  insert('E', 300, 100);
  insert('G', 400, 200);
  ASSERT_EQ(list.focus->info[0], 'G');
  // Three pauses of 700 ms last 2100 ms, so a dump at 2050 falls within the last pause, with all
  // the figures drawn and A not yet removed.
  m.script("wait 2050\ndump walk.bin");
  uint64_t start = m.now_ms();
  EXPECT_STREQ(list.sacar("A"), "A");
  EXPECT_EQ(m.now_ms() - start, 3u * 700u) << "figures above E, C and A";
  // Taken just before the removal: the figures of the walk are still there.
  std::ifstream in("walk.bin", std::ios::binary);
  std::vector<uint8_t> walk((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(walk.size(), 640u * 480u);
  auto figure_over = [&](const NODO& at) {
    // Samples the middle of the 32 x 32 picture that sits directly above the node.
    return walk[(at.posy - 32 + 16) * 640 + at.posx + 16] == kFigureRight;
  };
  // A has left the chain by now, so C, E and G are checked. G was the focus, where the walk
  // started, and gets no figure.
  for (NODO* q = list.cabezera; q; q = q->sig == list.cabezera ? nullptr : q->sig)
    EXPECT_EQ(figure_over(*q), q->info[0] != 'G') << q->info[0];
  EXPECT_EQ(list.focus->info[0], 'C') << "the successor of the removed head";
  EXPECT_EQ(chain(list.cabezera), "CEG");
}

TEST_F(DblLista, TheFocusPredecessorIsCheckedWithOnePause) {
  five_letters();
  uint64_t start = m.now_ms();
  list.sacar("K");
  // K comes just before the focus Z, so the first node looked at is the right one.
  EXPECT_EQ(m.now_ms() - start, 700u);
  EXPECT_EQ(list.focus->info[0], 'Z');
}

TEST_F(DblLista, HeadAndLastRemovalsInAPlainList) {
  five_letters();
  list.focus = list.cabezera;
  list.sacar("B");
  EXPECT_EQ(list.cabezera->info[0], 'E');
  EXPECT_EQ(list.cabezera->ant, nullptr);
  EXPECT_EQ(list.focus, list.cabezera);
  EXPECT_TRUE(picture_at(100 - 32, 300, kGroundLeft));
  // E, H, K and Z are left, so three steps from the head reach Z. It has no successor to take the
  // focus, which therefore falls back to K.
  list.focus = list.cabezera->sig->sig->sig;  // Z
  list.sacar("Z");
  EXPECT_EQ(list.focus->info[0], 'K');
  EXPECT_TRUE(picture_at(50 + 32, 150, kGroundRight));
}

TEST_F(DblLista, CircularLinksAndTheLastNode) {
  list.circle(true);
  insert('A', 100, 150);
  EXPECT_EQ(list.cabezera->ant, list.cabezera);
  EXPECT_EQ(list.cabezera->sig, list.cabezera);
  insert('C', 250, 150);
  insert('E', 400, 250);
  EXPECT_EQ(list.cabezera->ant->info[0], 'E');
  EXPECT_EQ(list.cabezera->ant->sig, list.cabezera);
  // The head's red link runs to the last node's right edge.
  for (double t : {0.2, 0.6}) EXPECT_TRUE(line_near(100, 155, 432, 255, t, RED)) << t;
  EXPECT_FALSE(picture_at(68, 150, kGroundLeft));
  list.focus = list.cabezera;
  list.sacar("A");
  list.sacar("C");
  list.sacar("E");
  EXPECT_EQ(list.cabezera, nullptr);
  EXPECT_EQ(list.focus, nullptr);
  EXPECT_FALSE(list.ultimo);
}

TEST_F(DblLista, AMissingLetterWalksToTheEndAndTellsSo) {
  five_letters();
  list.focus = list.cabezera;
  // The key is there to close the message about the missing letter, which would otherwise keep
  // waiting.
  m.script("key x");
  uint64_t start = m.now_ms();
  EXPECT_STREQ(list.sacar("Y"), "\n");
  // From the head B, four nodes follow up to the end: E, H, K and Z, one pause each. The few extra
  // milliseconds allow for the message.
  EXPECT_GE(m.now_ms() - start, 4u * 700u);
  EXPECT_LE(m.now_ms() - start, 4u * 700u + 5);
  EXPECT_EQ(chain(list.cabezera), "BEHKZ");
}

TEST_F(DblLista, RandomSequencesKeepLinksOrderAndSlotPath) {
  for (int circular = 0; circular < 2; ++circular) {
    list.circle(circular);
    // Fixed seeds, 99 and 100, make a failing step repeatable.
    std::mt19937 rng(99 + circular);
    std::vector<Slot> slots;  // the path as the user made it
    for (int step = 0; step < 120; ++step) {
      char letter = static_cast<char>('A' + rng() % 26);
      char text[2] = {letter, 0};
      std::string letters = chain(list.cabezera);
      size_t at = letters.find(letter);
      // A letter already in the list is removed, any other is inserted, so there are never
      // duplicates. The letter's index in the chain is also the index of its place, which is why
      // the same number erases the slot.
      if (at != std::string::npos) {
        list.sacar(text);
        slots.erase(slots.begin() + static_cast<long>(at));
      } else {
        int x = static_cast<int>(rng() % 601), y = 96 + static_cast<int>(rng() % 255);
        list.insertar(text, x, y);
        // The new place goes to the end of the path wherever the letter itself is sorted in.
        slots.emplace_back(x, y);
        // Moving the focus now and then makes later searches start from different nodes and run in
        // both directions.
        if (rng() % 3 == 0 && list.focus->sig) list.focus = list.focus->sig;  // an arrow key
      }
      ASSERT_EQ(check_list(list), "") << "step " << step;
      ASSERT_EQ(path(), slots) << "step " << step;
    }
    // The next round begins with an empty slot vector, so no node of this round may remain.
    while (list.cabezera) {
      list.focus = list.cabezera;
      list.sacar(list.cabezera->info);
    }
  }
}

}  // namespace
