// An envelope moved into an order program's XML folder for a step there, as
// a user's lies, and moved back where it was when this goes. The program
// records the names a step gives only inside its order program's folder, and
// says so in the log of a step anywhere else; a workspace started apart from
// the envelope's maker (a child process's) steps on it from its own folder.
#pragma once

#include <string>

namespace ombrel::bench {

class EnvelopeMovedIn {
 public:
  // folder ends in "/" and is on the file system of from, so the moves are
  // renames; throws std::filesystem::filesystem_error when from cannot move.
  EnvelopeMovedIn(const std::string& from, const std::string& folder);
  ~EnvelopeMovedIn();
  EnvelopeMovedIn(const EnvelopeMovedIn&) = delete;
  EnvelopeMovedIn& operator=(const EnvelopeMovedIn&) = delete;

  // Where the envelope is meanwhile.
  const std::string& path() const { return to_; }

 private:
  std::string from_;
  std::string to_;
};

}  // namespace ombrel::bench
