#include "platform/record/record_clearing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>

#include "platform/errors/errno_error.h"
#include "platform/posix/file_crc.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"
#include "platform/posix/own_file.h"
#include "platform/posix/pauses_for_tests.h"
#include "platform/record/record_entry.h"
#include "platform/record/record_entry_scanner.h"
#include "platform/record/record_entry_sorter.h"
#include "platform/record/record_file.h"
#include "platform/text/sender_text.h"

namespace ombrel {

namespace {

constexpr const char* kSource = "Ombrel";

// An entry of the record, where it lies in the record's bytes: a few bytes
// however long its path, so a record's index costs a fraction of the
// record.
struct Entry {
  uint32_t at = 0;            // where the entry starts
  uint16_t length = 0;        // the whole entry's bytes
  uint16_t pathLength = 0;
  uint16_t folderLength = 0;  // its folders' part of the path, with the "/"
  uint8_t pathAt = 0;         // where the path starts, from at
  uint32_t crc32 = 0;
  uint64_t size = 0;
  bool givenUp = false;
};

using Entries = std::vector<Entry>;

// Whether status describes a file writer's step may have left: a regular
// file of writer's with one link. Another user's file, or one linked
// elsewhere too, is never removed on writer's word. This user's own record
// may also remove a file with more links, and so never rests on a link
// count a FUSE mount states late: a name given by a hard link to a file
// still pending, or a move by a link and an unlink that a kill cut in two,
// leaves one file under two names, and removing a name removes no file
// that has another.
bool MayBeWritersFile(const struct stat& status, uid_t writer, bool own) {
  return S_ISREG(status.st_mode) && status.st_uid == writer && (status.st_nlink == 1 || own);
}

class Clearing {
 public:
  Clearing(std::string_view record, const std::string& workspace, const RecordClearing& how, ClearedRecord& cleared)
      : record_(record),
        workspace_(workspace),
        how_(how),
        own_(how.others == nullptr),
        cleared_(cleared),
        unread_(own_ ? &ownUnread_ : &how.others->bytes) {}

  std::string_view Path(const Entry& e) const { return record_.substr(e.at + e.pathAt, e.pathLength); }
  std::string_view Folder(const Entry& e) const { return Path(e).substr(0, e.folderLength); }
  std::string_view Name(const Entry& e) const { return Path(e).substr(e.folderLength); }

  // The entries [first, last), all naming files in one folder.
  void ClearFolder(Entries::const_iterator first, Entries::const_iterator last, RecordFolders& folders) {
    folderTold_ = false;
    const std::string_view folder = Folder(*first);
    const int fd = folders.Open(folder);
    if (fd < 0) {
      const int error = errno;
      // Gone: nothing there is the record's any more. Reached through a
      // link now, it is not looked into; its names stay, and are told.
      if (error == ENOENT) return;
      KeepFolder(first, last, ErrnoCause(error, kSource, "Cannot open", workspace_ + std::string(folder)));
      return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
      const int error = errno;
      KeepFolder(first, last, ErrnoCause(error, kSource, "Cannot look at", workspace_ + std::string(folder)));
      return;
    }
    const RightToRemove& right = folders.RightOf(how_.writer, own_, fd, status);
    while (first != last) {
      const auto same = std::find_if(first, last, [&](const Entry& e) { return Name(e) != Name(*first); });
      // What the record says of a name is what its entries say since it
      // was last given up: a name given up and not named again is none of
      // the step's.
      const auto givenUp = std::find_if(std::make_reverse_iterator(same), std::make_reverse_iterator(first),
                                        [](const Entry& e) { return e.givenUp; });
      const auto since = givenUp.base();
      if (since != same) ClearName(fd, right, since, same);
      first = same;
    }
    // Then what a dead step of this user's left here without a name of its
    // own (its pending folders, a copy's temporary) goes. The names go
    // first, each named in the log, whichever of the step's records gave
    // it: a name its pending folder or temporary still links is the step's
    // file as any other, since the user's own record removes a file
    // whatever its links.
    if (how_.afterEachFolder != nullptr) how_.afterEachFolder(fd, workspace_ + std::string(folder));
  }

