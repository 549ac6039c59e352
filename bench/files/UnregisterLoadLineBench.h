#pragma once

namespace pelk::bench {

// Times UnregisterLoadLine on a 10 MB start-up script against sed making the
// same edit in place, checks that both leave the same bytes, and prints the
// ratio.
void BenchUnregisterLoadLine();

}  // namespace pelk::bench
