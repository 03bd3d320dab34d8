#include "platform/workspace/dead_steps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/posix/file_identity.h"
#include "platform/posix/file_kind.h"
#include "platform/posix/names_looked_at.h"
#include "platform/posix/own_file.h"
#include "platform/posix/pauses_for_tests.h"
#include "platform/posix/whole_io.h"
#include "platform/record/record_clearing.h"
#include "platform/record/record_entry.h"
#include "platform/record/record_folders.h"
#include "platform/staging/stale_temporaries.h"
#include "platform/text/sender_text.h"
#include "platform/workspace/first_names_kept.h"
#include "platform/workspace/record_file_name.h"

namespace ombrel {

namespace {

class DeadStepsClearing {
 public:
  DeadStepsClearing(int workspaceFd, const std::string& folder, uid_t self)
      : workspaceFd_(workspaceFd), folder_(folder), self_(self), othersFolders_(workspaceFd) {}

  // The records found on taking the lock are dead steps': their writers
  // held the lock while they lived. This user's is cleared and then keeps
  // only what could not be; another user's is cleared as far as that user
  // could have, and left as it is. Never raises.
  DeadStepsCleared Run() {
    ClearedStep cleared;
    try {
      // The one listing of the folder finds every record: this user's under
      // either name, and every other user's.
      std::vector<std::string> own;
      std::vector<std::tuple<std::string, uid_t, bool>> others;
      ListRecords(own, others);
      ClearOwnRecords(std::move(own), cleared);
      // In the order of their names, so that which of a user's records
      // the allowances reach does not depend on the file system.
      std::sort(others.begin(), others.end());
      for (const auto& [name, user, planted] : others) ClearOthersRecord(name, user, planted, cleared);
      for (const auto& [user, allowance] : allowances_) {
        if (allowance.recordsPassed == 0) continue;
        cleared.refused.push_back(std::to_string(allowance.recordsPassed) + " more of user " + std::to_string(user) +
                                  "'s records are left to that user's own next window, as a window acts on no more "
                                  "than " +
                                  std::to_string(kMostLookedAtOfAnotherUser) + " entries of another user's records");
      }
      // Anyone who may write the folder may plant any number of names: the
      // log tells the first few.
      if (cleared.refused.size() > kMostToldPerKind || refusalsUntold_ != 0) {
        // Fewer told than the most when a name kept to be told was passed
        // over or went meanwhile.
        const std::size_t told = std::min(cleared.refused.size(), kMostToldPerKind);
        const std::size_t more = cleared.refused.size() - told + refusalsUntold_;
        cleared.refused.resize(told);
        cleared.refused.push_back("and " + std::to_string(more) + " more");
      }
    } catch (const std::bad_alloc&) {
      // Taking the lock never fails for its clean-up; what was not cleared
      // stays recorded.
    }
    DeadStepsCleared result;
    if (!cleared.removed.empty() || cleared.left != 0 || !cleared.refused.empty() || !cleared.recording ||
        cleared.failure || !cleared.recordNameTaken.empty()) {
      result.cleared = std::move(cleared);
    }
    result.own = std::move(own_);
    result.unmade = std::move(unmade_);
    return result;
  }

