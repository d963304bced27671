#include "test_machine.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gfx/graphics.h"

TestMachine::TestMachine() : machine(host) {
  host.set_grace_ms(600000);
  pc::bind(&machine);
}

TestMachine::~TestMachine() { pc::bind(nullptr); }

void TestMachine::open_graphics() {
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
}

ScratchDir::ScratchDir() {
  char tmpl[] = "/tmp/trivanta-test-XXXXXX";
  path_ = mkdtemp(tmpl);
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::filesystem::current_path(previous_);
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ScratchDir::listing() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(path_))
    names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

void write_solid_icon(const std::string& name, int colour) {
  std::ofstream out(name, std::ios::binary);
  for (int i = 0; i < 1024; ++i) {
    out.put(static_cast<char>(colour));
    out.put(0);
  }
}

int run_in_child(int seconds, const std::function<int()>& body) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    alarm(static_cast<unsigned>(seconds));
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return -1;
  return WEXITSTATUS(status);
}
