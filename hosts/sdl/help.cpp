/*
 * Holds the whole help as one constant text for each language and picks one by its code. main
 * hands help_text to host::answered_help_or_version right after parsing the options, before any
 * directory is prepared or window opened, so the text can depend on nothing found out later in the
 * run. The two constants follow the same order, paragraph by paragraph; a change to an option or
 * key belongs in both.
 */
#include "hosts/sdl/help.h"

namespace sdl {

namespace {

// The adjacent literals join into one string, so each line needs its own \n or it runs into the
// next. Descriptions start after 21 columns, in the options and the keys alike, and lines stay
// within 80. The words on --keys match main, which shows the keys for the option or when
// has_touch() is true.
constexpr const char* kEnglish =
    "usage: trivanta [--fullscreen] [--mute] [--keys] [--lang es|en] [--data DIR]\n"
    "                [--record FILE] [--verbose]\n"
    "An educational program about linked lists, in a window.\n"
    "\n"
    "  -f, --fullscreen   start in full screen\n"
    "      --mute         start with the sound off\n"
    "      --keys         show large ESC, arrow and Enter keys beside the picture\n"
    "                     (shown by themselves on a touch screen)\n"
    "      --lang CODE    the program's language: es (Spanish, the default) or en\n"
    "                     (English); the language settings of the environment do\n"
    "                     not change it\n"
    "      --data DIR     read the pictures from DIR\n"
    "      --record FILE  write what you do as a script that trivanta-headless\n"
    "                     plays again (and turns into a GIF with --gif, a WAV with\n"
    "                     --wav)\n"
    "  -v, --verbose      say where the pictures and the screen pieces are\n"
    "  -h, --help         print this help and exit\n"
    "      --version      print the version and exit\n"
    "\n"
    "Keys of the window (the program never sees them):\n"
    "  F11, Alt+Enter     full screen on and off\n"
    "  F2                 sound off and on\n"
    "  Ctrl+C             end the program\n"
    "\n"
    "The pictures are read from the current directory when it holds them, else\n"
    "from the installed ones (../share/trivanta beside the program). Screen pieces\n"
    "go into the current directory only when the pictures are read from there,\n"
    "else into a private directory of the run under $XDG_RUNTIME_DIR or $TMPDIR\n"
    "or /tmp, removed at the end.\n";

// Descriptions start after 23 columns here, since "--record ARCHIVO" ends at column 22 and needs a
// space after it. Count characters, not bytes, when aligning: in UTF-8 the accented letters, as in
// CÓDIGO, take two bytes each but one column.
constexpr const char* kSpanish =
    "uso: trivanta [--fullscreen] [--mute] [--keys] [--lang es|en] [--data DIR]\n"
    "              [--record ARCHIVO] [--verbose]\n"
    "Un programa educativo sobre listas enlazadas, en una ventana.\n"
    "\n"
    "  -f, --fullscreen     empezar en pantalla completa\n"
    "      --mute           empezar con el sonido apagado\n"
    "      --keys           mostrar junto a la imagen teclas grandes ESC, flechas\n"
    "                       e Intro (aparecen solas en una pantalla táctil)\n"
    "      --lang CÓDIGO    el idioma del programa: es (español, el\n"
    "                       predeterminado) o en (inglés); los ajustes de idioma\n"
    "                       del entorno no lo cambian\n"
    "      --data DIR       leer las imágenes de DIR\n"
    "      --record ARCHIVO escribir lo que haces como un guion que\n"
    "                       trivanta-headless vuelve a reproducir (y convierte en\n"
    "                       GIF con --gif, en WAV con --wav)\n"
    "  -v, --verbose        decir dónde están las imágenes y los pedazos de\n"
    "                       pantalla\n"
    "  -h, --help           mostrar esta ayuda y salir\n"
    "      --version        mostrar la versión y salir\n"
    "\n"
    "Teclas de la ventana (el programa nunca las ve):\n"
    "  F11, Alt+Intro       pantalla completa sí y no\n"
    "  F2                   sonido sí y no\n"
    "  Ctrl+C               terminar el programa\n"
    "\n"
    "Las imágenes se leen del directorio actual cuando están ahí; si no, de las\n"
    "instaladas (../share/trivanta junto al programa). Los pedazos de pantalla\n"
    "van al directorio actual sólo cuando las imágenes se leen de ahí; si no, a\n"
    "un directorio privado de la ejecución en $XDG_RUNTIME_DIR o $TMPDIR o /tmp,\n"
    "que se borra al final.\n";

}  // namespace

// The match is exact: "EN" or "en_US" gives Spanish. The chosen constant is copied into the
// returned string, which the caller owns.
std::string help_text(std::string_view language) { return language == "en" ? kEnglish : kSpanish; }

}  // namespace sdl
