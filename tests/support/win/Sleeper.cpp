// Sleeps for ten minutes, for tests that need a process of a chosen name.
#include <windows.h>

int main() {
  ::Sleep(600 * 1000);
  return 0;
}
