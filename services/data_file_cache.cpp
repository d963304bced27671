/*
 * Serves the first bytes of files by name, trying the cheapest source first: an entry already
 * checked in this frame, then one whose stored identity matches a new stat, then a fresh read
 * through read_into(). A failed stat or read drops the entry, so a stale copy is not served later.
 */
#include "services/data_file_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "services/data_file.h"

namespace {

bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A template because DataFileCache::Identity is private: the member functions can name it and pass
// it in, this free function cannot.
template <class Identity>
Identity identity_of(const struct stat& st) {
  Identity id;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.modified = st.st_mtim;
  id.changed = st.st_ctim;
  return id;
}

// Whether both of the file's times lie far enough in the past that a later change must
// show as a different time.
bool settled_at_read(const struct stat& st, int settle_seconds) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  time_t latest = std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec);
  // Strictly more, in whole seconds: with a limit of 2, a file changed at second 100 settles at
  // 103. A time in the future counts as unsettled.
  return now.tv_sec - latest > settle_seconds;
}

}  // namespace

bool DataFileCache::Identity::operator==(const Identity& o) const {
  return device == o.device && inode == o.inode && size == o.size &&
         same_time(modified, o.modified) && same_time(changed, o.changed);
}

const std::vector<unsigned char>* DataFileCache::bytes(const char* name, uint64_t frame) {
  if (!*name) return nullptr;  // a widget without a picture names none
  auto found = entries_.find(name);
  if (found != entries_.end() && found->second.looked_at == frame) return &found->second.bytes;
  struct stat st;
  if (::stat(name, &st) != 0) {
    entries_.erase(name);
    return nullptr;
  }
  if (found != entries_.end() && found->second.settled &&
      found->second.identity == identity_of<Identity>(st)) {
    found->second.looked_at = frame;
    return &found->second.bytes;
  }
  // Creates an empty entry for a new name, hence the erase when the read fails.
  Entry& entry = entries_[name];
  if (!read_into(name, entry)) {
    entries_.erase(name);
    return nullptr;
  }
  entry.looked_at = frame;
  return &entry.bytes;
}

bool DataFileCache::read_into(const char* name, Entry& entry) {
  ++reads_;
  DataFileBytes file = read_data_file(name, limit_);
  if (!file.was_read()) return false;
  const struct stat& st = file.identity;
  entry.bytes = std::move(file.bytes);
  entry.identity = identity_of<Identity>(st);
  // A read that came up short also stays unsettled, so the next frame tries again. With a limit of
  // 1000, a 5000-byte file must yield 1000 bytes.
  entry.settled = settled_at_read(st, settle_seconds_) &&
                  entry.bytes.size() ==
                      static_cast<size_t>(std::min<off_t>(st.st_size, static_cast<off_t>(limit_)));
  return true;
}
