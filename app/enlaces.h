// The program's entry routine: the graphics screen, the intro, the main screen with its
// list turns, and the exit screen. Returns the exit code, always 0.
#pragma once

#include <string>
#include <vector>

int enlaces_main();

// The data files the program draws from (pictures and letters), by their bare names.
std::vector<std::string> data_file_names();
