// What a lesson may hold: the bounds of a real session, the same in every host. A lesson
// beyond them could not have been recorded, and would make a host read, wait or play for
// longer than anyone could bear, so the reader refuses it before anything plays.
//
// Measured on the shipped lessons and the end-to-end sessions recorded in the harness: a
// session makes 3.2 to 3.9 reads a ms (a mouse read costs 1 ms of the virtual clock, a
// retrace read 0.1 ms, and the program's polling loops are made of these), at most 7 reads
// ahead of 10 a ms at any line; its movie grows by 10 to 40 KB a minute; a harness read costs
// about 30 ns, so the most reads a lesson may hold (433 million) take about 15 s.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

// The size of a lesson's file. The whole file is held in memory and each of its lines
// becomes a record, so a larger bound costs every host (the page most) memory; 16 MiB
// holds many hours of a session at the measured rates.
constexpr size_t kLargestLessonBytes = 16u << 20;
// The latest moment a lesson's line may stand at: 12 hours, longer than a school day's
// recording, and as long as the harness can give a session's sound in a WAV file (13.5 h);
// within 32 bits of ms, so exact in every host, the page's numbers included.
constexpr uint64_t kLongestLessonMs = 12ull * 60 * 60 * 1000;
// The reads a session makes by a moment: at most one each 0.1 ms (the cheapest read of a
// polling loop), and a margin for the reads that cost nothing at all (a key that was
// waiting). Every read count of a lesson is checked against this before it is added, so
// the count can never wrap.
constexpr uint64_t kMostReadsPerMs = 10;
constexpr uint64_t kMostReadsAtOnce = 1000000;
constexpr uint64_t most_reads_by(uint64_t ms) { return kMostReadsPerMs * ms + kMostReadsAtOnce; }
constexpr uint64_t kMostReads = most_reads_by(kLongestLessonMs);

}  // namespace host
