/*
 * Turns a list into a plain vector of its nodes by following sig, then tests that vector against
 * one rule after another, each of which returns an empty string or the breach it met. A failed
 * walk is reported at once, since the other rules need the full vector. Where several rules given
 * to first_of fail, the caller hears of the first in the order given, though each has run.
 */
#include "invariants.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

namespace {

constexpr int kMostNodes = 1000;  // a walk longer than this is a broken chain

// The nodes from the head along `sig`, stopping at null or back at the head; empty with
// `error` set when the chain loops elsewhere or never ends.
std::vector<const NODO*> walk(const NODO* head, std::string& error) {
  std::vector<const NODO*> nodes;
  std::set<const NODO*> seen;
  for (const NODO* q = head; q; q = q->sig) {
    // Meeting the head again ends the loop below before it gets here, so a repeat is another node:
    // A, B, C and back to B.
    if (!seen.insert(q).second) {
      error = "the chain loops back to a node other than the head";
      return {};
    }
    nodes.push_back(q);
    if (q->sig == head || static_cast<int>(nodes.size()) > kMostNodes) break;
  }
  return nodes;
}

std::string sorted(const std::vector<const NODO*>& nodes) {
  // Letters compare as unsigned bytes, so 0xA4 sorts after z even where char is signed. Equal
  // neighbours pass.
  for (size_t i = 1; i < nodes.size(); ++i)
    if (static_cast<unsigned char>(nodes[i]->info[0]) <
        static_cast<unsigned char>(nodes[i - 1]->info[0]))
      return "letters decrease along sig";
  return "";
}

std::string focus_rule(const NODO* focus, const std::vector<const NODO*>& nodes) {
  if ((focus == nullptr) != nodes.empty())
    return "focus null but the list has nodes, or the reverse";
  // Only addresses are compared, so a focus left on a node outside the list is reported without
  // being read.
  if (focus && std::find(nodes.begin(), nodes.end(), focus) == nodes.end())
    return "focus is not a node of the list";
  return "";
}

std::string closure(const std::vector<const NODO*>& nodes, bool circular) {
  if (nodes.empty()) return "";
  const NODO* last = nodes.back();
  if (circular && last->sig != nodes.front()) return "the last node does not lead back to the head";
  if (!circular && last->sig != nullptr) return "the last node of a plain list has a successor";
  return "";
}

std::string both_ways(const std::vector<const NODO*>& nodes, bool circular) {
  for (const NODO* q : nodes) {
    if (q->tipo != 1) return "a node of a doubly linked list has tipo 0";
    // In a circular list the last node's successor is the head, so this also covers the head's
    // ant.
    if (q->sig && q->sig->ant != q) return "a successor's ant is not its predecessor";
  }
  if (!nodes.empty()) {
    const NODO* head_ant = nodes.front()->ant;
    if (circular && head_ant != nodes.back()) return "the head's ant is not the last node";
    if (!circular && head_ant != nullptr) return "the head of a plain list has a predecessor";
  }
  return "";
}

std::string first_of(std::initializer_list<std::string> errors) {
  for (const std::string& e : errors)
    if (!e.empty()) return e;
  return "";
}

}  // namespace

// A walk that fails gives 0, the same as an empty list, as the error is dropped.
int nodes_in(const NODO* head) {
  std::string ignored;
  return static_cast<int>(walk(head, ignored).size());
}

std::string check_list(const LISTA& l) {
  std::string error;
  std::vector<const NODO*> nodes = walk(l.cabezera, error);
  if (!error.empty()) return error;
  for (const NODO* q : nodes)
    if (q->ant || q->tipo != 0) return "a node of the singly linked list has an ant or tipo 1";
  if (l.ultimo) return "ultimo is set between operations";
  return first_of({sorted(nodes), focus_rule(l.focus, nodes), closure(nodes, l.circular)});
}

std::string check_list(const DBLLISTA& l) {
  std::string error;
  std::vector<const NODO*> nodes = walk(l.cabezera, error);
  if (!error.empty()) return error;
  if (l.ultimo) return "ultimo is set between operations";
  return first_of({sorted(nodes), focus_rule(l.focus, nodes), closure(nodes, l.circular),
                   both_ways(nodes, l.circular)});
}

std::string check_list(const PILALISTA& l) {
  std::string error;
  std::vector<const NODO*> nodes = walk(l.cabezera, error);
  if (!error.empty()) return error;
  if ((l.vacia() == 1) != nodes.empty()) return "vacia disagrees with the chain";
  // This list is held to the circular rules whatever its state; letters may come in any order and
  // no focus is checked.
  return first_of({closure(nodes, true), both_ways(nodes, true)});
}
