// The program's entry routine: the graphics screen, the intro, the main screen with its
// list turns, and the exit screen. Returns the exit code, always 0.
#pragma once

int enlaces_main();
