// The code panel's model on a virtual clock, and the tables of code it shows.
#include "host/code_panel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/code_text.h"

namespace {

host::events::Code line(int number) { return {"sencilla-sacar", number, {}}; }

int lit_at(host::CodePanel& panel, uint64_t us) {
  const host::events::Code* code = panel.lit(us);
  return code ? code->line : 0;
}

TEST(CodePanel, AnOperationDoneAtOnceIsShownALineAtATimeAndStaysOnItsLast) {
  host::CodePanel panel;
  EXPECT_EQ(lit_at(panel, 0), 0);
  for (int n : {1, 2, 7}) panel.told(line(n), 1000);
  EXPECT_EQ(lit_at(panel, 1000), 1);
  EXPECT_EQ(lit_at(panel, 1000 + host::kCodeStepUs - 1), 1);
  EXPECT_EQ(lit_at(panel, 1000 + host::kCodeStepUs), 2);
  EXPECT_EQ(lit_at(panel, 1000 + 2 * host::kCodeStepUs), 7);
  EXPECT_EQ(lit_at(panel, 1000 + 60 * host::kCodeStepUs), 7) << "the last line stays";
}

// A walk: the removal's first lines, then a step every 700 ms of the program, each
// ending on the line that moved the pointer onto the figure's node.
TEST(CodePanel, AWalksStepsShareTheTimeTheProgramGivesThem) {
  host::CodePanel panel;
  for (int n : {1, 2, 3, 4, 5}) panel.told(line(n), 0);
  EXPECT_EQ(lit_at(panel, 2 * host::kCodeStepUs), 3);
  for (int n : {3, 4, 5}) panel.told(line(n), 700'000);
  EXPECT_EQ(lit_at(panel, 700'000), 3) << "what waited of the first burst is passed over";
  EXPECT_EQ(lit_at(panel, 700'000 + 233'333), 4) << "a third of the 700 ms each";
  EXPECT_EQ(lit_at(panel, 700'000 + 466'666), 5);
  for (int n : {3, 8}) panel.told(line(n), 1'400'000);
  EXPECT_EQ(lit_at(panel, 1'400'000), 3);
  EXPECT_EQ(lit_at(panel, 1'400'000 + host::kCodeStepUs), 8) << "never slower than the host's pace";
  panel.told({"sencilla-insertar", 1, {}}, 1'400'001);
  EXPECT_EQ(lit_at(panel, 1'400'001), 1) << "a new operation";
  panel.told(line(2), 1'400'001);
  EXPECT_EQ(lit_at(panel, 1'400'001 + host::kCodeStepUs - 1), 1) << "at the host's own pace";
}

TEST(CodeText, TheProgramsTablesHoldTheSameOperationsInBothLanguages) {
  const host::CodeText& es = host::program_code("es");
  const host::CodeText& en = host::program_code("en");
  ASSERT_EQ(es.operations.size(), en.operations.size());
  for (const host::CodeOperation& operation : es.operations) {
    const host::CodeOperation* english = en.find(operation.name);
    ASSERT_TRUE(english) << operation.name;
    EXPECT_EQ(english->lines.size(), operation.lines.size()) << operation.name;
  }
  ASSERT_TRUE(es.find("sencilla-insertar"));
  EXPECT_EQ(es.find("sencilla-insertar")->lines[11], "  p->sig = n;");
}

TEST(CodeText, ATableOutOfShapeOrBoundsIsRefused) {
  const char* bad[] = {
      "1|x\n",                   // a line before any operation
      "== a\n 2|x\n",            // a gap in the numbers
      "== a\n1|x\n== a\n1|y\n",  // a name twice
      "== a\n",                  // no lines
      "== a\nx\n",               // not numbered
      "== a\n1|\x1b[2J\n",       // a control character
  };
  for (const char* text : bad) EXPECT_THROW(host::read_code_text(text), std::runtime_error) << text;
  EXPECT_THROW(host::read_code_text("== a\n1|" + std::string(host::kMaxCodeLineBytes, 'x')),
               std::runtime_error);
  EXPECT_EQ(host::read_code_text("# note\n\n== a\n 1|  x\n").operations[0].lines[0], "  x");
}

}  // namespace
