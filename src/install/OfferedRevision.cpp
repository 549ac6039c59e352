#include "install/OfferedRevision.h"

#include <optional>
#include <string_view>
#include <vector>

#include "core/Layout.h"
#include "core/Revision.h"
#include "platform/RuntimeError.h"

namespace pelk {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The numbers written after each "Pelk revision " in comment, a minus sign
// included, as the comment spells them.
std::vector<std::string_view> NamedRevisions(std::string_view comment) {
  const std::string marker = layout::kProduct + " revision ";
  std::vector<std::string_view> named;
  for (std::size_t at = comment.find(marker); at != std::string_view::npos; at = comment.find(marker, at)) {
    at += marker.size();
    std::size_t end = at < comment.size() && comment[at] == '-' ? at + 1 : at;
    const std::size_t digits = end;
    while (end < comment.size() && IsDigit(comment[end])) ++end;
    if (end > digits) named.push_back(comment.substr(at, end - at));
  }
  return named;
}

// Nothing for a number beyond 32 bits, which names no revision a package
// can hold.
std::optional<std::int32_t> RevisionOf(std::string_view number) {
  try {
    return ConvertRevision(number);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

// holds: the start of the sentence, naming the package's revision.
std::string WhyNotTheSignedRevision(const std::string& holds, std::int32_t packaged, const std::string& comment) {
  for (const std::string_view number : NamedRevisions(comment)) {
    const std::optional<std::int32_t> named = RevisionOf(number);
    if (named == packaged) continue;
    return holds + ", but its signature was made for revision " +
           (named ? FormatRevision(*named) : std::string(number)) + " (\"" + comment + "\").";
  }
  return {};
}

}  // namespace

std::string WhyNotTheOfferedRevision(std::int32_t packaged, const RevisionOffer& offer) {
  const std::string holds = "The downloaded package holds Pelk revision " + FormatRevision(packaged);
  if (packaged != offer.offered) {
    return holds + ", but the server offered revision " + FormatRevision(offer.offered) + ".";
  }
  if (packaged <= 0) return holds + ", but revisions start at 0001.";
  if (offer.installed != 0 && packaged <= offer.installed) {
    return holds + ", which is not above the installed revision " + FormatRevision(offer.installed) + ".";
  }
  return WhyNotTheSignedRevision(holds, packaged, offer.trustedComment);
}

}  // namespace pelk
