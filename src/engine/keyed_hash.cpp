/*
 * Mixes the key into four state words, takes each whole 8-byte word of the text with two rounds,
 * takes the leftover bytes plus the length as one last word, then runs four finishing rounds and
 * folds the state into one value. The same text and key always give the same hash.
 */
#include "engine/keyed_hash.h"

#include <cstddef>
#include <exception>
#include <random>

namespace ombrel {

namespace {

// bits must be 1 to 63, since shifting a 64-bit value by 64 is undefined; every call here passes
// 13, 16, 17, 21 or 32.
uint64_t Rotate(uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

struct SipState {
  uint64_t v0, v1, v2, v3;

  void Round() {
    v0 += v1;
    v1 = Rotate(v1, 13);
    v1 ^= v0;
    v0 = Rotate(v0, 32);
    v2 += v3;
    v3 = Rotate(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = Rotate(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = Rotate(v1, 17);
    v1 ^= v2;
    v2 = Rotate(v2, 32);
  }

  void Take(uint64_t word) {
    v3 ^= word;
    Round();
    Round();
    v0 ^= word;
  }
};

// The bytes from at, least significant first, as the algorithm reads them
// whatever the machine's byte order.
uint64_t LittleEndian(const unsigned char* at, std::size_t count) {
  uint64_t word = 0;
  // count is at most 8: bytes 0x01, 0x02 give 0x0201.
  for (std::size_t i = 0; i < count; ++i) word |= static_cast<uint64_t>(at[i]) << (8 * i);
  return word;
}

}  // namespace

HashKey RandomHashKey() {
  try {
    std::random_device device;
    const auto draw = [&] { return (static_cast<uint64_t>(device()) << 32) | device(); };
    HashKey key;
    key.first = draw();
    key.second = draw();
    return key;
  } catch (const std::exception&) {
    return HashKey{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
  }
}

uint64_t KeyedHash(std::string_view text, const HashKey& key) {
  SipState state{0x736f6d6570736575ULL ^ key.first, 0x646f72616e646f6dULL ^ key.second,
                 0x6c7967656e657261ULL ^ key.first, 0x7465646279746573ULL ^ key.second};
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  // Rounded down to a multiple of 8: 13 bytes give 8.
  const std::size_t whole = text.size() / 8 * 8;
  for (std::size_t at = 0; at < whole; at += 8) state.Take(LittleEndian(bytes + at, 8));
  // For 13 bytes the last 5 fill the low bytes and 13 the top byte; only the length's low 8 bits
  // survive the shift.
  state.Take(LittleEndian(bytes + whole, text.size() - whole) | (static_cast<uint64_t>(text.size()) << 56));
  state.v2 ^= 0xff;
  for (int i = 0; i < 4; ++i) state.Round();
  return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

}  // namespace ombrel
