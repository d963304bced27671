// The text tables: the generator's conversion to code page 437 and its refusals, and the
// program's table as it is built.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/tipos_lista.h"
#include "scratch_kind.h"
#include "services/graphics.h"
#include "services/textos.h"
#include "test_machine.h"
#include "toolkit/combo.h"

namespace {

// The scratch directory is current while a test runs, so the tables, the generated files and
// err.txt are plain relative names there and leave with it.
class TextGenerator : public ::testing::Test {
 protected:
  // Runs the generator on the tables given as LANG=TEXT; gives its exit code, with what it
  // wrote to stderr in `errors` and the generated source in `source`.
  int generate(const std::vector<std::pair<std::string, std::string>>& tables) {
    // The arguments keep the order of `tables`. It matters, because the first language is the one
    // the others are compared with.
    std::string args;
    for (const auto& [language, text] : tables) {
      std::ofstream(language + ".txt", std::ios::binary) << text;
      args += " " + language + "=" + language + ".txt";
    }
    // The quotes allow for spaces in the generator's path. The shell empties err.txt at each run,
    // so `errors` holds the messages of the latest run only, even when a test generates several
    // times.
    std::string command = std::string("'") + TEXTGEN_EXE + "' out.h out.cpp" + args + " 2> err.txt";
    int status = std::system(command.c_str());
    errors = slurp("err.txt");
    source = slurp("out.cpp");
    // system gives a wait status, not an exit code; -1 stands for a generator that did not exit
    // normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ScratchDir dir;
  std::string errors, source;
};

TEST_F(TextGenerator, WritesCodePage437WithEscapesAndContinuations) {
  ASSERT_EQ(generate({{"es",
                       "# a comment\n"
                       "hola   \"¿Qué tal, niño?\"\n"
                       "\n"
                       "largo  \"uno\\n\"\n"
                       "       \"  \\\"dos\\\" \\\\ █\"\n"}}),
            0)
      << errors;
  // Bytes above 127 are expected as octal escapes: ñ is 164 in code page 437, written \244. Three
  // digits are the most an octal escape takes, so the letter o after it stays a letter.
  EXPECT_NE(source.find(".hola = \"\\250Qu\\202 tal, ni\\244o?\","), std::string::npos) << source;
  // The continuation is joined with nothing in between: the two spaces before dos come from inside
  // its own quotes.
  EXPECT_NE(source.find(".largo = \"uno\\n  \\\"dos\\\" \\\\ \\333\","), std::string::npos)
      << source;
  EXPECT_NE(slurp("out.h").find("const char* largo;"), std::string::npos);
}

TEST_F(TextGenerator, RefusesWhatItCannotTurnIntoATable) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> tables;
    const char* error;
  };
  // A message names the file and line at fault. A name missing from the second table has no line
  // to point to, so that one gives only the file, while a surplus name is reported at its own
  // line.
  const Case cases[] = {
      {"a character outside code page 437",
       {{"es", "a \"x\"\nb \"10 €\"\n"}},
       "es.txt:2: a character that code page 437 lacks, after \"10 \""},
      {"a name given twice",
       {{"es", "a \"x\"\na \"y\"\n"}},
       "es.txt:2: a given twice (first on line 1)"},
      {"a name that is not one",
       {{"es", "dos-palabras \"x\"\n"}},
       "es.txt:1: \"dos-palabras\" is not a name"},
      {"no closing quote", {{"es", "a \"x\n"}}, "es.txt:1: the closing quote is missing"},
      {"no text", {{"es", "a\n"}}, "es.txt:1: a quoted text expected"},
      {"an unknown escape", {{"es", "a \"\\t\"\n"}}, "es.txt:1: unknown escape \\t"},
      {"a continuation first", {{"es", "   \"x\"\n"}}, "es.txt:1: a continuation with no entry"},
      {"a second language lacking a name",
       {{"es", "a \"x\"\nb \"y\"\n"}, {"en", "b \"y\"\n"}},
       "en.txt: a is missing (es.txt gives it)"},
      {"a second language with a name of its own",
       {{"es", "a \"x\"\n"}, {"en", "a \"x\"\nc \"z\"\n"}},
       "en.txt:2: c is not in es.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(generate(c.tables), 1) << c.what;
    // The comparison covers everything written to stderr, so a refusal must be exactly one
    // message.
    EXPECT_EQ(errors, std::string("textgen: ") + c.error + "\n") << c.what;
  }
}

// A second table may give its names in another order; each text lands under its own name.
TEST_F(TextGenerator, MatchesTheLanguagesByName) {
  ASSERT_EQ(generate({{"es", "a \"uno\"\nb \"dos\"\n"}, {"en", "b \"two\"\na \"one\"\n"}}), 0)
      << errors;
  // The second table gives b first, yet .a is expected first: the entries follow the order of the
  // first table, as C++ wants designated initialisers in the order of the members.
  EXPECT_NE(source.find("k_en = {\n    .a = \"one\",\n    .b = \"two\",\n};"), std::string::npos)
      << source;
  // The languages are listed in the order of the arguments, which puts the first table at index 0.
  EXPECT_NE(source.find("{\"es\", &k_es},\n    {\"en\", &k_en},"), std::string::npos) << source;
}

// The program's own texts, exactly, for those no screen or session test reads off the screen.
TEST(Texts, TheProgramSpeaksSpanishInCodePage437) {
  // The first entry has to be Spanish, the language a fresh machine speaks.
  EXPECT_STREQ(kIdioma[0].codigo, "es");
  const Textos& t = textos();
  // The expected texts are written in UTF-8 here and converted before comparing. Leading spaces,
  // as in the two button texts, are part of the text.
  const std::pair<const char*, const char*> cases[] = {
      {t.titulo_ventana, "Trivanta 1.0"},
      {t.empresa, "Quillmar Corp"},
      {t.empresa_larga, "Quillmar Corporation 99"},
      {t.como_lista, "Seleccione como quiere la lista"},
      {t.tipo, "Tipo"},
      {t.enlace, "Enlace"},
      {t.sencillo, "Sencillo"},
      {t.sacar, "Sacar"},
      {t.otra_lista, "¿Desea realizar otra Lista Enlazada?"},
      {t.aceptar, "ACEPTAR"},
      {t.cancelar, "CANCELAR"},
      {t.boton_aceptar, "  ACEPTAR"},
      {t.boton_detalles, "  Detalles"},
      {t.como_sacar, "¿Como desea sacar?"},
      {t.como_sacar_2, "como..."},
      {t.pila, "Pila"},
      {t.cola, "Cola"},
      {t.no_existe, "Elemento no Existe"},
      {t.no_existe_2, "o la lista está Vacia"},
      {t.llena, "La lista está llena"},
      {t.llena_2, "Saca un elemento con Sacar"},
  };
  // cp437 returns a std::string, so this compares the characters and not the pointers.
  for (const auto& [text, utf8] : cases) EXPECT_EQ(text, cp437(utf8));
}

// The language is the machine's: chosen by its code, Spanish on a fresh machine, and
// refused without a table.
TEST(Texts, EachMachineSpeaksTheLanguageChosenForIt) {
  {
    // The block ends this machine before the next one is made: the English chosen here must go
    // with it and not reach the fresh machine.
    TestMachine m;
    EXPECT_STREQ(idioma_en_uso(), "es");
    // A refusal returns false, and the next call shows that a language can still be chosen after
    // it.
    EXPECT_FALSE(elegir_idioma(m.machine, "fr"));
    EXPECT_TRUE(elegir_idioma(m.machine, "en"));
    EXPECT_STREQ(idioma_en_uso(), "en");
    EXPECT_STREQ(textos().otra_lista, "Make another linked list?");
    EXPECT_STREQ(textos().pila, "Stack");
  }
  TestMachine fresh;
  EXPECT_STREQ(textos().otra_lista, cp437("¿Desea realizar otra Lista Enlazada?").c_str());
}

// What of the list-kind dialog's choices its drop-down lists cannot show, in any language:
// a name of a kind of `clases`, or a linking, longer than an entry shows, or more kinds
// than a list holds entries.
std::vector<std::string> beyond_the_drop_down(std::span<const ClaseDeLista> clases) {
  std::vector<std::string> beyond;
  if (clases.size() > kComboMaxEntradas) beyond.push_back(std::to_string(clases.size()) + " kinds");
  for (const Idioma& idioma : kIdioma) {
    const Textos& t = *idioma.textos;
    std::vector<const char*> choices = {t.sencillo, t.circular};
    for (const ClaseDeLista& clase : clases) choices.push_back(t.*clase.nombre.valor);
    for (const char* choice : choices)
      if (std::strlen(choice) > kComboMaxLetras)
        beyond.push_back(std::string(idioma.codigo) + ": " + choice);
  }
  return beyond;
}

void no_reset() {}

TEST(Texts, EveryChoiceOfTheListDialogFitsItsDropDownList) {
  EXPECT_EQ(beyond_the_drop_down(kClasesDeLista), std::vector<std::string>{});

  // A kind added to a copy of the table is looked at by its name in each language.
  std::vector<ClaseDeLista> scratch(kClasesDeLista.begin(), kClasesDeLista.end());
  scratch.push_back(scratch_kind(&Textos::seleccione, no_reset));
  const std::vector<std::string> beyond = beyond_the_drop_down(scratch);
  ASSERT_EQ(beyond.size(), 2u);
  EXPECT_EQ(beyond[0], "es: " + cp437("Seleccione una opción"));
  EXPECT_EQ(beyond[1], "en: Choose an option");

  const std::vector<ClaseDeLista> eleven(kComboMaxEntradas + 1, kClasesDeLista[kSencilla]);
  EXPECT_EQ(beyond_the_drop_down(eleven), std::vector<std::string>{"11 kinds"});
}

// The lines of the program's notices, and the list-kind dialog's question, as each language
// draws them: each stands inside its box, short of its right border.
TEST(Texts, EveryNoticeLineFitsItsBoxInEveryLanguage) {
  struct Line {
    CampoDeTextos text;
    int x, right, font_size;  // where it starts and its box's right border
  };
  // The notices' lines start 40 pixels into a box of 320 at 100 or of 300 at 150.
  const Line lines[] = {
      {&Textos::no_existe, 140, 420, 5},
      {&Textos::no_existe_2, 140, 420, 5},
      {&Textos::como_sacar, 140, 420, 5},
      {&Textos::como_sacar_2, 140, 420, 5},
      {&Textos::otra_lista, 140, 420, 5},
      {&Textos::llena, 190, 450, 5},
      {&Textos::llena_2, 190, 450, 5},
      {&Textos::fin_de_lista, 190, 450, 5},
      {&Textos::fin_de_lista_2, 190, 450, 5},
      {&Textos::quedan_elementos, 190, 450, 5},
      {&Textos::quedan_elementos_2, 190, 450, 5},
      {&Textos::como_lista, 120, 480, 4},
  };
  TestMachine m;
  m.open_graphics();
  for (const Idioma& idioma : kIdioma)
    for (const Line& line : lines) {
      const char* text = idioma.textos->*line.text;
      settextstyle(SMALL_FONT, HORIZ_DIR, line.font_size);
      EXPECT_LE(line.x + textwidth(text), line.right - 5) << idioma.codigo << ": " << text;
    }
}

}  // namespace
