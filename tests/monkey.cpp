#include "monkey.h"

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string_view>
#include <variant>
#include <vector>

#include "app/enlaces.h"
#include "app/fresh_start.h"
#include "app/globales.h"
#include "host/keys.h"
#include "host/run_program.h"
#include "hosts/headless/headless_host.h"
#include "invariants.h"
#include "pc/machine.h"

namespace {

constexpr int kDone = 99;  // the monkey's own stop

// The nodes the program's lists hold.
int nodes_owned() {
  int owned = 0;
  for (const ClaseDeLista& clase : kClasesDeLista) owned += nodes_in(clase.cabeza());
  return owned;
}

struct Target {
  int x, y;
};
// Places worth aiming at: the dialog's lists, entries and button, message buttons, Sacar.
constexpr Target kWidgets[] = {{210, 160}, {390, 160}, {150, 181}, {150, 203},
                               {150, 225}, {350, 181}, {350, 203}, {280, 197},
                               {255, 217}, {355, 217}, {295, 265}, {585, 422}};

class MonkeyHost : public headless::HeadlessHost {
 public:
  MonkeyHost(uint32_t seed, int minutes, MonkeyReport& report)
      : rng_(seed), end_us_(static_cast<uint64_t>(minutes) * 60 * 1000000), report_(report) {
    set_grace_ms(2000000000);
  }

  void service(pc::Machine& m, host::Service what) override {
    if (what == host::Service::keyboard_wait) {
      play(m, next_us_);
    } else {
      HeadlessHost::service(m, what);
      play(m, now_us());
    }
    check();
  }
  void watch(const pc::Machine* machine) { machine_ = machine; }
  void console(std::string_view) override {}  // the exit screens of many runs: not wanted

  // Keeps track of the screen pieces in use, which tell which modal element is open, and
  // checks that the screen a box covered is as it was once the box has closed.
  void event(const host::Event& event, uint64_t at_us) override {
    HeadlessHost::event(event, at_us);
    if (stopping_) return;  // a stop deletes the pieces without painting anything back
    if (auto* created = std::get_if<host::events::FileCreated>(&event)) {
      open_pieces_.insert(created->name);
      covered_[created->name] = machine_->vga.pixels();
      if (created->name == "ventana.tmp") {
        ++report_.dialogs;
        plan_dialog();
      }
    }
    if (auto* deleted = std::get_if<host::events::FileDeleted>(&event)) {
      const std::string& piece = deleted->name;
      open_pieces_.erase(piece);
      if (covered_[piece] != machine_->vga.pixels() && report_.failure.empty())
        report_.failure = "the screen under " + piece + " was not put back";
      ++report_.boxes_checked;
    }
  }

  void delay(pc::Machine& m, int ms) override {
    play(m, now_us() + static_cast<uint64_t>(ms) * 1000);
    check();
  }

 private:
  // The moment of the next thing the monkey does: a step, or the timed part of one.
  uint64_t next_due() const {
    uint64_t t = next_us_;
    for (const auto& p : pending_) t = std::min(t, p.first);
    return t;
  }

  // Lets time run to t, doing what falls due on the way.
  void play(pc::Machine& m, uint64_t t) {
    for (uint64_t due = next_due(); due <= t; due = next_due()) {
      advance_to(m, std::max(now_us(), due));
      if (now_us() >= end_us_) stop();
      run_pending(m);
      if (next_us_ <= now_us()) step(m);
    }
    advance_to(m, t);
  }

  void run_pending(pc::Machine& m) {
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->first <= now_us()) {
        it->second(m);
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
  }

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  void later(uint64_t delay_us, std::function<void(pc::Machine&)> f) {
    pending_.push_back({now_us() + delay_us, std::move(f)});
  }
  void click(int x, int y, pc::MouseButton b, uint64_t hold_us) {
    later(0, [=](pc::Machine& m) {
      m.mouse.pointer_moved(x, y);
      m.mouse.button_changed(b, true);
    });
    later(hold_us, [=](pc::Machine& m) { m.mouse.button_changed(b, false); });
  }

