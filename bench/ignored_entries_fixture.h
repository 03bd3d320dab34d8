// Another user's records that cost only what a window reads of them:
// records full of entries that name no place in the workspace, which a
// window acts on for none of them but must still read, each beside one
// real entry naming a document of that user's.
#pragma once

#include <cstddef>
#include <string>

#include "record_fixtures.h"

namespace ombrel::bench {

// A workspace holding records records of kAnotherUser's, each of entries
// entries "2:.. 0 00000000" then one naming a document of theirs in XML/
// with its size and CRC-32. Since every entry read counts against that
// user's allowance, the first record spends it and no document is removed.
RecordFixture AnotherUsersIgnoredEntries(const std::string& folder, std::size_t records, std::size_t entries);

}  // namespace ombrel::bench
