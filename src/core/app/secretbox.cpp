/*
 * Seals secrets with libsodium's secretbox under a per-user key kept in a file. loadKey holds the
 * key in key_ once it is read; readKey tells a missing file (a new key may be made) from one that
 * exists but cannot be used, which is refused and reported once through keyProblem. protect may
 * create the key and stores nonce, tag and ciphertext in Base64 after kMarker. unprotect reverses
 * this but never makes a key.
 */
#include "core/app/secretbox.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/base/atomicfile.h"

namespace velmora {
namespace {

// Why the key cannot be read, for the user.
std::string reason(int error) {
  // EACCES and EPERM share a text, as do EMFILE and ENFILE; any other code falls to the generic
  // text.
  switch (error) {
    case EACCES:
    case EPERM:
      return "chybí oprávnění ke čtení";
    case EISDIR:
      return "na místě souboru je složka";
    case EMFILE:
    case ENFILE:
      return "systém právě nemá volné popisovače souborů";
    default:
      return std::string("chyba při čtení: ") + std::strerror(error);
  }
}

}  // namespace

SodiumSecretBox::SodiumSecretBox(std::filesystem::path keyFile,
                                 std::function<void(const std::string&)> onKeyProblem)
    : keyFile_(std::move(keyFile)), onKeyProblem_(std::move(onKeyProblem)) {}

void SodiumSecretBox::keyProblem(std::string why) {
  problem_ = "Soubor s klíčem k uloženým heslům nelze přečíst:\n" + keyFile_.string() + "\n(" +
             why +
             ")\n\nUložená hesla nyní nelze použít. Soubor zůstal beze změny; po nápravě budou "
             "hesla opět k dispozici.";
  // Told once a run: every stored password would otherwise repeat it.
  if (!reported_ && onKeyProblem_) {
    reported_ = true;
    onKeyProblem_(problem_);
  }
}

SodiumSecretBox::KeyRead SodiumSecretBox::readKey() {
  // O_NONBLOCK keeps a FIFO in the key's place from blocking the open; the S_ISREG check below
  // then refuses it.
  const int fd = ::open(keyFile_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    // Only "no such file" counts as missing, which is the one case loadKey may answer with a new
    // key.
    if (errno == ENOENT) {
      return KeyRead::Missing;
    }
    // Anything else (no right to read it, no file handles left, an I/O error) says nothing about
    // whether a key exists: the passwords sealed with it must not be lost to a new one.
    keyProblem(reason(errno));
    return KeyRead::Failed;
  }
  struct stat info {};
  // fstat on the open descriptor checks the very file that was opened, not whatever the path names
  // later.
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    keyProblem(reason(error));
    return KeyRead::Failed;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    keyProblem(S_ISDIR(info.st_mode) ? reason(EISDIR) : std::string("není to obyčejný soubor"));
    return KeyRead::Failed;
  }
  // One byte more than a key, so an overlong file shows up: 33 bytes read against a 32-byte key
  // fails the size check below.
  std::string key(crypto_secretbox_KEYBYTES + 1, '\0');
  std::size_t got = 0;
  while (got < key.size()) {
    const ssize_t n = ::read(fd, key.data() + got, key.size() - got);
    // A read interrupted by a signal is retried and loses nothing.
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      keyProblem(reason(error));
      return KeyRead::Failed;
    }
    // End of file ends the loop; a short file leaves got below the key size.
    if (n == 0) {
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // Too short or too long is treated the same way: reported and left in place.
  if (got != crypto_secretbox_KEYBYTES) {
    // A damaged key file is never replaced: it may still be repaired.
    keyProblem("soubor je poškozen");
    return KeyRead::Failed;
  }
  key.resize(crypto_secretbox_KEYBYTES);
  key_ = std::move(key);
  return KeyRead::Read;
}

bool SodiumSecretBox::loadKey(bool createWhenMissing) {
  // A key already in key_ means no further disk access for the rest of the run.
  if (key_.size() == crypto_secretbox_KEYBYTES) {
    return true;
  }
  // libsodium must be initialised before randombytes_buf and the secretbox calls; a repeated call
  // is harmless.
  if (sodium_init() < 0) {
    return false;
  }
  switch (readKey()) {
    case KeyRead::Read:
      return true;
    case KeyRead::Failed:
      return false;
    case KeyRead::Missing:
      break;
  }
  // unprotect passes false: a missing key means nothing can be opened, and making a new one would
  // not help.
  if (!createWhenMissing) {
    return false;
  }
  std::string key(crypto_secretbox_KEYBYTES, '\0');
  randombytes_buf(key.data(), key.size());
  (void)makePrivateFolders(keyFile_.parent_path());
  // The key takes its name only where no file has it: a key made meanwhile by another run of
  // the program is read instead of replaced.
  AtomicFileWriter out(keyFile_, AtomicFileWriter::kPrivate);
  out.write(key.data(), key.size());
  // commitNew fails when a file of the key's name already exists; the unused new key is wiped
  // before that file is read instead.
  if (!out.commitNew()) {
    sodium_memzero(key.data(), key.size());
    // Any other commit failure, or a key that cannot be read back, gives no key for this call.
    return out.alreadyExists() && readKey() == KeyRead::Read;
  }
  key_ = std::move(key);
  return true;
}

std::optional<std::string> SodiumSecretBox::protect(std::string_view secret) {
  if (!loadKey(true)) {
    return std::nullopt;
  }
  // Layout is nonce then tag and ciphertext: a 5-byte secret needs 24 + 16 + 5 = 45 bytes.
  std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                    secret.size());
  unsigned char* nonce = sealed.data();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nonce,
                        reinterpret_cast<const unsigned char*>(key_.data()));
  // The length libsodium gives includes a terminating NUL; for 45 bytes it is 60 characters plus
  // one.
  std::string encoded(sodium_base64_encoded_len(sealed.size(), sodium_base64_VARIANT_ORIGINAL),
                      '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), sealed.data(), sealed.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // Cuts at the NUL so the stored text holds only the Base64 characters.
  encoded.resize(encoded.find('\0'));
  return std::string(kMarker) + encoded;
}

std::optional<std::string> SodiumSecretBox::unprotect(std::string_view stored) {
  if (!isProtected(stored) || !loadKey(false)) {
    return std::nullopt;
  }
  // isProtected has already checked the marker, so this drops exactly it.
  const auto encoded = stored.substr(kMarker.size());
  // Decoded Base64 is always shorter than its text, so this buffer is large enough.
  std::vector<unsigned char> sealed(encoded.size());
  std::size_t length = 0;
  if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
    return std::nullopt;
  }
  // The length of tag plus ciphertext; the secret is that minus the 16-byte tag.
  const std::size_t boxed = length - crypto_secretbox_NONCEBYTES;
  std::string secret(boxed - crypto_secretbox_MACBYTES, '\0');
  // Fails when the tag does not match, meaning another key or altered data, so nothing partly
  // decrypted is returned.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()),
                                 sealed.data() + crypto_secretbox_NONCEBYTES, boxed, sealed.data(),
                                 reinterpret_cast<const unsigned char*>(key_.data())) != 0) {
    return std::nullopt;
  }
  return secret;
}

}  // namespace velmora
