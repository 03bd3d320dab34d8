// One document of an envelope, as the envelope step records it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/posix/file_descriptor.h"

namespace ombrel {

struct FileRecord {
  static constexpr int32_t kOther = 0;
  static constexpr int32_t kMainOrder = 1;
  static constexpr int32_t kSupplementalOrder = 2;
  static constexpr int32_t kImage = 3;

  int32_t Classification = kOther;
  std::string Name;         // full path of the file
  std::string Description;  // the document's TYPE
  std::string ImageKey;     // the document's DOCTYPE, stored only
  // The order document or photo the step placed under Name, held open
  // from its making until the engine has run (closed then for every copy):
  // it is read only while Name still gives this file. Null for any other
  // document.
  std::shared_ptr<FileDescriptor> Placed;
};

}  // namespace ombrel
