// How much an envelope that is read may list: the figures the reader holds
// an envelope to, and from which whatever an unpacking names (and so what a
// step records of it) is bounded.
#pragma once

#include <cstddef>

namespace ombrel {

// The most elements and attributes ENVELOPE.XML may hold together: parsed
// elements cost far more memory than their text, and no listing needs more.
inline constexpr std::size_t kMaxListingElements = 1000 * 1000;

// The most documents a listing that is read can hold: beside the root
// element, each document is an element with at least its GUID and its
// FILENAME, both of which the reader requires.
inline constexpr std::size_t kMaxListedDocuments = (kMaxListingElements - 1) / 3;

}  // namespace ombrel
