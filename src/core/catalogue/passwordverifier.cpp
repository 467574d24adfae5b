#include "core/catalogue/passwordverifier.h"

#include <sodium.h>

namespace velmora::passwordverifier {
namespace {

constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool sodiumReady() {
  return sodium_init() >= 0;
}

// libsodium wants a pointer even for an empty text.
const char* bytesOf(std::string_view text) {
  return text.empty() ? "" : text.data();
}

}  // namespace

bool isVerifier(std::string_view stored) {
  return !stored.empty() && !isAsciiAlnum(stored.front());
}

std::optional<std::string> make(std::string_view password) {
  if (!sodiumReady()) {
    return std::nullopt;
  }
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
    return stored == password;
  }
  // The verifier functions read a terminated text of at most crypto_pwhash_STRBYTES bytes.
  if (stored.size() >= crypto_pwhash_STRBYTES || stored.find('\0') != std::string_view::npos ||
      !sodiumReady()) {
    return false;
  }
  const std::string text(stored);
  if (crypto_pwhash_str_needs_rehash(text.c_str(), kOpsLimit, kMemLimit) != 0) {
    return false;
  }
  return crypto_pwhash_str_verify(text.c_str(), bytesOf(password), password.size()) == 0;
}

}  // namespace velmora::passwordverifier
