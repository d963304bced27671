// The picture and letter files' bytes, kept between uses so that a repaint does not read
// them again. A file changed, replaced or removed while the program runs is still seen
// from the next displayed frame on: the first use in a frame compares the file's identity
// (device, inode, size, change and modification times) with the cached one, one stat
// call; later uses in the same frame take the bytes as they are. A file whose times were
// within kSettleSeconds of the moment it was read may have changed again within the same
// clock tick, so it is read again at every look until it has settled.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

class DataFileCache {
 public:
  static constexpr int kSettleSeconds = 2;

  // Keeps at most `limit` bytes of each file (a longer file's tail is never drawn).
  explicit DataFileCache(size_t limit, int settle_seconds = kSettleSeconds)
      : limit_(limit), settle_seconds_(settle_seconds) {}

  // The first bytes of regular file `name`, or nullptr when it is missing or anything but
  // a regular file (a pipe, a device, a socket, a directory). Valid until the next call.
  // `frame` is the displayed frame of the use (any number that moves on with time).
  const std::vector<unsigned char>* bytes(const char* name, uint64_t frame);

  // How many times a file was read rather than taken from the cache.
  size_t reads() const { return reads_; }

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const Identity& o) const;
  };
  struct Entry {
    Identity identity;
    bool settled = false;
    uint64_t looked_at = 0;
    std::vector<unsigned char> bytes;
  };

  bool read_into(const char* name, Entry& entry);

  size_t limit_;
  int settle_seconds_;
  size_t reads_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};