 private:
  // Sorts the folder's record names into this user's and other users'.
  // Anyone who may write the folder may plant any number of names claiming
  // any user, this one too: a name whose one look shows no file its user
  // wrote is kept only among the first few, by order of names, that the
  // log tells (opened and refused as any record is, in the words of the
  // open), and the rest only counted, neither opened nor kept. This user's
  // first name is always kept: what stands there is told apart. Another
  // user may write any number of records of their own too: as each record
  // opened spends at least one entry of that user's allowance, only the
  // first that many of theirs, by order of names, can ever be opened, and
  // only those are kept; the rest are counted as passed over.
  void ListRecords(std::vector<std::string>& own, std::vector<std::tuple<std::string, uid_t, bool>>& others) {
    const std::string first = RecordFileName(self_);
    FirstNamesKept plantedOwn(kMostToldPerKind);
    FirstNamesKept plantedOthers(kMostToldPerKind);
    std::map<uid_t, FirstNamesKept> othersOwn;
    const auto recordName = [](std::string_view name) { return RecordFileUser(name).has_value(); };
    VisitNamesLookedAt(workspaceFd_, recordName, [&](std::string_view name, const struct stat* status) {
      const std::optional<uid_t> user = RecordFileUser(name);
      if (!user) return;
      // A name whose look failed went since it was listed, as anyone may
      // make their names go: it is kept only among the few planted ones,
      // never one each, whoever it names.
      const bool planted = name != first && (status == nullptr || NoFileOf(*status, *user));
      if (name == first && status != nullptr) firstFound_ = *status;
      if (*user == self_) {
        if (planted) {
          plantedOwn.Offer(name);
        } else {
          own.emplace_back(name);
        }
      } else if (planted) {
        plantedOthers.Offer(name);
      } else {
        othersOwn.try_emplace(*user, kMostLookedAtOfAnotherUser).first->second.Offer(name);
      }
    });
    own.insert(own.end(), plantedOwn.kept().begin(), plantedOwn.kept().end());
    for (const auto& [user, names] : othersOwn) {
      for (const std::string& name : names.kept()) others.emplace_back(name, user, false);
      allowances_[user].recordsPassed += names.passed();
    }
    for (const std::string& name : plantedOthers.kept()) others.emplace_back(name, *RecordFileUser(name), true);
    refusalsUntold_ += plantedOwn.passed() + plantedOthers.passed();
  }

  // Whether a name's one look, not followed, shows no file that user alone
  // wrote.
  static bool NoFileOf(const struct stat& status, uid_t user) {
    // Another owner's, the name anyone plants, is told without the words.
    return status.st_uid != user || !WhyNotWrittenBy(status, user).empty();
  }

  std::string RecordPath(const std::string& name) const { return folder_ + name; }

  // This user's records, by the names the listing gave: each that passes is
  // cleared; the first is kept for this holder's step to write, under the
  // first name when that is one. None passing, one is made, under a name no
  // one took first. Another user's file under the first name is told once;
  // anything else refused, as any record is.
  void ClearOwnRecords(std::vector<std::string> names, ClearedStep& cleared) {
    const std::string first = RecordFileName(self_);
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
      return a == first ? b != first : b != first && a < b;
    });
    bool taken = false;
    for (const std::string& name : names) {
      RecordFile record = OpenRecordFile(workspaceFd_, name, self_, true);
      if (record.fd) {
        ClearOwnRecord(std::move(record), cleared);
        continue;
      }
      if (record.missing) continue;
      if (name == first && (taken = firstFound_ && firstFound_->st_uid != self_)) continue;
      cleared.refused.push_back(RefusalLine(name, record.refusal));
    }
    if (!own_.fd) {
      RecordFile made = MakeRecordFile(workspaceFd_);
      if (made.fd) {
        own_.fd = std::move(made.fd);
        own_.name = std::move(made.name);
      } else {
        cleared.recording = false;
        cleared.refused.push_back(RefusalLine(made.name, made.refusal));
        unmade_ = cleared.refused.back();
      }
    }
    if (!taken) return;
    cleared.recordNameTaken = SenderText(RecordPath(first)) + " is not this user's record but another user's (uid " +
                              std::to_string(firstFound_->st_uid) + ") " + FileKindName(firstFound_->st_mode);
    if (own_.fd) {
      cleared.recordNameTaken += "; this user's steps here are recorded in " + SenderText(RecordPath(own_.name));
    }
  }

