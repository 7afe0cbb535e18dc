#include "platform/remote/key_proof.hpp"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace platform::remote {

namespace {

Mac Hmac(const Key& key, std::string_view label, const Nonce& server_nonce, const Nonce& client_nonce) {
  std::string message(label);
  message.append(reinterpret_cast<const char*>(server_nonce.data()), server_nonce.size());
  message.append(reinterpret_cast<const char*>(client_nonce.data()), client_nonce.size());
  Mac mac{};
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
           message.size(), mac.data(), &length) == nullptr ||
      length != mac.size())
    throw std::runtime_error("HMAC-SHA256 failed");
  return mac;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool RandomBytes(std::uint8_t* out, std::size_t count) { return RAND_bytes(out, static_cast<int>(count)) == 1; }

Nonce NewNonce() {
  Nonce nonce{};
  if (!RandomBytes(nonce.data(), nonce.size())) throw std::runtime_error("no random bytes for a nonce");
  return nonce;
}

Mac ClientProof(const Key& key, const Nonce& server_nonce, const Nonce& client_nonce) {
  return Hmac(key, "rungate client proof", server_nonce, client_nonce);
}

Mac ServerProof(const Key& key, const Nonce& server_nonce, const Nonce& client_nonce) {
  return Hmac(key, "rungate server proof", server_nonce, client_nonce);
}

bool SameMac(const Mac& a, const Mac& b) { return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0; }

bool WriteNewKeyFile(const std::string& path, std::string& error) {
  Key key{};
  if (!RandomBytes(key.data(), key.size())) {
    error = "no random bytes for a key";
    return false;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : key) {
    text.push_back(kHex[b >> 4]);
    text.push_back(kHex[b & 15]);
  }
  text.push_back('\n');
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create the key file " + path + ": " + std::strerror(errno);
    return false;
  }
  // The mode given to open is narrowed by the umask only, never widened; make it exact.
  const bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                       ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  OPENSSL_cleanse(key.data(), key.size());
  OPENSSL_cleanse(text.data(), text.size());
  if (!written) {
    ::unlink(path.c_str());
    error = "cannot write the key file " + path + ": " + std::strerror(saved);
    return false;
  }
  return true;
}

bool ReadKeyFile(const std::string& path, Key& key, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    error = "cannot open the key file " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "the key file " + path + " is not a plain file";
    return false;
  }
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    ::close(fd);
    error = "the key file " + path + " can be read by others than its owner (make it mode 0600)";
    return false;
  }
  char text[68];
  const ssize_t got = ::read(fd, text, sizeof text);
  ::close(fd);
  std::size_t length = got > 0 ? static_cast<std::size_t>(got) : 0;
  if (length > 64 && text[length - 1] == '\n') --length;
  if (length > 64 && text[length - 1] == '\r') --length;
  bool ok = length == 64;
  for (std::size_t i = 0; ok && i < key.size(); ++i) {
    const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
    ok = high >= 0 && low >= 0;
    key[i] = static_cast<std::uint8_t>(ok ? high * 16 + low : 0);
  }
  OPENSSL_cleanse(text, sizeof text);
  if (!ok) {
    OPENSSL_cleanse(key.data(), key.size());
    error = "the key file " + path + " does not hold a key (64 hex digits)";
  }
  return ok;
}

}  // namespace platform::remote
