#pragma once

#include <cstdint>
#include <string>

namespace pelk {

// What a package must hold to be the one the user agreed to install.
struct RevisionOffer {
  std::int32_t offered = 0;    // the server's revision, the number in the question
  std::int32_t installed = 0;  // 0 when none is installed
  std::string trustedComment;  // the signature's; empty when the package is not signed
};

// Why a package whose Pelk/revision holds packaged is not the one offered,
// in a sentence for the user that names both numbers in the display form;
// the empty text when it is. It must equal offer.offered, be positive, be
// above offer.installed when one is installed, and equal every revision the
// trusted comment names as "Pelk revision N". A comment that names none (a
// package signed by hand with another comment) passes.
std::string WhyNotTheOfferedRevision(std::int32_t packaged, const RevisionOffer& offer);

}  // namespace pelk
