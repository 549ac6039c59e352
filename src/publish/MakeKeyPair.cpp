#include <ostream>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "publish/Commands.h"
#include "sign/MinisignKeys.h"

namespace pelk::publish {

void PrepareKeyFolder(Tools tools, const std::string& keyFolder) {
  // Only its owner may list or add to the folder that holds a secret key.
  tools.files.MakeFolders(keyFolder, 0700);
  for (const char* name : {"/pelk.key", "/pelk.pub"}) {
    if (tools.files.Exists(keyFolder + name)) {
      throw RuntimeError(err::kPublishRefused, "Create key pair in '" + keyFolder + "': " + (name + 1) +
                                                   " is there already; a key is never replaced");
    }
  }
}

void MakeKeyPair(Tools tools, const std::string& keyFolder, const std::string& password, std::ostream& out) {
  PrepareKeyFolder(tools, keyFolder);
  minisign::SecretKey key;
  key.key = tools.crypto.GenerateKey();
  tools.crypto.RandomBytes(key.id.data(), key.id.size());
  const minisign::PublicKey publicKey = minisign::PublicKeyOf(key);
  const std::string secretPath = keyFolder + "/pelk.key";
  const std::string publicPath = keyFolder + "/pelk.pub";
  // The secret key first, readable by its owner only; both are created
  // exclusively, so an existing key is never replaced.
  tools.files.CreateNewFile(secretPath, minisign::SealSecretKeyFile(key, password, kKeyOpsLimit, kKeyMemLimit, tools.crypto),
                            0600);
  try {
    tools.files.CreateNewFile(publicPath, minisign::FormatPublicKeyFile(publicKey), 0644);
  } catch (...) {
    tools.files.Remove(secretPath);
    throw;
  }
  out << "Key pair " << minisign::FormatKeyId(key.id) << (password.empty() ? " (secret key not encrypted)" : "")
      << "\n  public key: " << publicPath << "\n  secret key: " << secretPath
      << "\nBuild the launcher with -DPELK_UPDATE_PUBLIC_KEY=" << minisign::FormatPublicKeyLine(publicKey) << "\n";
}

}  // namespace pelk::publish
