// A 64-bit hash of a text under a secret key (SipHash-2-4), for a table of
// names another user chooses: without the key no one can make names that
// share a hash, so none can make a name that is absent look present.
#pragma once

#include <cstdint>
#include <string_view>

namespace ombrel {

struct HashKey {
  uint64_t first = 0;
  uint64_t second = 0;
};

// A key drawn from the system's random source; a fixed one when there is
// none (the table still works, only names can then be made to collide).
HashKey RandomHashKey();

uint64_t KeyedHash(std::string_view text, const HashKey& key);

}  // namespace ombrel
