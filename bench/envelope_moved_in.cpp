#include "envelope_moved_in.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace ombrel::bench {

EnvelopeMovedIn::EnvelopeMovedIn(const std::string& from, const std::string& folder)
    : from_(from), to_(folder + std::filesystem::path(from).filename().string()) {
  std::filesystem::rename(from_, to_);
}

EnvelopeMovedIn::~EnvelopeMovedIn() {
  // The envelope's maker uses it again after the step; say so when it cannot.
  std::error_code error;
  std::filesystem::rename(to_, from_, error);
  if (error) std::cerr << "cannot move " << to_ << " back to " << from_ << ": " << error.message() << "\n";
}

}  // namespace ombrel::bench