  // Clears what the record of this user's lists, and keeps in it only what
  // could not be cleared. The first kept for writing; any other goes once it
  // lists nothing. The record is never left torn: what stays is written to
  // a fresh record of this user's that then takes the record's name, as a
  // lock file is committed; a failed rewrite leaves the old record whole,
  // and the step appends after its last whole entry, where a reader sees
  // what it appends.
  void ClearOwnRecord(RecordFile record, ClearedStep& cleared) {
    // Counted as the record was read.
    off_t end = static_cast<off_t>(record.wholeBytes);
    std::size_t entries = record.entries;
    if (!record.bytes.empty()) {
      RecordClearing how;
      how.writer = self_;
      how.afterEachFolder = [](int fd, const std::string& folder) { RemoveStaleTemporariesIn(fd, folder); };
      ClearedRecord result = ClearRecordedFiles(workspaceFd_, folder_, how, record.bytes);
      Tell(record.name, 0, result, cleared);
      if (result.complete && result.kept.empty()) {
        // Emptied in one call: the record is the old one or empty.
        if (::ftruncate(record.fd.get(), 0) == 0) {
          end = 0;
          entries = 0;
        }
      } else if (result.complete) {
        if (FileDescriptor fresh = Rewritten(record, result.kept)) {
          record.fd = std::move(fresh);
          end = static_cast<off_t>(result.kept.size());
          entries = result.keptEntries;
        }
      }
    }
    // A torn last entry (a write cut short) goes before anything is
    // appended after it; where it cannot, what is appended writes over it.
    struct stat status {};
    if (::fstat(record.fd.get(), &status) == 0 && status.st_size > end) ::ftruncate(record.fd.get(), end);
    if (!own_.fd) {
      own_.fd = std::move(record.fd);
      own_.name = std::move(record.name);
      own_.end = end;
      own_.entries = entries;
      return;
    }
    if (end == 0) RemoveIfStillThere(record);
  }

  // kept written whole to a fresh record of this user's, which then takes
  // the name of record while that name still holds it; the fresh record,
  // open, or invalid when it could not be made, written or renamed (then it
  // is gone, and record stays as it was).
  FileDescriptor Rewritten(const RecordFile& record, const std::string& kept) const {
    RecordFile fresh = MakeRecordFile(workspaceFd_, false);
    if (!fresh.fd) return FileDescriptor();
    if (WriteAllAt(fresh.fd.get(), kept.data(), kept.size(), 0) == 0 &&
        NamesOpenFile(workspaceFd_, record.name, record.fd.get()) &&
        ::renameat(workspaceFd_, fresh.name.c_str(), workspaceFd_, record.name.c_str()) == 0) {
      return std::move(fresh.fd);
    }
    if (NamesOpenFile(workspaceFd_, fresh.name, fresh.fd.get())) ::unlinkat(workspaceFd_, fresh.name.c_str(), 0);
    return FileDescriptor();
  }

  // An empty record of this user's besides the one kept goes, while its name
  // still holds it: anyone who may write the folder may have put another
  // file under that name since it was read.
  void RemoveIfStillThere(const RecordFile& record) const {
    PauseForTests(StagingPause::kRecordedFileRead);
    if (NamesOpenFile(workspaceFd_, record.name, record.fd.get())) ::unlinkat(workspaceFd_, record.name.c_str(), 0);
  }

