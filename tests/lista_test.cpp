// The sorted singly linked list: the worked examples, the walk, and random sequences.
#include "lists/lista.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "invariants.h"
#include "list_fixture.h"

namespace {

// These tests drive a LISTA through insertar, circle and sacar, and judge it by its chain, its
// focus, the pixels on the screen and the machine's clock. Links run from 32 pixels right of a
// node's corner to the next node's left edge, both 20 rows down; the head picture and the figure
// stand 32 rows above their nodes. Time is checked because a search costs 700 ms for each node it
// steps to. The teardown empties the list by taking its head repeatedly, which needs no walk, then
// compares the live node count with the one taken in set-up.
class Lista : public ListScreen {
 protected:
  void TearDown() override {
    while (list.cabezera) list.sacar(list.cabezera->info);
    EXPECT_EQ(NODO::vivos, nodes_before) << "every node was freed";
  }
  void insert(char letter, int x, int y) {
    char text[2] = {letter, 0};
    list.insertar(text, x, y);
  }
  LISTA list;
};

TEST_F(Lista, ThreeLettersStayWhereTheyWereClicked) {
  // Clicked out of order to cover three cases: into an empty list, before the head, and between
  // two nodes.
  insert('K', 300, 200);
  insert('E', 100, 300);
  insert('H', 500, 100);
  EXPECT_EQ(chain(list.cabezera), "EHK");
  // The focus is on the node inserted last, though it sorts into the middle.
  EXPECT_EQ(list.focus->info[0], 'H');
  // From E's right edge (100 + 32, 300 + 20) to H's left edge. The midpoint (316, 220) isn't
  // sampled because K's picture covers it.
  for (double t : {0.1, 0.3, 0.9}) EXPECT_TRUE(line_near(132, 320, 500, 120, t, LIGHTBLUE)) << t;
  for (double t : {0.1, 0.5, 0.7})
    EXPECT_TRUE(line_near(532, 120, 300, 220, t, LIGHTBLUE)) << "t " << t;
  EXPECT_TRUE(picture_at(332, 200, kGroundRight));
  EXPECT_TRUE(picture_at(68, 268, kHeadColour));
  // The figure stands over the focus H, at 100 - 32 = 68.
  EXPECT_TRUE(picture_at(500, 68, kFigureRight));
  EXPECT_TRUE(picture_at(300, 200, kNodeColour));
  EXPECT_FALSE(picture_at(68, 300, kGroundLeft)) << "no left ground in a singly linked list";
  int label = 0;
  for (int y = 235; y < 248; ++y)
    for (int x = 300; x < 340; ++x) label += pixel(x, y) == WHITE;
  EXPECT_GT(label, 10) << "the hex label under the node";
  EXPECT_TRUE(m.shows_text(309, 208, SMALL_FONT, 4, BLACK, "K")) << "the letter on the node";
  // The label is the node's x in hex: 300 is 0x12c.
  EXPECT_TRUE(m.shows_text(300, 235, SMALL_FONT, 4, WHITE, "0x12ch"));
}

// A node on its own: its letter and label, and the ground pictures of its null links.
TEST_F(Lista, ANodeDrawsItsLetterLabelAndGrounds) {
  struct Case {
    int x, tipo;
    const char* label;
  };
  for (const Case& c : {Case{80, 0, "0x50h"}, Case{0, 1, "0x0h"}, Case{600, 1, "0x258h"}}) {
    m.open_graphics();
    // A red ground shows which pixels the node clears and which it leaves alone.
    setfillstyle(SOLID_FILL, RED);
    bar(0, 100, 639, 300);  // lines of earlier nodes, say
    NODO* n = crea_nodo("Q", c.x, 150, c.tipo);
    n->actualizar();
    // The node's rectangle is background again: 35 columns, 51 rows.
    for (int y = 190; y <= 200; ++y) {
      if (c.x + 35 >= 640) continue;
      EXPECT_NE(pixel(c.x + 34, y), RED) << c.label;
      EXPECT_EQ(pixel(c.x + 35, y), RED) << c.label;
    }
    EXPECT_NE(pixel(c.x + 33, 200), RED);
    EXPECT_EQ(pixel(c.x + 33, 201), RED);
    EXPECT_TRUE(m.shows_text(c.x + 9, 158, SMALL_FONT, 4, BLACK, "Q")) << c.label;
    EXPECT_TRUE(m.shows_text(c.x, 185, SMALL_FONT, 4, WHITE, c.label)) << c.label;
    EXPECT_EQ(pixel(std::min(639, c.x + 33), 180), kGroundRight) << c.label;
    // At x = 0 the left ground would fall off the screen, so there is nothing to sample.
    if (c.x >= 32) {
      EXPECT_EQ(picture_at(c.x - 32, 150, kGroundLeft), c.tipo != 0) << c.label;
    }
    delete n;
    // Destroyed, it leaves the background dots from 35 pixels left to 70 right of it.
    const unsigned char dots[8] = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};
    // The row picks a byte by y % 8 and the column a bit by x % 8: at y = 150 the byte is 0x22, so
    // columns with x % 8 of 2 or 6 are blue.
    for (int y = 150; y <= 200; y += 10)
      for (int x = std::max(0, c.x - 35); x <= std::min(639, c.x + 70); ++x)
        ASSERT_EQ(pixel(x, y), dots[y % 8] & (0x80 >> (x % 8)) ? BLUE : BLACK) << x << "," << y;
  }
}

