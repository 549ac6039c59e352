/*
 * Turns a download code into a clause for the error box. WhatFailed sorts the code by its range
 * from DownloadCodes.h and hands it to one of the word builders. HTTP statuses get their reason
 * phrase. Transport failures are matched against libcurl's numbers, and time-outs and cut-off
 * transfers are told how far the DownloadReach came. Local file failures are turned back into
 * errno values. DescribeSize formats every size those clauses mention.
 */
#include "net/DownloadFailure.h"

#include <cerrno>
#include <cstring>

#include "platform/DownloadCodes.h"
#include "platform/HttpTimeouts.h"
#include "platform/PackageSizeLimit.h"

namespace pelk::URLDownloadToFile {
namespace {

// libcurl's result codes that a download can end with, which the WinINet
// client uses for the same failures.
enum TransportFailure {
  kUnsupportedProtocol = 1,
  kMalformedAddress = 3,
  kHostNotResolved = 6,
  kCouldNotConnect = 7,
  kBodyCutShort = 18,
  kTimedOut = 28,
  kTlsFailed = 35,
  kTooManyRedirects = 47,
  kNoAnswer = 52,
  kReceiveFailed = 56,
  kCertificateUntrusted = 60,
  kTooLarge = 63,
};

// A status that is not listed gives nullptr, and the text then shows the number alone, as "the
// server answered 418".
const char* ReasonPhrase(std::int32_t status) {
  switch (status) {
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 410: return "Gone";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return nullptr;
  }
}

std::string HttpStatusWords(std::int32_t status) {
  const char* phrase = ReasonPhrase(status);
  return "the server answered " + std::to_string(status) + (phrase ? std::string(" ") + phrase : "");
}

// Whole seconds, cut down: 30000 ms gives "30 s".
std::string Seconds(std::chrono::milliseconds span) { return std::to_string(span.count() / 1000) + " s"; }

// " after 3.2 MB of 24 MB", or nothing when how far is not known.
std::string HowFar(const DownloadReach& reach) {
  // A known total with nothing received yet still gives " after 0 bytes of 24 MB".
  if (reach.received() == 0 && reach.total() == 0) return {};
  std::string far = " after " + DescribeSize(reach.received());
  if (reach.total() != 0) far += " of " + DescribeSize(reach.total());
  return far;
}

std::string TimeOutWords(const DownloadReach& reach) {
  const HttpTimeouts& rules = kUserFacingTimeouts;
  // With no byte received, the connect limit and the idle limit cannot be told apart, so both are
  // named.
  if (reach.received() == 0) {
    return "the server did not answer: no connection within " + Seconds(rules.connect) + " or no data for " +
           Seconds(rules.idle);
  }
  return "the transfer stalled" + HowFar(reach) + ": no data for " + Seconds(rules.idle) +
         ", or less than " + DescribeSize(rules.minimumBytesPerSecond) + " a second over " +
         Seconds(rules.averageWindow);
}

std::string TransportWords(int failure, const DownloadReach& reach) {
  switch (failure) {
    case kUnsupportedProtocol: return "the address does not begin with http:// or https://";
    case kMalformedAddress: return "the address is not valid";
    case kHostNotResolved: return "the server's name could not be found";
    case kCouldNotConnect: return "the connection was refused (the server is down or cannot be reached)";
    case kBodyCutShort:
    case kReceiveFailed: return "the connection was cut off" + HowFar(reach);
    case kTimedOut: return TimeOutWords(reach);
    case kTlsFailed: return "no secure connection could be set up with the server";
    case kTooManyRedirects: return "the server sent the download on to other addresses too often";
    case kNoAnswer: return "the server closed the connection without an answer";
    case kCertificateUntrusted: return "the server's certificate is not trusted";
    case kTooLarge:
      return "the package is larger than the " + DescribeSize(kMaxPackageBytes) + " this launcher accepts";
    // Any other number falls here, such as a WinINet failure that took no libcurl code.
    default: return "the transfer broke off";
  }
}

bool NeedsAdministrator(int errnum) { return errnum == EACCES || errnum == EPERM; }

std::string LocalFileWords(int errnum, const std::string& localPath) {
  switch (errnum) {
    case ENOSPC: return "the disk of " + localPath + " has too little free space for the package";
    case ENOENT: return "the folder of " + localPath + " does not exist";
    case EISDIR: return localPath + " is a folder";
    default:
      // EACCES and EPERM both come here; AdministratorRightsWouldHelp tests the same pair.
      if (NeedsAdministrator(errnum)) return localPath + " could not be written for lack of permission";
      return localPath + " could not be written: " + std::strerror(errnum);
  }
}

}  // namespace

std::string DescribeSize(std::uint64_t bytes) {
  constexpr const char* kUnits[] = {"KB", "MB", "GB"};
  // Below one KB the count is exact: 1 gives "1 byte", and 512 gives "512 bytes".
  if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  double size = static_cast<double>(bytes) / 1024;
  int unit = 0;
  // The threshold is 1023.95 rather than 1024, so that a value that would round to 1024.0 moves up
  // a unit: 1023.96 KB becomes 0.99996 MB, which is 10 tenths and prints "1 MB". GB is the last
  // unit, so larger sizes stay in GB.
  while (size >= 1023.95 && unit < 2) {
    size /= 1024;
    ++unit;
  }
  // Rounds to tenths: 3355443 bytes is 3.19999 MB, 32 tenths, printed "3.2 MB". From 10 on, or on
  // a whole number, the decimal is left out, as in "24 MB".
  const long tenths = static_cast<long>(size * 10 + 0.5);
  std::string number = std::to_string(tenths / 10);
  if (tenths < 100 && tenths % 10 != 0) number += "." + std::to_string(tenths % 10);
  return number + " " + kUnits[unit];
}

std::string WhatFailed(std::int32_t code, const DownloadReach& reach, const std::string& localPath) {
  if (download::IsHttpStatus(code)) return HttpStatusWords(code);
  // Tested before the local file range, which holds its value of -10079 and would otherwise report
  // it as errno 79.
  if (code == download::kHttpModuleNotLoaded) return "the launcher's HTTP module could not be loaded";
  // Subtracting gives back the errno: -10002 gives 2.
  if (download::IsLocalFileFailure(code)) return LocalFileWords(download::kLocalFileBase - code, localPath);
  if (download::IsTransportFailure(code)) return TransportWords(-code, reach);
  return "the download reported the unknown code " + std::to_string(code);
}

bool AdministratorRightsWouldHelp(std::int32_t code) {
  // Only a local file code can give true, and only when its errno is EACCES or EPERM.
  return download::IsLocalFileFailure(code) && NeedsAdministrator(download::kLocalFileBase - code);
}

}  // namespace pelk::URLDownloadToFile
