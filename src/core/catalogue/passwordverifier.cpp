/*
 * Makes and checks the stored form of the catalogue password with libsodium's Argon2 string
 * hashing. make hashes with the interactive limits. matches first tells an empty or plain stored
 * password from a verifier by its first byte. It then parses the verifier's cost with costOf and
 * hashes only when that cost lies within the ceiling, so costOf must accept every text that make
 * produces.
 */
#include "core/catalogue/passwordverifier.h"

#include <sodium.h>

namespace velmora::passwordverifier {
namespace {

constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// sodium_init may be called any number of times; a negative result means the library cannot be
// used.
bool sodiumReady() {
  return sodium_init() >= 0;
}

// libsodium wants a pointer even for an empty text.
const char* bytesOf(std::string_view text) {
  return text.empty() ? "" : text.data();
}

}  // namespace

bool isVerifier(std::string_view stored) {
  // A first byte that is not a letter or digit, such as '$', marks a verifier, because a plain
  // password holds only letters and digits.
  return !stored.empty() && !isAsciiAlnum(stored.front());
}

std::optional<std::string> make(std::string_view password) {
  if (!sodiumReady()) {
    return std::nullopt;
  }
  // crypto_pwhash_str writes a NUL-terminated text into this buffer, and std::string(out) stops at
  // that terminator.
  char out[crypto_pwhash_STRBYTES] = {};
  if (crypto_pwhash_str(out, bytesOf(password), password.size(), kOpsLimit, kMemLimit) != 0) {
    return std::nullopt;
  }
  return std::string(out);
}

bool matches(std::string_view stored, std::string_view password) {
  if (stored.empty()) {
    return password.empty();
  }
  if (!isVerifier(stored)) {
    // Older files hold the plain password, which is compared byte for byte with letter case
    // mattering.
    return stored == password;
  }
  // The verifier functions read a terminated text of at most crypto_pwhash_STRBYTES bytes.
  if (stored.size() >= crypto_pwhash_STRBYTES || stored.find('\0') != std::string_view::npos ||
      !sodiumReady()) {
    return false;
  }
  // The cost is checked before any hashing. For example, m=65536,t=2,p=1 is hashed, while t=5,
  // m=524288 or p=2 returns false without hashing.
  const std::optional<Cost> cost = costOf(stored);
  if (!cost || cost->passes < 1 || cost->passes > kMaxPasses || cost->memoryKiB > kMaxMemoryKiB ||
      cost->lanes != kLanes) {
    return false;
  }
  // The text is copied into a std::string to get the terminator the C call needs.
  const std::string text(stored);
  return crypto_pwhash_str_verify(text.c_str(), bytesOf(password), password.size()) == 0;
}

std::optional<Cost> costOf(std::string_view text) {
  // A decimal number of at most 10 digits, as the verifier text writes it (no sign, no leading
  // zero), ending at `end`.
  const auto number = [&text](char end) -> std::optional<unsigned long long> {
    // stop is the digit count. 0 digits is refused, more than 10 is refused (10 digits cannot
    // overflow), and a leading '0' is refused unless it is the only digit. For example,
    // "65536,t=2,..." gives stop 5 and value 65536, and leaves "t=2,...".
    const std::size_t stop = text.find(end);
    if (stop == 0 || stop == std::string_view::npos || stop > 10 ||
        (stop > 1 && text.front() == '0')) {
      return std::nullopt;
    }
    unsigned long long value = 0;
    for (const char c : text.substr(0, stop)) {
      if (c < '0' || c > '9') {
        return std::nullopt;
      }
      value = value * 10 + static_cast<unsigned long long>(c - '0');
    }
    text.remove_prefix(stop + 1);
    return value;
  };
  const auto skip = [&text](std::string_view part) {
    if (!text.starts_with(part)) {
      return false;
    }
    text.remove_prefix(part.size());
    return true;
  };
  // Both prefixes end with "m=", so after either one matches, text starts at the memory number.
  if (!skip("$argon2id$v=19$m=") && !skip("$argon2i$v=19$m=")) {
    return std::nullopt;
  }
  Cost cost;
  const auto memory = number(',');
  if (!memory || !skip("t=")) {
    return std::nullopt;
  }
  const auto passes = number(',');
  if (!passes || !skip("p=")) {
    return std::nullopt;
  }
  // The lanes number ends at the '$' before the salt, and the rest of the text is not parsed.
  const auto lanes = number('$');
  if (!lanes) {
    return std::nullopt;
  }
  cost.memoryKiB = *memory;
  cost.passes = *passes;
  cost.lanes = *lanes;
  return cost;
}

}  // namespace velmora::passwordverifier
