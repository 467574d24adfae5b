/*
 * Writes, signs, checks and reads the update manifest, a header line, one "version" line and one
 * "file" line per file, with a detached Ed25519 signature from libsodium. manifestBody builds the
 * body, and signManifest adds a last "signature" line over exactly those bytes. verifyManifest
 * splits that line off, checks it against the rest, and only then parses the body; the optional
 * problem tells which stage failed. An empty target folder is written as "?", and sameFolder
 * treats "?" and empty as one folder, so find matches either form.
 */
#include "protocol/updatemanifest.h"

#include <sodium.h>

#include <charconv>

namespace velmora::online {
namespace {

// Must be the body's first bytes exactly, its line end included.
constexpr std::string_view kHeaderLine = "velmora-update-manifest 1\n";
constexpr std::string_view kSignaturePrefix = "signature ";

// sodium_init returns 0 on the first call and 1 on later ones, -1 on failure, so 0 or more means
// ready.
bool sodiumReady() {
  return sodium_init() >= 0;
}

// True for empty text; the caller checks the length of 64 first.
bool isLowerHex(std::string_view text) {
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

bool sameFolder(std::string_view a, std::string_view b) {
  const auto plain = [](std::string_view folder) {
    return folder == "?" ? std::string_view() : folder;
  };
  return plain(a) == plain(b);
}

// Reads "<number>" wholly; false for anything else.
template <typename T>
bool numberOf(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  // from_chars takes no leading blank or "+", so " 5" and "+5" fail; "12x" fails because stop is
  // not at end.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

std::optional<UpdateManifest> parseBody(std::string_view body) {
  if (!body.starts_with(kHeaderLine)) {
    return std::nullopt;
  }
  body.remove_prefix(kHeaderLine.size());
  UpdateManifest manifest;
  bool haveVersion = false;
  // Every line must end with a line end, so a body whose last line has none is rejected.
  while (!body.empty()) {
    const std::size_t end = body.find('\n');
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    const std::string_view line = body.substr(0, end);
    body.remove_prefix(end + 1);
    if (line.starts_with("version ")) {
      if (haveVersion || !numberOf(line.substr(8), manifest.version)) {
        return std::nullopt;
      }
      haveVersion = true;
      continue;
    }
    if (!line.starts_with("file ")) {
      return std::nullopt;
    }
    // file <hash> <size> <folder> <name>
    std::string_view rest = line.substr(5);
    // Three blank-ended fields are cut off; what remains is the name, which may hold blanks: "file
    // <hash> 10 ? My File.txt" gives the name "My File.txt".
    std::array<std::string_view, 3> fields;
    for (auto& field : fields) {
      const std::size_t blank = rest.find(' ');
      if (blank == std::string_view::npos) {
        return std::nullopt;
      }
      field = rest.substr(0, blank);
      rest.remove_prefix(blank + 1);
    }
    ManifestFile file;
    if (fields[0].size() != 64 || !isLowerHex(fields[0]) || !numberOf(fields[1], file.size) ||
        file.size < 0 || fields[2].empty() || rest.empty()) {
      return std::nullopt;
    }
    file.sha256Hex = fields[0];
    file.targetFolder = fields[2];
    file.name = rest;
    // Compared against the files read so far, so "?" and an empty folder count as the same target.
    if (manifest.find(file.targetFolder, file.name) != nullptr) {
      return std::nullopt;  // a list that names one target twice is damaged
    }
    manifest.files.push_back(std::move(file));
  }
  // The version line may come anywhere, but exactly once.
  if (!haveVersion) {
    return std::nullopt;
  }
  return manifest;
}

}  // namespace

// A linear search that returns the first match, or null.
const ManifestFile* UpdateManifest::find(std::string_view targetFolder,
                                         std::string_view name) const {
  for (const ManifestFile& file : files) {
    if (file.name == name && sameFolder(file.targetFolder, targetFolder)) {
      return &file;
    }
  }
  return nullptr;
}

std::optional<std::string> manifestBody(const UpdateManifest& manifest) {
  std::string body(kHeaderLine);
  body += "version " + std::to_string(manifest.version) + "\n";
  for (const ManifestFile& file : manifest.files) {
    // Both sides views: a mixed conditional would make a temporary string the view outlives.
    const std::string_view folder =
        file.targetFolder.empty() ? std::string_view("?") : std::string_view(file.targetFolder);
    // The folder is a blank-ended field, so it cannot hold a blank; the name is the line's rest,
    // so it may hold blanks but not a line end, and it must not be empty.
    if (folder.find_first_of(" \n") != std::string_view::npos || file.name.empty() ||
        file.name.find('\n') != std::string::npos) {
      return std::nullopt;
    }
    body += "file " + file.sha256Hex + " " + std::to_string(file.size) + " " + std::string(folder) +
            " " + file.name + "\n";
  }
  return body;
}

std::string signManifest(std::string_view body, const UpdateSecretKey& secretKey) {
  // When libsodium cannot start, an empty string comes back rather than a signed text.
  std::array<unsigned char, crypto_sign_ed25519_BYTES> signature{};
  if (!sodiumReady()) {
    return {};
  }
  crypto_sign_ed25519_detached(signature.data(), nullptr,
                               reinterpret_cast<const unsigned char*>(body.data()), body.size(),
                               secretKey.data());
  std::string text(body);
  text += std::string(kSignaturePrefix) + toHex(signature.data(), signature.size()) + "\n";
  return text;
}

std::optional<UpdateManifest> verifyManifest(std::string_view text, const UpdatePublicKey& key,
                                             ManifestProblem* problem) {
  const auto fail = [&](ManifestProblem why) -> std::optional<UpdateManifest> {
    if (problem != nullptr) {
      *problem = why;
    }
    return std::nullopt;
  };
  if (text.size() > kMostManifestBytes || !text.ends_with('\n')) {
    return fail(ManifestProblem::Unsigned);
  }
  // The signature line is the last one.
  const std::size_t lineStart = text.rfind('\n', text.size() - 2);
  // With no earlier line end the whole text is the signature line and the body is empty.
  const std::size_t bodyEnd = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  const std::string_view line = text.substr(bodyEnd, text.size() - 1 - bodyEnd);
  std::array<unsigned char, crypto_sign_ed25519_BYTES> signature{};
  if (!line.starts_with(kSignaturePrefix) ||
      !fromHex(line.substr(kSignaturePrefix.size()), signature.data(), signature.size())) {
    return fail(ManifestProblem::Unsigned);
  }
  const std::string_view body = text.substr(0, bodyEnd);
  // The signature is checked before parsing, so unverified bytes never reach parseBody.
  if (!sodiumReady() || crypto_sign_ed25519_verify_detached(
                            signature.data(), reinterpret_cast<const unsigned char*>(body.data()),
                            body.size(), key.data()) != 0) {
    return fail(ManifestProblem::BadSignature);
  }
  std::optional<UpdateManifest> manifest = parseBody(body);
  if (!manifest) {
    return fail(ManifestProblem::Malformed);
  }
  if (problem != nullptr) {
    *problem = ManifestProblem::None;
  }
  return manifest;
}

void makeUpdateKeys(UpdatePublicKey& publicKey, UpdateSecretKey& secretKey) {
  if (sodiumReady()) {
    // The keys are left as they were when libsodium cannot start.
    crypto_sign_ed25519_keypair(publicKey.data(), secretKey.data());
  }
}

UpdatePublicKey publicKeyOf(const UpdateSecretKey& secretKey) {
  UpdatePublicKey key{};
  crypto_sign_ed25519_sk_to_pk(key.data(), secretKey.data());
  return key;
}

std::string toHex(const unsigned char* bytes, std::size_t size) {
  // One more byte for the terminator sodium_bin2hex writes; it is popped afterwards.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

bool fromHex(std::string_view hex, unsigned char* bytes, std::size_t size) {
  // The exact length is required, and the end check makes sure every character was read as hex.
  if (hex.size() != size * 2) {
    return false;
  }
  std::size_t length = 0;
  const char* end = nullptr;
  return sodium_hex2bin(bytes, size, hex.data(), hex.size(), nullptr, &length, &end) == 0 &&
         length == size && end == hex.data() + hex.size();
}

}  // namespace velmora::online