TEST_F(Lista, CircularLinkRunsBackToTheHead) {
  list.circle(true);
  insert('K', 300, 200);
  EXPECT_EQ(list.cabezera->sig, list.cabezera);
  EXPECT_EQ(pixel(316, 220), LIGHTBLUE) << "a lone node links across its own picture";
  insert('E', 100, 300);
  insert('H', 500, 100);
  EXPECT_EQ(chain(list.cabezera), "EHK");
  for (double t : {0.1, 0.5, 0.9}) EXPECT_TRUE(line_near(332, 220, 100, 320, t, LIGHTBLUE)) << t;
  // The last node's link isn't null in a circle, so it gets no ground picture.
  EXPECT_FALSE(picture_at(332, 200, kGroundRight));
}

TEST_F(Lista, EqualLettersGoBeforeTheHeadAndAfterLaterEquals) {
  // The x positions tell equal letters apart, since their text is the same.
  insert('B', 10, 100);
  insert('D', 100, 100);
  NODO* first_d = list.cabezera->sig;
  insert('D', 200, 100);
  EXPECT_EQ(first_d->sig->posx, 200) << "after the equal letter";
  insert('B', 300, 100);
  EXPECT_EQ(list.cabezera->posx, 300) << "an equal head letter goes in front";
}

TEST_F(Lista, TheWalkVisitsEachNodeAfterTheHeadAndStays) {
  insert('A', 50, 150);
  insert('C', 150, 150);
  insert('E', 250, 150);
  insert('G', 350, 150);
  m.script("key x");  // closes the not-found message
  uint64_t start = m.now_ms();
  EXPECT_STREQ(list.sacar("Z"), "\n");
  // Three nodes follow the head, so the failed search takes 3 x 700 = 2100 ms.
  EXPECT_GE(m.now_ms() - start, 3u * 700u);
  EXPECT_LE(m.now_ms() - start, 3u * 700u + 5) << "and a poll of the message box";
  for (int x : {150, 250, 350}) EXPECT_TRUE(picture_at(x, 118, kFigureRight)) << x;
  EXPECT_EQ(chain(list.cabezera), "ACEG");
}

TEST_F(Lista, RemovingTheHeadTakesNoWalk) {
  insert('A', 50, 150);
  insert('C', 150, 150);
  uint64_t start = m.now_ms();
  EXPECT_STREQ(list.sacar("A"), "A");
  EXPECT_EQ(m.now_ms(), start);
  EXPECT_EQ(chain(list.cabezera), "C");
  EXPECT_EQ(list.focus, list.cabezera);
}

