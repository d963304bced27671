// A lesson's movie: its format, reader, writer and player, for a file that uses them all.
#pragma once

#include "host/lesson/format.h"
#include "host/lesson/player.h"
#include "host/lesson/reader.h"
#include "host/lesson/writer.h"
