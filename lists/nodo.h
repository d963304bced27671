// The node of every list: one letter, the place of its picture and its two links. It
// draws itself (picture, letter, hex label, links as lines, ground pictures for null
// links) and wipes its surroundings when destroyed.
#pragma once

#include <cstdint>

class NODO {
 public:
  NODO(int a, int b, int type);
  ~NODO();
  NODO(const NODO&) = delete;
  NODO& operator=(const NODO&) = delete;

  void actualizar();

  int16_t posx;
  int16_t posy;
  int16_t tipo;  // 0: a null `ant` shows nothing; 1: it shows the left ground picture
  char info[2];
  NODO* ant;
  NODO* sig;

  // Nodes alive: every node a list makes it must destroy again.
  static int vivos;
};

// A new node at (a, b) holding the first character of `x`, or nullptr when no memory is
// left (the list then stays as it was). Its bare picture is drawn at once.
NODO* crea_nodo(const char* x, int a, int b, int type);

// Destroys every node of a plain or circular chain and empties `cabezera`.
void libera_cadena(NODO*& cabezera);

// Makes the next `count` node allocations fail, as when memory is exhausted (for tests).
void fail_next_node_allocations(int count);

// An arrow head with its tip at (x, y), pointing left when dir is non-zero.
void punta(int x, int y, int dir);

// Where every list kind lives on the screen: (0, 64) to (640, 400).
constexpr int kAreaLeft = 0, kAreaTop = 64, kAreaRight = 640, kAreaBottom = 400;

// The background of the list area with its blue fan: the first steps of every redraw.
void limpia_area_lista();
// Draws the nodes from the head along `sig`, each once, and the head marker.
void dibuja_cadena(NODO* cabezera);
// The message of a removal that found nothing.
void mensaje_no_existe();
// The message of a stack and queue list that has no place left for a node.
void mensaje_lista_llena();
