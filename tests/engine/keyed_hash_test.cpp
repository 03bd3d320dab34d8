#include "engine/keyed_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace ombrel {
namespace {

// The published values of SipHash-2-4 under the key 00 01 .. 0f, for the
// messages 00 01 .. (n-1): every length of the last, partial word, and
// whole words.
TEST(KeyedHashTest, GivesTheAlgorithmsPublishedValues) {
  const HashKey key{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
  struct Case {
    std::size_t length;
    uint64_t hash;
  };
  const Case cases[] = {
      {0, 0x726fdb47dd0e0e31ULL},  {1, 0x74f839c593dc67fdULL},  {7, 0xab0200f58b01d137ULL},
      {8, 0x93f5f5799a932462ULL},  {15, 0xa129ca6149be45e5ULL}, {16, 0x3f2acc7f57c29bdbULL},
      {63, 0x958a324ceb064572ULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string message;
    for (std::size_t i = 0; i < c.length; ++i) message.push_back(static_cast<char>(i));
    EXPECT_EQ(KeyedHash(message, key), c.hash);
  }
}

TEST(KeyedHashTest, AnotherKeyGivesAnotherHash) {
  const HashKey one{1, 2};
  const HashKey other{1, 3};
  EXPECT_NE(KeyedHash("FRONT.JPG", one), KeyedHash("FRONT.JPG", other));
  EXPECT_NE(KeyedHash("FRONT.JPG", one), KeyedHash("FRONT.JPH", one));
  EXPECT_NE(KeyedHash("FRONT.JPG", one), KeyedHash(std::string_view("FRONT.JPG\0", 10), one));
  const HashKey drawn = RandomHashKey();
  EXPECT_FALSE(drawn.first == 0 && drawn.second == 0);
}

}  // namespace
}  // namespace ombrel
