// The table of list kinds is what the program and its tests know of the kinds: a fourth
// kind in a scratch copy of it is offered by the list-kind dialog, has its list started
// afresh with the program's, is among what the monkey plays and is found by its name in
// the machine's events, with no other change.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/fresh_start.h"
#include "app/globales.h"
#include "app/pregunta.h"
#include "app/tipos_lista.h"
#include "monkey.h"
#include "scratch_kind.h"
#include "services/graphics.h"
#include "test_machine.h"

namespace {

int scratch_resets = 0;
void reset_scratch() { ++scratch_resets; }

class ListKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.push_back(scratch_kind(&Textos::enlace, reset_scratch));
    scratch_resets = 0;
  }
  void TearDown() override { start_program_afresh(); }
  std::vector<ClaseDeLista> scratch{kClasesDeLista.begin(), kClasesDeLista.end()};
};

TEST_F(ListKinds, TheDialogOffersAKindAddedToTheTable) {
  ScratchDir dir;
  TestMachine m;
  m.open_graphics();
  write_solid_icon("chek1.icc", GREEN);
  // The link list set to circular, then the kind list's fourth entry, then "Aceptar".
  m.script(
      "wait 50\nclick 390 160\nwait 300\nclick 350 203\nwait 300\n"
      "click 210 160\nwait 300\nclick 150 247\nwait 300\nclick 280 197");
  pregunta(scratch);
  EXPECT_EQ(tipo, kTiposDeLista);
  EXPECT_EQ(estilo, 1) << "its linking is chosen, as its entry says";
}

TEST_F(ListKinds, AFreshStartResetsEveryKindOfTheTable) {
  TestMachine m;
  start_program_afresh(scratch);
  EXPECT_EQ(scratch_resets, 1);
  start_program_afresh();
  EXPECT_EQ(scratch_resets, 1) << "the program's own table has no scratch kind";
}

TEST_F(ListKinds, TheMonkeyPlaysEveryKindAndLinkingOfTheTable) {
  const std::vector<std::pair<int, int>> planned = kinds_and_linkings(scratch);
  const std::vector<std::pair<int, int>> expected = {
      {kSencilla, 0}, {kSencilla, 1},     {kDoble, 0},       {kDoble, 1},
      {kPilaCola, 0}, {kTiposDeLista, 0}, {kTiposDeLista, 1}};
  EXPECT_EQ(planned, expected) << "the stack and queue list is always circular: one round";
}

// A host that reads the machine's `list KIND ...` events asks the table for the kind.
TEST_F(ListKinds, AHostFindsAKindByItsNameInTheEvents) {
  EXPECT_EQ(clase_de_clave("scratch", scratch), &scratch.back());
  EXPECT_EQ(clase_de_clave("scratch"), nullptr);
  struct Case {
    const char* clave;
    TipoLista tipo;
    Enlaces enlaces;
  };
  const Case cases[] = {{"sencilla", kSencilla, Enlaces::kSoloSiguiente},
                        {"doble", kDoble, Enlaces::kSiguienteYAnterior},
                        {"pila-cola", kPilaCola, Enlaces::kSiguienteYAnterior}};
  for (const Case& c : cases) {
    const ClaseDeLista* clase = clase_de_clave(c.clave);
    ASSERT_NE(clase, nullptr) << c.clave;
    EXPECT_EQ(clase->tipo, c.tipo) << c.clave;
    EXPECT_EQ(clase->enlaces, c.enlaces) << c.clave;
  }
}

}  // namespace
