/*
 * Keeps a short list of yes/no answers keyed by the hash of a setup text, and builds both that
 * text and the path of the file. The constructor loads the file through read_small_file() and
 * parse(); find() then works from memory alone, and remember() updates the list and rewrites the
 * whole file. display_setup() makes the text to be hashed, so changing its wording or order makes
 * stored answers impossible to find. Failures stay silent: a file that cannot be read gives an
 * empty list, and a failed write leaves the answers in memory.
 */
#include "hosts/sdl/renderer_answers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sdl {

namespace {

constexpr const char* kHeader = "trivanta-renderer 1\n";

// Bytes are taken as unsigned char so that the hash, which is stored on disk, does not depend on
// whether plain char is signed.
uint64_t hash_of(const std::string& text) {  // FNV-1a
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// At most `most` bytes of the regular file at `path`; nullopt when it is missing, not a
// regular file or longer.
std::optional<std::string> read_small_file(const std::string& path, size_t most) {
  // O_NONBLOCK keeps a FIFO at this path from blocking the open, and O_NOFOLLOW refuses a symbolic
  // link as the last component. The type is then checked on the open descriptor, so the check and
  // the read concern the same file.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st = {};
  std::optional<std::string> text;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= most) {
    // One byte more than allowed, so that a file that grew after fstat is noticed: got reaches
    // most + 1 and the text is refused. The length comes from got, not st_size, because sysfs
    // files report a whole page however little they hold.
    std::string bytes(most + 1, '\0');
    size_t got = 0;
    ssize_t n = 0;
    while (got < bytes.size() &&
           ((n = ::read(fd, &bytes[got], bytes.size() - got)) > 0 || (n < 0 && errno == EINTR)))
      if (n > 0) got += static_cast<size_t>(n);
    if (n >= 0 && got <= most) text = bytes.substr(0, got);
  }
  close(fd);
  return text;
}

// The file's contents as answers; false when it is not of the format.
bool parse(const std::string& text, std::vector<uint64_t>& setups, std::vector<bool>& answers) {
  const size_t header = std::strlen(kHeader);
  // A text shorter than the header compares unequal and leaves here, so the subtraction below
  // cannot wrap around.
  if (text.compare(0, header, kHeader) != 0) return false;
  constexpr size_t kLine = 16 + 1 + 1 + 1;  // digits, space, y or n, line feed
  const size_t rest = text.size() - header;
  if (rest % kLine != 0 || rest / kLine > RendererAnswers::kMostAnswers) return false;
  for (size_t at = header; at < text.size(); at += kLine) {
    uint64_t setup = 0;
    for (size_t i = 0; i < 16; ++i) {
      const char c = text[at + i];
      // Only lower-case digits are accepted, which is what write() prints with %016llx.
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      setup = setup << 4 | static_cast<uint64_t>(digit);
    }
    const char answer = text[at + 17];
    if (text[at + 16] != ' ' || (answer != 'y' && answer != 'n') || text[at + 18] != '\n')
      return false;
    setups.push_back(setup);
    answers.push_back(answer == 'y');
  }
  return true;
}

// Makes `folder` and its missing parents, private to the user as a cache folder should be.
bool make_folder(const std::string& folder) {
  // Starting at 1 skips the leading slash: "/a/b" makes "/a", then "/a/b". EEXIST is also what
  // mkdir gives for a plain file of that name, hence the check at the end that the result is a
  // folder.
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st = {};
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const char* setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

RendererAnswers::RendererAnswers(std::string path) : path_(std::move(path)) { read(); }

void RendererAnswers::read() {
  if (path_.empty()) return;
  const std::optional<std::string> text = read_small_file(path_, kMostBytes);
  // Parsed into locals first, because parse() may already have added some lines when it meets a
  // bad one.
  std::vector<uint64_t> setups;
  std::vector<bool> answers;
  if (!text || !parse(*text, setups, answers)) return;  // remade at the next answer
  for (size_t i = 0; i < setups.size(); ++i) answers_.push_back({setups[i], answers[i]});
}

std::optional<bool> RendererAnswers::find(const std::string& setup) const {
  const uint64_t h = hash_of(setup);
  for (const Answer& a : answers_)
    if (a.setup == h) return a.on_graphics_card;
  return std::nullopt;
}

void RendererAnswers::remember(const std::string& setup, bool on_graphics_card) {
  if (path_.empty()) return;
  const uint64_t h = hash_of(setup);
  // An older answer for the same setup goes first, so each hash is listed once. The new one enters
  // at the front and the resize cuts from the back: a 17th setup pushes out the one remembered
  // longest ago.
  answers_.erase(std::remove_if(answers_.begin(), answers_.end(),
                                [&](const Answer& a) { return a.setup == h; }),
                 answers_.end());
  answers_.insert(answers_.begin(), {h, on_graphics_card});
  if (answers_.size() > kMostAnswers) answers_.resize(kMostAnswers);
  write();
}

// Into a new file beside it, then renamed over it: a reader never sees half a file.
void RendererAnswers::write() const {
  const size_t slash = path_.rfind('/');
  if (slash == std::string::npos || !make_folder(path_.substr(0, slash))) return;
  std::string text = kHeader;
  for (const Answer& a : answers_) {
    char line[32];
    std::snprintf(line, sizeof line, "%016llx %c\n", static_cast<unsigned long long>(a.setup),
                  a.on_graphics_card ? 'y' : 'n');
    text += line;
  }
  // The temporary file sits in the same folder because rename replaces a file in one step only
  // within a file system. mkstemp writes the name it chose into the string, which rename and
  // unlink then use.
  std::string temporary = path_ + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // close comes first in the condition so that it runs in every case. A short write counts as a
  // failure, and then the temporary file is removed and the old one stays.
  if (close(fd) != 0 || !written || rename(temporary.c_str(), path_.c_str()) != 0)
    unlink(temporary.c_str());
}

// A relative XDG_CACHE_HOME is passed over in favour of HOME: with HOME=/home/u the result is
// /home/u/.cache/trivanta/renderer. The empty result turns off both reading and remembering.
std::string renderer_answers_path() {
  std::string folder;
  if (const char* cache = setting("XDG_CACHE_HOME"); cache && cache[0] == '/')
    folder = cache;
  else if (const char* home = setting("HOME"); home && home[0] == '/')
    folder = std::string(home) + "/.cache";
  else
    return "";
  return folder + "/trivanta/renderer";
}

std::string display_setup() {
  std::string setup;
  for (const char* name :
       {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER",
        "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME", "DRI_PRIME"}) {
    const char* value = setting(name);
    setup += std::string(name) + "=" + (value ? value : "") + "\n";
  }
  // Each graphics device: its kernel driver, its vendor and device ids.
  std::vector<std::string> cards;
  if (DIR* drm = opendir("/sys/class/drm")) {
    while (const dirent* entry = readdir(drm)) {
      const std::string name = entry->d_name;
      // Names with a dash, such as card0-HDMI-A-1, are a card's connectors; only the card itself,
      // such as card0, is described.
      if (name.rfind("card", 0) != 0 || name.find('-') != std::string::npos) continue;
      const std::string device = "/sys/class/drm/" + name + "/device/";
      char driver[256] = {};
      // readlink adds no terminating zero, so the string is built from the returned length.
      const ssize_t n = readlink((device + "driver").c_str(), driver, sizeof driver - 1);
      std::string card = name + " " + (n > 0 ? std::string(driver, static_cast<size_t>(n)) : "");
      for (const char* id : {"vendor", "device"})
        card += " " + read_small_file(device + id, 4096).value_or("");
      cards.push_back(card);
    }
    closedir(drm);
  }
  // readdir promises no order; without sorting, the same devices could give another hash at the
  // next start.
  std::sort(cards.begin(), cards.end());
  for (const std::string& card : cards) setup += card + "\n";
  return setup;
}

}  // namespace sdl
