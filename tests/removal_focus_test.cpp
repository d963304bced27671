// Where the focus and the figure stand after a removal, in both sorted kinds, plain and
// circular, for the head, a node in the middle and the last node.
#include "list_fixture.h"
#include "lists/dbllista.h"
#include "lists/lista.h"

namespace {

class RemovalFocus : public ListScreen {
 protected:
  static NODO* find(NODO* head, char letter) {
    NODO* q = head;
    while (q && q->info[0] != letter) q = q->sig == head ? nullptr : q->sig;
    return q;
  }
  // The figure stands over `focus` in `colour`, and over no other node.
  void expect_figure_only_over(NODO* head, NODO* focus, int colour) const {
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(picture_at(focus->posx, focus->posy - 32, colour));
    for (NODO* q = head; q; q = q->sig == head ? nullptr : q->sig)
      if (q != focus) {
        for (int figure : {kFigureLeft, kFigureRight})
          EXPECT_FALSE(picture_at(q->posx, q->posy - 32, figure)) << "over " << q->info;
      }
  }
};

TEST_F(RemovalFocus, EachKindPutsTheFocusAndTheFigureWhereTheyBelong) {
  struct Case {
    const char* what;
    bool doble, circular;
    char focus_before, removed, focus_after;
  };
  const Case cases[] = {
      // The singly linked list always comes back to its head, the figure facing right.
      {"Sencilla, head", false, false, 'E', 'A', 'C'},
      {"Sencilla, middle", false, false, 'E', 'C', 'A'},
      {"Sencilla, last", false, false, 'E', 'E', 'A'},
      {"Sencilla circular, middle", false, true, 'E', 'C', 'A'},
      {"Sencilla circular, last", false, true, 'E', 'E', 'A'},
      // The doubly linked one goes on to the successor (the predecessor at the end of a
      // plain list), the figure facing left.
      {"Doble, head", true, false, 'A', 'A', 'C'},
      {"Doble, middle at the focus", true, false, 'C', 'C', 'E'},
      {"Doble, middle from the head", true, false, 'A', 'C', 'E'},
      {"Doble, middle from the end", true, false, 'E', 'C', 'E'},
      {"Doble, last", true, false, 'E', 'E', 'C'},
      {"Doble circular, middle", true, true, 'A', 'C', 'E'},
      {"Doble circular, last", true, true, 'E', 'E', 'A'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LISTA sencilla;
    DBLLISTA doble;
    sencilla.circle(c.circular);
    doble.circle(c.circular);
    int x = 100;
    for (const char* letter : {"A", "C", "E"}) {
      if (c.doble)
        doble.insertar(letter, x, 150);
      else
        sencilla.insertar(letter, x, 150);
      x += 200;
    }
    NODO*& head = c.doble ? doble.cabezera : sencilla.cabezera;
    NODO*& focus = c.doble ? doble.focus : sencilla.focus;
    focus = find(head, c.focus_before);
    const char removed[2] = {c.removed, 0};
    EXPECT_STREQ(c.doble ? doble.sacar(removed) : sencilla.sacar(removed), removed);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->info[0], c.focus_after);
    expect_figure_only_over(head, focus, c.doble ? kFigureLeft : kFigureRight);
    sencilla.liberar();
    doble.liberar();
  }
}

}  // namespace