  void step(pc::Machine& m) {
    ++report_.actions;
    next_us_ = now_us() + static_cast<uint64_t>(uniform(20, 400)) * 1000;
    if (tidying_) {
      tidy(m);
      return;
    }
    if (open_pieces_.count("ventana.tmp") && uniform(0, 9) < 9) {
      follow_plan();
      return;
    }
    if (uniform(0, 99) < 8 && current_list_has_nodes()) tidying_ = true;
    pc::MouseButton b = uniform(0, 9) == 0 ? pc::MouseButton::right : pc::MouseButton::left;
    int roll = uniform(0, 99);
    if (roll < 35) {  // a letter button, mostly among a few letters so that lists stay short
      int i = uniform(0, 4) ? uniform(0, 7) : uniform(0, 25);
      click(50 + 50 * (i % 10) + uniform(15, 30), 405 + 25 * (i / 10) + uniform(8, 16), b, 30000);
    } else if (roll < 58) {  // a place in the list area
      click(uniform(0, 639), uniform(64, 400), b, 30000);
    } else if (roll < 68) {  // a widget of some dialog
      const Target& t = kWidgets[uniform(0, std::size(kWidgets) - 1)];
      click(t.x + uniform(-3, 3), t.y + uniform(-3, 3), b, 30000);
    } else if (roll < 74) {  // anywhere, any button, the middle one too
      pc::MouseButton any = static_cast<pc::MouseButton>(uniform(0, 2));
      click(uniform(-20, 660), uniform(-20, 500), any,
            static_cast<uint64_t>(uniform(1, 80)) * 1000);
    } else if (roll < 78) {  // a drag
      int x = uniform(0, 639), y = uniform(0, 479), tx = uniform(0, 639), ty = uniform(0, 479);
      later(0, [=](pc::Machine& mm) {
        mm.mouse.pointer_moved(x, y);
        mm.mouse.button_changed(pc::MouseButton::left, true);
      });
      for (int k = 1; k <= 5; ++k)
        later(k * 40000, [=](pc::Machine& mm) {
          mm.mouse.pointer_moved(x + (tx - x) * k / 5, y + (ty - y) * k / 5);
        });
      later(240000, [](pc::Machine& mm) { mm.mouse.button_changed(pc::MouseButton::left, false); });
    } else if (roll < 81) {  // a button held down for a while
      click(uniform(0, 639), uniform(0, 479), b, static_cast<uint64_t>(uniform(300, 1500)) * 1000);
    } else if (roll < 84) {  // the pointer wanders
      m.mouse.pointer_moved(uniform(0, 639), uniform(0, 479));
    } else if (!m.keyboard.has_key()) {  // a key, when the last one has been read
      using host::Key;
      using host::keystroke;
      static const pc::Keystroke kKeys[] = {keystroke(Key::esc),
                                            keystroke(Key::esc),
                                            keystroke(Key::enter),
                                            keystroke(Key::left),
                                            keystroke(Key::right),
                                            keystroke(Key::up),
                                            keystroke(Key::down),
                                            {'K', 0},
                                            {'M', 0},
                                            {'a', 0},
                                            {'z', 0},
                                            {' ', 0},
                                            {'1', 0},
                                            keystroke(Key::tab),
                                            keystroke(Key::backspace),
                                            {164, 0},
                                            {'x', 0}};
      m.keyboard.push(kKeys[uniform(0, std::size(kKeys) - 1)]);
    }
  }

  // Each list-kind dialog is meant for the next of the kinds and linkings in turn: open
  // the kind list, pick the kind, (where the linking is chosen) open the link list, pick
  // the linking, accept. Random steps in between may still spoil a plan.
  void plan_dialog() {
    static const std::vector<std::pair<int, int>> kAll = kinds_and_linkings();
    auto [kind, linking] = kAll[report_.dialogs % kAll.size()];
    plan_.clear();
    plan_.push_back({210, 160});              // the kind list
    plan_.push_back({150, 181 + 22 * kind});  // its entry
    if (clase_de_lista(static_cast<TipoLista>(kind)).enlace == Enlace::kElegido) {
      plan_.push_back({390, 160});                 // the link list
      plan_.push_back({350, 181 + 22 * linking});  // its entry
    }
    plan_.push_back({280, 197});  // "Aceptar"
  }
  void follow_plan() {
    if (plan_.empty()) plan_.push_back({280, 197});
    Target t = plan_.front();
    plan_.pop_front();
    click(t.x, t.y, pc::MouseButton::left, 30000);
  }

  static bool current_list_has_nodes() { return lista_del_turno().cabeza() != nullptr; }

  // The letter whose click takes its node out at once, with no walk of the figure.
  static char letter_out_at_once() {
    switch (tipo) {
      case kSencilla:
        return lista_sencilla.cabezera->info[0];  // its removal walks from the head
      case kDoble:
        return lista_doble.focus->info[0];  // its removal searches from the focus
      case kPilaCola:
      case kTiposDeLista:
        break;
    }
    return 0;
  }

