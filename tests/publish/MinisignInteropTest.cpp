// pelk-publish and the reference minisign tool read each other's keys and
// signatures. Encrypted keys use minisign's own scrypt limits, so each key
// opening here takes a few seconds.
#include <gtest/gtest.h>

#include "support/SignedPackages.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

using test::RunCommand;

// Runs the built pelk-publish and minisign programs through the shell on files in a TempDir and
// checks their exit codes. The fixture holds a small add-on and empty repo and keys folders.
class MinisignInteropTest : public ::testing::Test {
 protected:
  MinisignInteropTest() {
    dir.Write("addon/Pelk.lsp", "(princ \"Pelk\")\r\n");
    dir.Write("addon/sub/a.lsp", "(princ)\r\n");
    dir.MakeFolder("repo");
    dir.MakeFolder("keys");
  }

  // Single-quotes the native path so the shell passes it as one argument.
  std::string Path(const char* relative) const { return "'" + dir.Native(relative).string() + "'"; }
  // The environment text goes before the command, so a variable such as PELK_KEY_PASSWORD applies
  // to that one run; standard input is /dev/null, so no password prompt can wait for input.
  int Publish(int revision, const std::string& secretKey, const std::string& environment = "") const {
    return RunCommand(environment + " " PELK_PUBLISH " build " + Path("addon") + " " + Path("repo") + " --revision " +
                      std::to_string(revision) + " --secret-key " + secretKey + " </dev/null >/dev/null");
  }
  // Exit code 0 means minisign accepts repo/Pelk.zip under the given public key.
  int MinisignVerifies(const std::string& publicKey) const {
    return RunCommand(PELK_MINISIGN " -V -q -p " + publicKey + " -m " + Path("repo/Pelk.zip"));
  }
  // Exit code 0 means pelk-publish verify accepts the whole repository.
  int PelkVerifies(const std::string& publicKey) const {
    return RunCommand(PELK_PUBLISH " verify " + Path("repo") + " --public-key " + publicKey + " >/dev/null");
  }

  test::TempDir dir;
};

TEST_F(MinisignInteropTest, OurSignatureVerifiesWithMinisignAndBothRefuseAChangedPackage) {
  // An unencrypted key, so neither tool needs a password in this test.
  ASSERT_EQ(RunCommand(PELK_PUBLISH " keygen " + Path("keys") + " --unencrypted >/dev/null"), 0);
  ASSERT_EQ(Publish(1, Path("keys/pelk.key")), 0);

  EXPECT_EQ(MinisignVerifies(Path("keys/pelk.pub")), 0);
  EXPECT_EQ(PelkVerifies(Path("keys/pelk.pub")), 0);

  // One appended byte is enough for both tools to refuse the package.
  dir.Write("repo/Pelk.zip", dir.Read("repo/Pelk.zip") + "x");
  EXPECT_NE(MinisignVerifies(Path("keys/pelk.pub")), 0);
  EXPECT_NE(PelkVerifies(Path("keys/pelk.pub")), 0);
}

TEST_F(MinisignInteropTest, OurEncryptedKeySignsInMinisignAndTheirsInOurs) {
  // Our key, sealed with PELK_KEY_PASSWORD; minisign reads the password from
  // its standard input when that is no terminal.
  ASSERT_EQ(RunCommand("PELK_KEY_PASSWORD=ours " PELK_PUBLISH " keygen " + Path("keys") + " >/dev/null"), 0);
  dir.Write("file.txt", "signed by minisign with our key");
  // minisign reads the password "ours" from the pipe and signs with the key pelk-publish sealed.
  ASSERT_EQ(RunCommand("echo ours | " PELK_MINISIGN " -S -s " + Path("keys/pelk.key") + " -m " + Path("file.txt") +
                       " >/dev/null"),
            0);
  EXPECT_EQ(RunCommand(PELK_MINISIGN " -V -q -p " + Path("keys/pelk.pub") + " -m " + Path("file.txt")), 0);
  // The same key opened with another password must fail to sign.
  EXPECT_NE(RunCommand("echo wrong | " PELK_MINISIGN " -S -s " + Path("keys/pelk.key") + " -m " + Path("file.txt") +
                       " >/dev/null 2>&1"),
            0);

  // minisign's key, with its password given to us.
  ASSERT_EQ(RunCommand("printf 'theirs\\ntheirs\\n' | " PELK_MINISIGN " -G -p " + Path("keys/m.pub") + " -s " +
                       Path("keys/m.key") + " >/dev/null"),
            0);
  // Publishes revision 2 with minisign's key, giving its password through the environment.
  ASSERT_EQ(Publish(2, Path("keys/m.key"), "PELK_KEY_PASSWORD=theirs"), 0);
  EXPECT_EQ(MinisignVerifies(Path("keys/m.pub")), 0);
  EXPECT_EQ(PelkVerifies(Path("keys/m.pub")), 0);
  // A wrong password makes publish exit non-zero.
  EXPECT_NE(Publish(3, Path("keys/m.key"), "PELK_KEY_PASSWORD=wrong"), 0) << "a wrong password is refused";
  // The refused revision 3 left the repository's revision at 2.
  EXPECT_EQ(dir.Read("repo/revision"), "2");
}

}  // namespace
}  // namespace pelk
