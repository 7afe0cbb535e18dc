#include "mutator.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace fuzz {

namespace {
// Values that make a count or length field wrong in an interesting way.
constexpr std::array<std::uint32_t, 8> kHugeWords = {
    0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 0x00100001u, 0x0000FFFFu, 0x00010000u, 0u, 1u};
constexpr std::array<std::uint8_t, 6> kEdgeBytes = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0x20};
// Reals no size, position or setting may take, as the files hold them: little-endian doubles and
// floats (NaN, infinity) and text.
constexpr std::array<std::uint64_t, 3> kSpecialDoubles = {0x7FF8000000000000ull, 0x7FF0000000000000ull,
                                                          0xFFF0000000000000ull};
constexpr std::array<std::uint32_t, 2> kSpecialFloats = {0x7FC00000u, 0x7F800000u};
constexpr std::array<const char*, 4> kSpecialTexts = {"nan", "inf", "-inf", "1e999"};
}  // namespace

std::vector<std::uint8_t> Mutator::Mutate(const std::vector<std::uint8_t>& input) {
  std::vector<std::uint8_t> bytes = input;
  const std::size_t rounds = 1 + Pick(4);
  for (std::size_t r = 0; r < rounds; ++r) MutateOnce(bytes);
  if (bytes.size() > max_size_) bytes.resize(max_size_);
  return bytes;
}

void Mutator::MutateOnce(std::vector<std::uint8_t>& bytes) {
  enum Kind {
    kFlipBit, kEdgeByte, kRandomByte, kInsert, kErase, kTruncate, kHugeWord, kRepeat, kSpecialReal, kKinds
  };
  const auto kind = static_cast<Kind>(Pick(kKinds));
  if (bytes.empty() && kind != kInsert) {
    bytes.push_back(static_cast<std::uint8_t>(Pick(256)));
    return;
  }
  const std::size_t at = bytes.empty() ? 0 : Pick(bytes.size());
  switch (kind) {
    case kFlipBit: bytes[at] ^= static_cast<std::uint8_t>(1u << Pick(8)); break;
    case kEdgeByte: bytes[at] = kEdgeBytes[Pick(kEdgeBytes.size())]; break;
    case kRandomByte: bytes[at] = static_cast<std::uint8_t>(Pick(256)); break;
    case kInsert: {
      const std::size_t count = 1 + Pick(16);
      std::vector<std::uint8_t> run(count);
      for (auto& b : run) b = static_cast<std::uint8_t>(Pick(256));
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.empty() ? 0 : Pick(bytes.size() + 1)),
                   run.begin(), run.end());
      break;
    }
    case kErase: {
      const std::size_t count = std::min(bytes.size() - at, 1 + Pick(16));
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
      break;
    }
    case kTruncate: bytes.resize(at); break;
    case kHugeWord: {
      // Written in either byte order, since the project's files use both.
      const std::uint32_t word = kHugeWords[Pick(kHugeWords.size())];
      const bool big_endian = Pick(2) == 1;
      for (std::size_t b = 0; b < 4 && at + b < bytes.size(); ++b) {
        const unsigned shift = big_endian ? 8 * (3 - b) : 8 * b;
        bytes[at + b] = static_cast<std::uint8_t>(word >> shift);
      }
      break;
    }
    case kRepeat: {
      const std::size_t count = std::min(bytes.size() - at, 1 + Pick(64));
      std::vector<std::uint8_t> run(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
      break;
    }
    case kSpecialReal: {
      // A real put in place of the bytes there (binary forms) or put before them (text).
      switch (Pick(3)) {
        case 0: {
          const std::uint64_t bits = kSpecialDoubles[Pick(kSpecialDoubles.size())];
          for (std::size_t b = 0; b < 8 && at + b < bytes.size(); ++b)
            bytes[at + b] = static_cast<std::uint8_t>(bits >> (8 * b));
          break;
        }
        case 1: {
          const std::uint32_t bits = kSpecialFloats[Pick(kSpecialFloats.size())];
          for (std::size_t b = 0; b < 4 && at + b < bytes.size(); ++b)
            bytes[at + b] = static_cast<std::uint8_t>(bits >> (8 * b));
          break;
        }
        default: {
          const std::string_view text = kSpecialTexts[Pick(kSpecialTexts.size())];
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), text.begin(), text.end());
          break;
        }
      }
      break;
    }
    case kKinds: break;
  }
}

}  // namespace fuzz
