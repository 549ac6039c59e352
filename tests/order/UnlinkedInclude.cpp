// Read by the library order check only, never compiled: it stands for a
// source of publish that includes a header of files without linking it.
#include "files/WindowsNames.h"