TEST_F(Lista, RemovingAnotherNodeWalksToItAndFocusesTheHead) {
  insert('A', 50, 150);
  insert('C', 150, 150);
  insert('E', 250, 150);
  uint64_t start = m.now_ms();
  EXPECT_STREQ(list.sacar("E"), "E");
  // Two steps, to C and then to E: 2 x 700 ms.
  EXPECT_EQ(m.now_ms() - start, 1400u);
  EXPECT_EQ(list.focus, list.cabezera);
  EXPECT_TRUE(picture_at(150, 150, kNodeColour));
  EXPECT_TRUE(picture_at(182, 150, kGroundRight)) << "C is last now";
}

TEST_F(Lista, RemovingTheHeadOfACircleRelinksTheLast) {
  list.circle(true);
  insert('A', 50, 150);
  insert('C', 150, 150);
  insert('E', 250, 150);
  list.sacar("A");
  EXPECT_EQ(list.cabezera->info[0], 'C');
  // Two nodes remain, so two links must lead back to the new head.
  EXPECT_EQ(list.cabezera->sig->sig, list.cabezera);
  EXPECT_EQ(list.focus, list.cabezera);
  list.sacar("C");
  list.sacar("E");
  EXPECT_EQ(list.cabezera, nullptr);
  EXPECT_EQ(list.focus, nullptr);
  int marks = 0;
  // Black and blue are the two lowest colours, so anything above BLUE is a leftover of a node,
  // link or picture.
  for (int y = 64; y <= 400; ++y)
    for (int x = 0; x < 640; ++x) marks += pixel(x, y) > BLUE;
  EXPECT_EQ(marks, 0) << "only the background and the blue fan are left";
}

TEST_F(Lista, EmptyListShowsTheMessageAtOnce) {
  m.script("wait 5\ndump msg.bin\nkey x");
  uint64_t start = m.now_ms();
  EXPECT_STREQ(list.sacar("A"), "\n");
  // Far below one 700 ms step: an empty list is not walked.
  EXPECT_LT(m.now_ms() - start, 50u);
  EXPECT_EQ(dir.listing().find("borrame.tmp"), std::string::npos);
}

TEST_F(Lista, RandomInsertsAndRemovalsKeepTheInvariants) {
  for (int circular = 0; circular < 2; ++circular) {
    list.circle(circular);
    // A fixed seed for each linking makes a failing step repeatable.
    std::mt19937 rng(1234 + circular);
    std::map<char, std::pair<int, int>> placed;
    for (int step = 0; step < 120; ++step) {
      char letter = static_cast<char>('A' + rng() % 26);
      char text[2] = {letter, 0};
      // A letter already in the list is removed, otherwise it is inserted, so letters stay unique
      // and can key the map.
      if (placed.count(letter)) {
        list.sacar(text);
        placed.erase(letter);
      } else {
        // x falls in 0 to 600 and y in 96 to 350, the area the mouse is confined to when placing a
        // node.
        int x = static_cast<int>(rng() % 601), y = 96 + static_cast<int>(rng() % 255);
        list.insertar(text, x, y);
        placed[letter] = {x, y};
      }
      ASSERT_EQ(check_list(list), "") << "step " << step;
      ASSERT_EQ(chain(list.cabezera).size(), placed.size());
      for (NODO* q = list.cabezera; q; q = q->sig) {
        ASSERT_EQ(std::make_pair(static_cast<int>(q->posx), static_cast<int>(q->posy)),
                  placed[q->info[0]])
            << "a node moved";
        // A circular list has no null link, so the loop must stop on returning to the head.
        if (q->sig == list.cabezera) break;
      }
    }
    while (list.cabezera) list.sacar(list.cabezera->info);
  }
}

}  // namespace