 private:
  // The entries [first, last), all naming one file in the folder open as fd.
  void ClearName(int fd, const RightToRemove& right, Entries::const_iterator first, Entries::const_iterator last) {
    const std::string name(Name(*first));
    const std::string path = workspace_ + std::string(Path(*first));
    struct stat named {};
    int error = FaultForTests(StagingFault::kClaimLookedAt);
    if (error == 0 && ::fstatat(fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) error = errno;
    if (error != 0) {
      if (error != ENOENT) Keep(first, last, ErrnoCause(error, kSource, "Cannot look at", path));
      return;
    }
    const bool placeholder = IsPlaceholder(named, name, first, last);
    if (!MayBeWritersFile(named, how_.writer, own_)) {
      // The writer's file of a recorded size that has another name too may
      // still be their step's (a killed unpacking links each name it gave
      // to its pending copy), but is not removed on their word: it stays,
      // told as any of theirs that stays, and a name in the watched folder
      // is kept from this window's reports.
      if (S_ISREG(named.st_mode) && named.st_uid == how_.writer && Recorded(first, last, named.st_size)) {
        Keep(first, last,
             Error(err::kPermissionDenied, kSource,
                   "Cannot delete " + SenderText(path) + " for user " + std::to_string(how_.writer) + ": it has " +
                       std::to_string(named.st_nlink) + " links, and a file with another name is not removed on " +
                       "another user's record"));
      }
      return;
    }
    if (!placeholder && !Recorded(first, last, named.st_size)) return;
    // A file the writer could not have removed is not removed for them,
    // whatever it holds: it stays theirs, unread, and is told.
    if (!right.may) {
      const std::string who = "Cannot delete " + SenderText(path) + " for user " + std::to_string(how_.writer);
      Keep(first, last,
           Error(err::kPermissionDenied, kSource,
                 right.unknown.empty()
                     ? who + ", who may not delete it there"
                     : who + ": the folder " + right.unknown + ", so their right to delete it there is not assumed"));
      return;
    }
    {
      // Whatever was put under the name since it was looked at is judged
      // again on the descriptor, before a byte is read: never a link
      // followed, never a FIFO waited on, nothing larger than the record
      // says. Closed before the name goes, so a FUSE mount keeps no hidden
      // copy of an open file.
      PauseForTests(StagingPause::kRecordedNameLookedAt);
      const Opened as = OpenInFolder(fd, name, WritersFile(first, last));
      const FileDescriptor& file = as.fd;
      if (!file) {
        error = as.error;
        // Refused for what stands there: no file of the step's any more.
        if (as.judged || error == ENOENT || error == ELOOP) return;
        Keep(first, last, ErrnoCause(error, kSource, "Cannot open", path));
        return;
      }
      // The decision rests on what is open, not on the name looked at before.
      const struct stat& opened = as.status;
      if (!MayBeWritersFile(opened, how_.writer, own_)) return;
      if (!(placeholder && opened.st_size == 0) && !HoldsRecorded(file.get(), opened, path, first, last)) return;
      PauseForTests(StagingPause::kRecordedFileRead);
      // Still under its name, asked while it is held: a file put there
      // while this one was read (by whoever may rename in the folder) is no
      // file of the step's, and is neither removed nor logged as removed.
      if (!NamesOpenFile(fd, name, file.get())) return;
    }
    // Whoever may write this folder may rename files in it anyway: a file
    // swapped in under this name in the instant since it was last looked at
    // gains them nothing they could not do themselves, and the folder is the
    // one opened above; only then may the log name as removed a file that
    // was not the step's.
    if (::unlinkat(fd, name.c_str(), 0) == 0) {
      if (cleared_.removed.size() < kMostToldPerKind) cleared_.removed.push_back(path);
      ++cleared_.removedCount;
      TellFolder(*first);
      return;
    }
    error = errno;
    if (error != ENOENT) Keep(first, last, ErrnoCause(error, kSource, "Cannot delete", path));
  }

  // How a file of the writer's that one of the entries [first, last)
  // records is opened: a regular file, only this user's own when the record
  // is, with one name unless it is this user's own record (see
  // MayBeWritersFile), no larger than the largest size recorded.
  OpenRule WritersFile(Entries::const_iterator first, Entries::const_iterator last) const {
    uint64_t largest = 0;
    for (auto it = first; it != last; ++it) largest = std::max(largest, it->size);
    // Whose the file is, is judged again on what is opened (MayBeWritersFile).
    // Only a regular file is read, whose reads never wait whatever its
    // flags say: another user's, one for each of the thousands of records
    // anyone may plant, is left non-blocking rather than costing two more
    // calls each.
    if (!own_) return open_rules::kOtherUsersRecordedFile.Within(largest).NonBlocking(true);
    return open_rules::kThisUsersRecordedFile.Within(largest);
  }

  // Whether the file open as fd, whose status is opened, holds what one of
  // the entries [first, last) records: its size, then its CRC-32, read no
  // further than that size and within the read allowance. A file that
  // cannot be read stays, and is told.
  bool HoldsRecorded(int fd, const struct stat& opened, const std::string& path, Entries::const_iterator first,
                     Entries::const_iterator last) {
    if (!Recorded(first, last, opened.st_size)) return false;
    const std::optional<uint32_t> crc = Crc32OfFile(fd, static_cast<uint64_t>(opened.st_size), unread_);
    if (!crc) {
      const int error = errno == 0 ? EIO : errno;
      if (error == EFBIG) {
        Keep(first, last,
             Error(err::kPermissionDenied, kSource,
                   "Cannot read " + SenderText(path) + ": a window reads at most " +
                       std::to_string(kMostReadOfAnotherUser) + " bytes of user " + std::to_string(how_.writer) +
                       "'s files to clear their unfinished step, and it would read more"));
        return false;
      }
      Keep(first, last, ErrnoCause(error, kSource, "Cannot read", path));
      return false;
    }
    return std::any_of(first, last, [&](const Entry& e) {
      return e.crc32 == *crc && e.size == static_cast<uint64_t>(opened.st_size);
    });
  }

  // Whether the empty file or not, whose status is named, may be the
  // placeholder claimed for the file name of the entries [first, last):
  // that file is still pending, of a size they record that is not 0.
  bool IsPlaceholder(const struct stat& named, const std::string& name, Entries::const_iterator first,
                     Entries::const_iterator last) const {
    if (how_.pendingFd < 0 || named.st_size != 0) return false;
    struct stat pending {};
    return ::fstatat(how_.pendingFd, name.c_str(), &pending, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(pending.st_mode) &&
           pending.st_size != 0 && Recorded(first, last, pending.st_size);
  }

  static bool Recorded(Entries::const_iterator first, Entries::const_iterator last, off_t size) {
    return std::any_of(first, last, [&](const Entry& e) { return e.size == static_cast<uint64_t>(size); });
  }

  // Every entry of a folder that cannot be looked into stays, file by file.
  void KeepFolder(Entries::const_iterator first, Entries::const_iterator last, const Error& why) {
    while (first != last) {
      const auto same = std::find_if(first, last, [&](const Entry& e) { return Name(e) != Name(*first); });
      Keep(first, same, why);
      first = same;
    }
  }

  // The entries [first, last), naming one file, stay.
  void Keep(Entries::const_iterator first, Entries::const_iterator last, const Error& why) {
    if (cleared_.left.size() < kMostToldPerKind) cleared_.left.push_back(workspace_ + std::string(Path(*first)));
    ++cleared_.leftCount;
    TellFolder(*first);
    if (Folder(*first) == how_.watched) cleared_.leftWatched.emplace_back(Name(*first));
    if (own_) {
      for (auto it = first; it != last; ++it) {
        cleared_.kept.append(record_.substr(it->at, it->length));
        ++cleared_.keptEntries;
      }
    }
    if (!cleared_.failure) cleared_.failure = why;
  }

  // The folder of e, for the log, once.
  void TellFolder(const Entry& e) {
    if (folderTold_) return;
    folderTold_ = true;
    if (cleared_.folders.size() < kMostToldPerKind) {
      cleared_.folders.push_back(workspace_ + std::string(Folder(e)));
    } else {
      ++cleared_.moreFolders;
    }
  }

  std::string_view record_;
  const std::string& workspace_;
  const RecordClearing& how_;
  const bool own_;
  ClearedRecord& cleared_;
  // What is left of the bytes of files that may be read: another user's
  // allowance, spent as they are read, or no bound for this user's own.
  uint64_t ownUnread_ = std::numeric_limits<uint64_t>::max();
  uint64_t* unread_;
  bool folderTold_ = false;
};

// The entry found, where it lies in what holds it (at, with its path
// pathAt bytes further).
Entry EntryAt(const RecordEntry& found, std::size_t at, std::size_t length, std::size_t pathAt,
              std::size_t folderLength) {
  Entry e;
  e.at = static_cast<uint32_t>(at);
  e.length = static_cast<uint16_t>(length);
  e.pathAt = static_cast<uint8_t>(pathAt);
  e.pathLength = static_cast<uint16_t>(found.path.size());
  e.folderLength = static_cast<uint16_t>(folderLength);
  e.crc32 = found.crc32;
  e.size = found.size;
  e.givenUp = found.givenUp;
  return e;
}

// Acts on the entries, which lie in held, once read entries of the record
// were read.
void ActOn(int folderFd, const std::string& folder, const RecordClearing& how, std::string_view held,
           Entries& entries, std::size_t read, ClearedRecord& cleared) {
  // Every entry read costs one, whatever it names, and a record one at
  // least: the entries are counted here, once.
  if (how.others) how.others->entries -= std::min(how.others->entries, std::max<std::size_t>(read, 1));
  Clearing clearing(held, folder, how, cleared);
  // Folder by folder, name by name, a name's entries in the record's
  // order: each folder opened once, each file looked at once, however
  // often and in whatever order the record names them.
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    const std::string_view folderA = clearing.Folder(a);
    const std::string_view folderB = clearing.Folder(b);
    if (folderA != folderB) return folderA < folderB;
    const std::string_view nameA = clearing.Name(a);
    const std::string_view nameB = clearing.Name(b);
    return nameA != nameB ? nameA < nameB : a.at < b.at;
  });
  RecordFolders thisRecords(folderFd);
  RecordFolders& folders = how.folders != nullptr ? *how.folders : thisRecords;
  for (auto first = entries.cbegin(); first != entries.cend();) {
    const auto last = std::find_if(first, entries.cend(),
                                   [&](const Entry& e) { return clearing.Folder(e) != clearing.Folder(*first); });
    clearing.ClearFolder(first, last, folders);
    first = last;
  }
}

Error OutOfMemory() {
  return Error(err::kOutOfMemory, kSource, "Out of memory while clearing an unfinished step's files");
}

}  // namespace

ClearedRecord ClearRecordedFiles(int folderFd, const std::string& folder, const RecordClearing& how,
                                 std::string_view record) {
  ClearedRecord cleared;
  try {
    // Where an entry lies is kept in 32 bits, its lengths in 16: a place
    // is at most kMaxWorkspaceDepth + 1 plain names, and no record that is
    // read comes near 4 GiB.
    if (record.size() > UINT32_MAX) throw std::bad_alloc();
    RecordEntrySorter sorter(folderFd, how, cleared);
    Entries entries;
    for (std::string_view rest = record;;) {
      const std::size_t start = record.size() - rest.size();
      const std::optional<RecordEntry> entry = TakeRecordEntry(rest);
      if (!entry) break;
      const std::size_t length = record.size() - rest.size() - start;
      const std::size_t pathAt = static_cast<std::size_t>(entry->path.data() - record.data()) - start;
      std::size_t folderLength = 0;
      if (sorter.ToActOn(*entry, length, pathAt, &folderLength)) {
        entries.push_back(EntryAt(*entry, start, length, pathAt, folderLength));
      }
    }
    ActOn(folderFd, folder, how, record, entries, sorter.read(), cleared);
  } catch (const std::bad_alloc&) {
    // What was not looked at stays for a later step.
    cleared.complete = false;
    cleared.failure = OutOfMemory();
  }
  return cleared;
}

ClearedRecord ClearOthersRecordedFiles(int folderFd, const std::string& folder, const RecordClearing& how,
                                       RecordFile& record) {
  ClearedRecord cleared;
  try {
    RecordEntrySorter sorter(folderFd, how, cleared);
    Entries entries;
    // Of the record, only the paths of the entries acted on are kept, one
    // after another: what a step of the writer's would have recorded,
    // within the entries the allowance reaches. Where an entry lies is
    // then where its path lies among them; no entry of another user's is
    // kept to be written back.
    std::string paths;
    const bool read = ReadRecordInPieces(record, how.others, [&](const RecordEntryScanner::Found& found) {
      std::size_t folderLength = 0;
      if (!sorter.ToActOn(found.entry, found.length, found.pathAt, &folderLength)) return;
      entries.push_back(EntryAt(found.entry, paths.size(), 0, 0, folderLength));
      paths.append(found.entry.path);
    });
    // Refused once read: nothing it said is acted on.
    if (!read) return ClearedRecord();
    ActOn(folderFd, folder, how, paths, entries, sorter.read(), cleared);
  } catch (const std::bad_alloc&) {
    cleared.complete = false;
    cleared.failure = OutOfMemory();
  }
  return cleared;
}

}  // namespace ombrel
