// The graphics screen object: opens the 640 x 480 16-colour screen with the blue dotted
// background, re-opens it after a fade, and on destruction fades out, returns to text
// mode, shows the exit screen and waits for a key.
#pragma once

class pantalla {
 public:
  pantalla();
  // The closing fade and the exit screen wait for the user, so a stop from outside (the
  // window closed) may leave through here.
  ~pantalla() noexcept(false);
  pantalla(const pantalla&) = delete;
  pantalla& operator=(const pantalla&) = delete;

  void bgiauto();
  void bgi();
  void creditos(const char* texto);
  void modobestia();

  int mod = 0;
  int controlador = 0;
  char credito[80] = {};
};

// The exit screen's text for a credits line, as it goes to the standard output.
const char* exit_screen_text(const char* credito);
