// The harness built for Node.js has no GIF library: --gif says so and writes nothing.
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/failure.h"
#include "host/words.h"
#include "hosts/headless/gif_writer.h"

namespace headless {

// open always throws here, so gif_ stays null and there is nothing to close.
GifWriter::~GifWriter() = default;

// The descriptor belongs to the writer from the call on, so it is closed before the throw; a
// negative one was never opened.
void GifWriter::open(int fd, int, const std::string& path, int, int) {
  if (fd >= 0) ::close(fd);
  throw host::Failure(2, host::cannot_write(path) + ": " +
                             std::string(host::in_run_language(
                                 "esta compilación no hace imágenes GIF (la nativa sí)",
                                 "this build of the harness makes no GIF pictures (the native "
                                 "one does)")));
}

void GifWriter::frame(uint64_t, const std::vector<uint32_t>&) {}

// False, because no GIF is ever completed in this build.
bool GifWriter::finish(uint64_t) { return false; }

bool GifWriter::write_pending(uint64_t) { return false; }

}  // namespace headless
