// The program's entry routine: the graphics screen, the intro, the main screen with its
// list turns, and the exit screen. Returns the exit code, always 0.
#pragma once

#include <string>
#include <vector>

int enlaces_main();

// The data files the program draws from that the current directory lacks.
std::vector<std::string> missing_data_files();
