#pragma once
// Windows-style calls that shared code makes; on Linux they answer fixed values.

// Shows nothing and answers 0 (no button). The program's message function calls it only
// when no window callback is installed.
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned int flags);
void DebugBreak();
// No battery information: onMains becomes 1, percent is left as it is, answer 0.
int GetBateryStatus(int& percent, int& onMains);
