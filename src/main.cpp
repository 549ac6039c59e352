/*
 * Hands the command line and compiled addresses to StartLauncher and returns its result.
 */
#include "shell/qt/RunLauncher.h"

int main(int argc, char** argv) { return pelk::StartLauncher(argc, argv, pelk::CompiledAddresses()); }
