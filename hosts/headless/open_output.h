// Opening a file the harness writes, so that a stop signal always ends the wait: a FIFO
// opened for writing blocks until something reads it, and a stop signal that comes then
// must still stop the run with 128 + N.
#pragma once

#include <cstdio>
#include <string>

namespace headless {

// Opens `path` for writing with `flags` (O_CREAT, O_TRUNC, O_EXCL as wanted) and the mode
// 0666 less the umask. A FIFO without a reader is waited for, in short sleeps that a stop
// signal ends. The descriptor is blocking and close-on-exec; -1 with errno set when it
// cannot be opened, and -1 with errno EINTR when a stop signal came first.
int open_output(const std::string& path, int flags);
// The same, created or emptied, as a stream to write with; nullptr as above.
std::FILE* open_output_stream(const std::string& path);

}  // namespace headless
