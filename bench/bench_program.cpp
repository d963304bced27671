// Costs of the program's hot paths on the headless machine: one idle poll of the event
// loop over the main screen's buttons, a full repaint of the list area with 26 nodes, and
// a message box opened and closed. Run in a copy of the run directory (it needs the
// pictures and writes the screen-piece file).
//
//   bench_program [Google Benchmark flags]      timings
//   bench_program --repeat NAME N               N runs of one case, for callgrind
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/manejadores.h"
#include "hosts/headless/headless_host.h"
#include "lists/lista.h"
#include "pc/machine.h"
#include "services/graphics.h"
#include "toolkit/boton.h"
#include "toolkit/menu.h"
#include "toolkit/ventana.h"

namespace {

struct Bench {
  Bench() : machine(host) {
    host.set_grace_ms(2000000000);
    pc::bind(&machine);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
  }
  ~Bench() { pc::bind(nullptr); }
  headless::HeadlessHost host;
  pc::Machine machine;
};

struct MainScreenButtons {
  MainScreenButtons() {
    for (int i = 0; i < 26; ++i) {
      char caption[2] = {static_cast<char>('A' + i), 0};
      buttons[i].inicializar(50 + 50 * (i % 10), 405 + 25 * (i / 10), 45, 25, i, caption, "", click,
                             mousemove);
    }
  }
  botoncir buttons[27];
};

void idle_poll(Bench&, MainScreenButtons& b) {
  benchmark::DoNotOptimize(menu(b.buttons, 0, 25, 0, 7, 0));
}

struct FullList {
  FullList() {
    for (int i = 0; i < 26; ++i) {
      char letter[2] = {static_cast<char>('A' + i), 0};
      list.insertar(letter, 20 + 22 * i, 96 + (i * 37) % 250);
    }
  }
  ~FullList() {
    while (list.cabezera) {
      NODO* next = list.cabezera->sig;
      delete list.cabezera;
      list.cabezera = next;
    }
  }
  LISTA list;
};

void message_box(Bench& b) {
  b.host.add_script("key x");
  benchmark::DoNotOptimize(message(150, 150, 300, 150, "Aviso", "texto", "t", 0, "", ""));
}

void BM_IdlePoll(benchmark::State& state) {
  Bench b;
  MainScreenButtons buttons;
  for (auto _ : state) idle_poll(b, buttons);
}
BENCHMARK(BM_IdlePoll);

void BM_RepaintList26(benchmark::State& state) {
  Bench b;
  FullList full;
  for (auto _ : state) full.list.actualizar();
}
BENCHMARK(BM_RepaintList26)->Unit(benchmark::kMicrosecond);

void BM_MessageBoxOpenClose(benchmark::State& state) {
  Bench b;
  for (auto _ : state) message_box(b);
}
BENCHMARK(BM_MessageBoxOpenClose)->Unit(benchmark::kMicrosecond);

int repeat(const std::string& name, long n) {
  Bench b;
  if (name == "idle") {
    MainScreenButtons buttons;
    for (long i = 0; i < n; ++i) idle_poll(b, buttons);
  } else if (name == "repaint") {
    FullList full;
    for (long i = 0; i < n; ++i) full.list.actualizar();
  } else if (name == "message") {
    for (long i = 0; i < n; ++i) message_box(b);
  } else {
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--repeat") == 0)
    return repeat(argv[2], std::stol(argv[3]));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