  // planted: the listing's one look at name showed no file its user wrote.
  void ClearOthersRecord(const std::string& name, uid_t user, bool planted, ClearedStep& cleared) {
    // A user may write any number of records: the allowance is the user's,
    // not each record's, and once it is spent no more of theirs is opened.
    if (const auto known = allowances_.find(user); known != allowances_.end() && known->second.left.Spent()) {
      ++known->second.recordsPassed;
      return;
    }
    // Past the refusals the log names, a name that is plainly no record of
    // its user's is only counted, unopened: anyone who may write the folder
    // may plant any number of them, each for a user of its own. One that
    // passes is opened and judged on its descriptor, as any record is.
    if (cleared.refused.size() >= kMostToldPerKind && planted) {
      ++refusalsUntold_;
      return;
    }
    // Read no further than the allowance reaches, a piece at a time, and
    // each entry read, whatever it names, spends it.
    OthersAllowance& left = allowances_[user].left;
    RecordFile record = OpenOthersRecordFile(workspaceFd_, name, user);
    RecordClearing how;
    how.writer = user;
    how.others = &left;
    how.watched = kPictureFolder;
    how.folders = &othersFolders_;
    // The entries the allowance let be read, for the log.
    const std::size_t allowed = left.entries;
    // Judged as it is opened, and again once it is all read.
    ClearedRecord result;
    if (record.refusal.empty()) result = ClearOthersRecordedFiles(workspaceFd_, folder_, how, record);
    if (!record.refusal.empty()) {
      // A record tried and refused counts one entry, as any record does.
      if (left.entries != 0) --left.entries;
      cleared.refused.push_back(RefusalLine(name, record.refusal));
      return;
    }
    Tell(name, allowed, result, cleared);
    if (record.unread != 0) {
      cleared.refused.push_back(RefusalLine(
          name, "past its first " + std::to_string(record.read) + " bytes: the other " +
                    std::to_string(record.unread) +
                    " are left to that user's own next window, as a window reads no more of another user's"));
    }
    for (std::string& left : result.left) cleared.othersLeft.push_back(std::move(left));
    cleared.moreOthersLeft += result.leftCount - result.left.size();
    for (std::string& name : result.leftWatched) cleared.othersPictures.push_back(std::move(name));
  }

  // What clearing the record name did, in the step's log; allowed is what
  // was left of another user's entry allowance before it.
  void Tell(const std::string& name, std::size_t allowed, ClearedRecord& result, ClearedStep& cleared) {
    for (std::string& removed : result.removed) cleared.removed.push_back(std::move(removed));
    cleared.moreRemoved += result.removedCount - result.removed.size();
    cleared.left += result.leftCount;
    // Each folder once, in the order first told.
    for (std::string& folder : result.folders) {
      if (std::find(cleared.folders.begin(), cleared.folders.end(), folder) != cleared.folders.end()) continue;
      if (cleared.folders.size() < kMostToldPerKind) {
        cleared.folders.push_back(std::move(folder));
      } else {
        ++cleared.moreFolders;
      }
    }
    cleared.moreFolders += result.moreFolders;
    if (!cleared.failure && result.failure) cleared.failure = result.failure;
    if (result.ignored != 0) {
      cleared.refused.push_back(
          RefusalLine(name, std::to_string(result.ignored) + " of its entries name no place inside the workspace"));
    }
    if (result.passedOver != 0) {
      cleared.refused.push_back(RefusalLine(
          name, "past its first " + std::to_string(allowed) + " entries: " +
                          std::to_string(result.passedOver) +
                          " more are left to that user's own next window, as a window acts on no more of another "
                          "user's"));
    }
  }

  std::string RefusalLine(const std::string& name, const std::string& why) const {
    return SenderText(RecordPath(name)) + ": " + why;
  }

  // What is left of the work a window does for one other user's records.
  struct Allowance {
    OthersAllowance left;
    std::size_t recordsPassed = 0;  // records not opened, past the allowance
  };

  const int workspaceFd_;
  const std::string& folder_;
  const uid_t self_;
  std::map<uid_t, Allowance> allowances_;
  // The folders other users' records name, each reached and judged once
  // for all of their records: anyone may plant thousands of records naming
  // files in one folder.
  RecordFolders othersFolders_;
  // What the listing's one look found under this user's record's first name.
  std::optional<struct stat> firstFound_;
  // Refusals past those the log names, counted without a line of their own.
  std::size_t refusalsUntold_ = 0;
  // This user's record, once one is kept or made; why none could be.
  OwnRecord own_;
  std::string unmade_;
};

}  // namespace

DeadStepsCleared ClearDeadSteps(int workspaceFd, const std::string& folder, uid_t self) {
  return DeadStepsClearing(workspaceFd, folder, self).Run();
}

}  // namespace ombrel