  // Empties the current list the quick way (its focus or head each time), then ESC, so
  // that play reaches the question and the dialog again.
  void tidy(pc::Machine& m) {
    next_us_ = now_us() + 400000;
    if (m.keyboard.has_key()) {  // not read yet: perhaps a node still waits for its place
      click(uniform(0, 600), uniform(96, 350), pc::MouseButton::left, 30000);
      return;
    }
    if (!open_pieces_.empty()) {  // a message box is in the way: any key closes it
      m.keyboard.push({'x', 0});
      return;
    }
    if (!current_list_has_nodes()) {
      m.keyboard.push(host::keystroke(host::Key::esc));
      tidying_ = false;
      return;
    }
    if (lista_del_turno().sacado == Sacado::kConSacar) {
      click(585, 422, pc::MouseButton::left, 30000);  // "Sacar"; the question then takes "x"
      return;
    }
    int i = letter_out_at_once() - 'A';
    if (i < 0 || i > 25) return;
    click(50 + 50 * (i % 10) + 22, 405 + 25 * (i / 10) + 12, pc::MouseButton::left, 30000);
  }

  void check() {
    ++report_.checks;
    bool now_has_nodes = current_list_has_nodes();
    if (had_nodes_ && !now_has_nodes && tipo == last_tipo_) {  // a list was just emptied
      ++report_.emptied_checked;
      for (int y = 64; y <= 400; ++y)
        for (int x = 0; x < 640; ++x)
          if (machine_->vga.pixel(x, y) > 1 && report_.failure.empty())
            report_.failure = "an emptied list left marks in the list area at " +
                              std::to_string(x) + "," + std::to_string(y);
    }
    had_nodes_ = now_has_nodes;
    last_tipo_ = tipo;
    for (const std::string& e :
         {check_list(lista_sencilla), check_list(lista_doble), check_list(lista_pila_cola)})
      if (!e.empty() && report_.failure.empty()) report_.failure = e;
    int owned = nodes_owned();
    if (NODO::vivos != owned && report_.failure.empty())
      report_.failure =
          "nodes alive " + std::to_string(NODO::vivos) + ", lists hold " + std::to_string(owned);
    if (current_list_has_nodes())
      report_.kinds.insert({tipo, lista_del_turno().enlace == Enlace::kElegido ? estilo : 0});
    if (!report_.failure.empty()) stop();
  }
  [[noreturn]] void stop() {
    stopping_ = true;
    throw host::Stop{kDone};
  }

  std::mt19937 rng_;
  uint64_t end_us_;
  uint64_t next_us_ = 0;
  std::deque<std::pair<uint64_t, std::function<void(pc::Machine&)>>> pending_;
  std::set<std::string> open_pieces_;
  std::map<std::string, std::array<uint8_t, pc::kScreenWidth * pc::kScreenHeight>> covered_;
  std::deque<Target> plan_;
  const pc::Machine* machine_ = nullptr;
  bool stopping_ = false;
  bool had_nodes_ = false;
  int last_tipo_ = -1;
  bool tidying_ = false;
  MonkeyReport& report_;
};

}  // namespace

std::vector<std::pair<int, int>> kinds_and_linkings(std::span<const ClaseDeLista> clases) {
  std::vector<std::pair<int, int>> all;
  for (const ClaseDeLista& clase : clases) {
    all.push_back({clase.tipo, 0});
    if (clase.enlace == Enlace::kElegido) all.push_back({clase.tipo, 1});
  }
  return all;
}

MonkeyReport run_monkey(uint32_t seed, int virtual_minutes) {
  MonkeyReport report;
  MonkeyHost host(seed, virtual_minutes, report);
  pc::Machine machine(host);
  host.watch(&machine);
  // The run starts as a started program does, whatever ran before it in the process.
  pc::bind(&machine);
  start_program_afresh();
  static MonkeyReport* current = nullptr;
  current = &report;
  host::run_program(machine, [] {
    for (;;) {
      ++current->sessions;
      enlaces_main();
    }
    return 0;
  });
  pc::bind(&machine);
  for (const auto& e : std::filesystem::directory_iterator("."))
    report.pieces_left += e.path().extension() == ".tmp";
  report.nodes_leaked = NODO::vivos - nodes_owned();
  pc::bind(nullptr);
  return report;
}
