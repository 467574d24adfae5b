#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The signed list of an update's files. An update is installed only when this list carries the
// maker's Ed25519 signature and every downloaded file has the size and SHA-256 it names.
//
// The list is itself one of the update's files, kManifestName in the program folder's place
// ("?"), downloaded like the others. Its text, lines ended by LF:
//
//   velmora-update-manifest 1
//   version <new version>
//   file <SHA-256, 64 lower-case hex digits> <size in bytes> <target folder> <name>
//   ...
//   signature <Ed25519 signature, 128 hex digits>
//
// The target folder is written as the service's folder list has it ("?" for the program
// folder, "plugins\x" below it) and holds no blank; the name is the rest of the line. Names
// and folders are the service's bytes (code page 1250). The signature is detached, over every
// byte before the signature line, and is checked before anything else of the text is read.
namespace velmora::online {

inline constexpr std::string_view kManifestName = "velmora-update.manifest";
// A list larger than this is no list of ours.
inline constexpr std::size_t kMostManifestBytes = 1U << 20U;

using UpdatePublicKey = std::array<unsigned char, 32>;
using UpdateSecretKey = std::array<unsigned char, 64>;

// The maker's key that signs the updates; the program trusts no other. It is the build setting
// VELMORA_UPDATE_PUBLIC_KEY (the public half that `velmora-tool keygen` prints).
extern const UpdatePublicKey kMakerUpdateKey;

struct ManifestFile {
  std::string sha256Hex;  // lower case
  long long size = 0;
  std::string targetFolder;  // "?" for the program folder
  std::string name;
};

struct UpdateManifest {
  std::int32_t version = 0;
  std::vector<ManifestFile> files;

  // The entry of a file of the update, matched by name and target folder ("?" and empty are
  // the same folder); nullptr when the list does not name it.
  [[nodiscard]] const ManifestFile* find(std::string_view targetFolder,
                                         std::string_view name) const;
};

enum class ManifestProblem {
  None,
  Unsigned,      // no signature line, or it is not the last line
  BadSignature,  // the signature does not match the key
  Malformed,     // signed, but not a list this program reads
};

// The list's text without its signature line. Folders with a blank or a line break in a name
// cannot be written (nothing is returned).
std::optional<std::string> manifestBody(const UpdateManifest& manifest);

// The body followed by its signature line.
std::string signManifest(std::string_view body, const UpdateSecretKey& secretKey);

// Checks the signature with key, then reads the list. problem tells why nothing came back.
std::optional<UpdateManifest> verifyManifest(std::string_view text, const UpdatePublicKey& key,
                                             ManifestProblem* problem = nullptr);

// A new pair of keys for signing updates.
void makeUpdateKeys(UpdatePublicKey& publicKey, UpdateSecretKey& secretKey);
// The public half of a secret key.
UpdatePublicKey publicKeyOf(const UpdateSecretKey& secretKey);

std::string toHex(const unsigned char* bytes, std::size_t size);
// Exactly size bytes from 2 * size hex digits; false for anything else.
bool fromHex(std::string_view hex, unsigned char* bytes, std::size_t size);

}  // namespace velmora::online
