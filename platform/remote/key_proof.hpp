// The shared key of a solver server and its users, kept in a private file (64 hex digits, mode
// 0600), and the proofs both sides give of it: HMAC-SHA256 over both sides' fresh nonces, with a
// label per direction so that one side's proof never serves as the other's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform::remote {

using Key = std::array<std::uint8_t, 32>;
using Nonce = std::array<std::uint8_t, 32>;
using Mac = std::array<std::uint8_t, 32>;

// Random bytes from the system's generator; false when it gave none.
bool RandomBytes(std::uint8_t* out, std::size_t count);
Nonce NewNonce();

Mac ClientProof(const Key& key, const Nonce& server_nonce, const Nonce& client_nonce);
Mac ServerProof(const Key& key, const Nonce& server_nonce, const Nonce& client_nonce);
// Compared in constant time.
bool SameMac(const Mac& a, const Mac& b);

// Writes a new random key to a new file of mode 0600; false with the reason (an existing file is
// never replaced).
bool WriteNewKeyFile(const std::string& path, std::string& error);
// Reads a key file; false with the reason when the file cannot be read, is readable or writable
// by others than its owner, or does not hold 64 hex digits (and an optional line end).
bool ReadKeyFile(const std::string& path, Key& key, std::string& error);

}  // namespace platform::remote
