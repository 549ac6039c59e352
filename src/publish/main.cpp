// pelk-publish: makes signing keys and publishes signed packages of the
// add-on into a repository folder that the update server serves.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/libzip/StreamingZipExtractor.h"
#include "publish/Commands.h"
#include "publish/Password.h"
#include "sign/MinisignKeys.h"

namespace {

using namespace pelk;

const char kUsage[] =
    "usage:\n"
    "  pelk-publish keygen KEYDIR [--unencrypted]\n"
    "  pelk-publish build ADDON_FOLDER REPO_FOLDER --revision N --secret-key FILE [--force]\n"
    "                     [--notes FILE] [--terms FILE] [--docs FILE]\n"
    "  pelk-publish verify REPO_FOLDER --public-key FILE\n"
    "The secret key's password comes from PELK_KEY_PASSWORD or the terminal.\n";

struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // "--force" maps to ""
};

// Throws std::invalid_argument for an option that is unknown or lacks its value.
Arguments Parse(int argc, char** argv, const std::vector<std::string>& valued, const std::vector<std::string>& flags) {
  Arguments arguments;
  // The loop starts at 2 because argv[1] is the command. A word not starting with "--" is
  // positional wherever it stands, so options and folders may be mixed.
  for (int i = 2; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.rfind("--", 0) != 0) {
      arguments.positional.push_back(word);
    } else if (std::find(flags.begin(), flags.end(), word) != flags.end()) {
      arguments.options[word] = "";
    } else if (std::find(valued.begin(), valued.end(), word) != valued.end() && i + 1 < argc) {
      arguments.options[word] = argv[++i];
    } else {
      throw std::invalid_argument("unknown option or missing value: " + word);
    }
  }
  return arguments;
}

// Gives the UTC day, since system_clock counts from the UTC epoch, formatted as YYYY-MM-DD for the
// trusted comment.
std::string Today() {
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day date(days);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// The 4096-byte limit bounds both the secret and the public key file read through here.
std::string ReadKeyFile(publish::Tools tools, const std::string& path) {
  const std::optional<std::string> text = tools.files.ReadSmallFile(path, 4096);
  if (!text) throw RuntimeError(err::kFileNotFound, "Read key file '" + path + "': it does not exist");
  return *text;
}

// Throws std::invalid_argument, so main prints the message with the usage and exits with 2.
std::string Need(const Arguments& arguments, const std::string& option) {
  const auto found = arguments.options.find(option);
  if (found == arguments.options.end()) throw std::invalid_argument(option + " is required");
  return found->second;
}

// The value of an option that may be left out; empty when it was.
std::string Optional(const Arguments& arguments, const std::string& option) {
  const auto found = arguments.options.find(option);
  return found == arguments.options.end() ? std::string() : found->second;
}

// The key folder is checked before the password is asked for, so an existing key is refused
// without a prompt; MakeKeyPair checks the folder again itself.
int Keygen(publish::Tools tools, const Arguments& arguments) {
  if (arguments.positional.size() != 1) throw std::invalid_argument("keygen takes one key folder");
  publish::PrepareKeyFolder(tools, arguments.positional[0]);
  std::string password;
  // With --unencrypted the password stays empty, which MakeKeyPair takes as a secret key left
  // unsealed.
  if (!arguments.options.count("--unencrypted")) {
    const std::optional<std::string> given = publish::ReadKeyPassword(true);
    if (!given) {
      throw RuntimeError(err::kPublishRefused,
                         "Read password: no terminal; set PELK_KEY_PASSWORD, or give --unencrypted for a key "
                         "that anyone who can read it can use");
    }
    password = *given;
  }
  publish::MakeKeyPair(tools, arguments.positional[0], password, std::cout);
  return 0;
}

int Build(publish::Tools tools, const Arguments& arguments) {
  if (arguments.positional.size() != 2) throw std::invalid_argument("build takes the add-on folder and the repository folder");
  publish::BuildRequest request;
  request.addonFolder = arguments.positional[0];
  request.repoFolder = arguments.positional[1];
  // Uses the same parser as the revision file, so "--revision 0" or "--revision 12abc" is refused
  // with kPublishRefused and exit code 1.
  request.revision = publish::ParsePublishedRevision(Need(arguments, "--revision"), "--revision");
  const std::string keyPath = Need(arguments, "--secret-key");
  request.secretKeyText = ReadKeyFile(tools, keyPath);
  // Only an encrypted key asks for a password; for an unencrypted one, request.password stays
  // empty.
  if (minisign::SecretKeyIsEncrypted(request.secretKeyText, keyPath)) {
    const std::optional<std::string> password = publish::ReadKeyPassword(false);
    if (!password) {
      throw RuntimeError(err::kPublishRefused, "Read password of '" + keyPath + "': no terminal; set PELK_KEY_PASSWORD");
    }
    request.password = *password;
  }
  request.date = Today();
  // --force is a flag mapped to an empty string, so its presence is tested, not its value.
  request.force = arguments.options.count("--force") != 0;
  request.notesPath = Optional(arguments, "--notes");
  request.termsPath = Optional(arguments, "--terms");
  request.docsPath = Optional(arguments, "--docs");
  publish::BuildAndPublish(tools, request, std::cout);
  return 0;
}

int Verify(publish::Tools tools, const Arguments& arguments) {
  if (arguments.positional.size() != 1) throw std::invalid_argument("verify takes one repository folder");
  publish::VerifyRepository(tools, arguments.positional[0], ReadKeyFile(tools, Need(arguments, "--public-key")),
                            std::cout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // command is read before the try so that every error message can name it. It is empty when no
  // command is given, which falls through to the usage.
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    StreamingZipExtractor zip;
    // The extractor is owned by main, and Tools holds references to it and to the three defaults
    // for the whole run.
    publish::Tools tools{PublishingFiles::Default(), ZipWriter::Default(), zip, SignatureCrypto::Default()};
    if (command == "keygen") return Keygen(tools, Parse(argc, argv, {}, {"--unencrypted"}));
    if (command == "build") {
      return Build(tools,
                   Parse(argc, argv, {"--revision", "--secret-key", "--notes", "--terms", "--docs"}, {"--force"}));
    }
    if (command == "verify") return Verify(tools, Parse(argc, argv, {"--public-key"}, {}));
    // Exit codes are 2 for an unknown command or bad arguments, 1 for a RuntimeError from the work
    // and 0 on success.
    std::cerr << kUsage;
    return 2;
  } catch (const std::invalid_argument& error) {
    std::cerr << "pelk-publish " << command << ": " << error.what() << "\n" << kUsage;
    return 2;
  } catch (const RuntimeError& error) {
    std::cerr << "pelk-publish " << command << ": " << error.description() << "\n";
    return 1;
  }
}
