#pragma once

namespace pelk::bench {

// Times DeleteListedFiles on a list of 10,000 files in 500 folders against
// xargs rm -f and rmdir on the same tree, and prints the ratio.
void BenchDeleteListedFiles();

}  // namespace pelk::bench
