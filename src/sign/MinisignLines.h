#pragma once

#include <string>
#include <string_view>
#include <vector>

// The line structure minisign's text files share.
namespace pelk::minisign {

inline constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
inline constexpr std::string_view kTrustedPrefix = "trusted comment: ";

// The lines of text, split at LF with a CR before it dropped; an empty last
// line (the text ended with a line break) is not counted.
std::vector<std::string_view> SplitLines(std::string_view text);

// The bytes of a base64 line that must stand for exactly size bytes. Throws
// RuntimeError kUnverifiedPackage "<what> in '<source>' is not valid base64"
// or "... has the wrong length".
std::string DecodeField(std::string_view line, std::size_t size, std::string_view what,
                        const std::string& source);

// Throws RuntimeError kUnverifiedPackage "Check '<source>': <reason>".
[[noreturn]] void Refuse(const std::string& source, const std::string& reason);

}  // namespace pelk::minisign
