/*
 * Chooses between a Spanish and an English text by one flag shared by the whole process.
 * speak_words_in sets the flag, in_run_language reads it, and the sentence builders reach it
 * directly or through with. The choice is made at the call, so a string built before the language
 * is set keeps its Spanish.
 */
#include "host/words.h"

#include <cerrno>
#include <cstring>

namespace host {

namespace {
bool g_english = false;

// The Spanish and English openings carry their own trailing space, since `what` is joined on as it
// comes.
std::string with(std::string_view spanish, std::string_view english, std::string_view what) {
  return std::string(in_run_language(spanish, english)) + std::string(what);
}
}  // namespace

// Only the exact text "en" matches: "EN" or "en_US" gives Spanish.
void speak_words_in(std::string_view language) { g_english = language == "en"; }

// Returns one of the two views without copying, so the caller's text must outlive the result.
std::string_view in_run_language(std::string_view spanish, std::string_view english) {
  return g_english ? english : spanish;
}

std::string why_failed(int error) {
  if (!g_english) {
    switch (error) {
      case ENOENT:
        return "no existe el archivo o el directorio";
      case EACCES:
      case EPERM:
        return "no hay permiso";
      case EISDIR:
        return "es un directorio";
      case ENOTDIR:
        return "una parte de la ruta no es un directorio";
      case ENOSPC:
        return "no queda espacio en el disco";
      case EROFS:
        return "el disco es de solo lectura";
      case EPIPE:
        return "nadie lee ya del otro lado";
      case ENXIO:
        return "nadie lee del otro lado";
      default:
        break;
    }
  }
  // Reached for every error in English and for unlisted ones in Spanish. The returned string is a
  // copy, because a later strerror call may overwrite the library's buffer.
  return std::strerror(error);
}

std::string at_line(int line, std::string_view why) {
  return with("línea ", "line ", std::to_string(line)) + ": " + std::string(why);
}
std::string warning(std::string_view what) { return with("aviso: ", "warning: ", what); }

std::string cannot_read(std::string_view path) {
  return with("no se puede leer ", "cannot read ", path);
}
std::string cannot_write(std::string_view path) {
  return with("no se puede escribir ", "cannot write ", path);
}
std::string cannot_write_into(std::string_view dir) {
  return with("no se puede escribir en ", "cannot write into ", dir);
}
std::string cannot_read_pictures_from(std::string_view dir) {
  return with("no se pueden leer las imágenes de ", "cannot read pictures from ", dir);
}
std::string cannot_open_a_window() {
  return std::string(in_run_language("no se puede abrir una ventana", "cannot open a window"));
}
std::string not_a_directory() {
  return std::string(in_run_language("no es un directorio", "not a directory"));
}
std::string is_a_directory() {
  return std::string(in_run_language("es un directorio", "is a directory"));
}
std::string not_a_regular_file() {
  return std::string(in_run_language("no es un archivo normal", "not a regular file"));
}

}  // namespace host
