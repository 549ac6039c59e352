#pragma once

namespace pelk {

// Lets a program started without a console of its own (a windowed program
// on Windows) write its standard output and error to the console of the
// program that started it, where there is one; output the caller
// redirected to a file or a pipe stays where it goes. Elsewhere a program
// always has its caller's streams, and this does nothing.
void UseCallerConsole();

}  // namespace pelk
