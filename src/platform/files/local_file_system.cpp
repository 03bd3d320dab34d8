// The file-system service on the local file system.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/errors/errno_error.h"
#include "platform/files/file_places.h"
#include "platform/files/file_system_object.h"
#include "platform/files/path_names.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/folder_names.h"
#include "platform/posix/no_replace_rename.h"
#include "platform/posix/no_wider_than.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"
#include "platform/posix/own_file.h"
#include "platform/posix/pauses_for_tests.h"
#include "platform/posix/retry_after_signal.h"
#include "platform/posix/shared_file.h"
#include "platform/posix/whole_io.h"
#include "platform/staging/pending_file.h"
#include "platform/text/ascii_case.h"
#include "platform/text/sender_text.h"

namespace ombrel {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSource = "Scripting.FileSystemObject";
constexpr std::size_t kChunk = 64 * 1024;

// Read from the file's start at offsets of its own (pread), so that a
// descriptor shared with another holder of the file reads the same.
class LocalTextStream : public TextStream {
 public:
  // Reads no more than most bytes.
  LocalTextStream(int fd, std::string path, std::size_t most) : fd_(fd), path_(std::move(path)), most_(most) {}

  std::string ReadAll() override {
    if (fd_.get() < 0) throw Error(err::kPathFileAccessError, kSource, "The file is closed: " + SenderText(path_));
    // A regular file is read straight into a string of its size: a growing
    // string would hold its old and new storage together, up to three times
    // a large order, and a read through a buffer of its own would touch
    // twice the memory.
    std::string text;
    struct stat status {};
    if (::fstat(fd_.get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        static_cast<std::size_t>(status.st_size) <= most_) {
      text.resize(static_cast<std::size_t>(status.st_size));
    }
    const ssize_t read = ReadFullAt(fd_.get(), text.data(), text.size(), 0);
    if (read < 0) {
      const int error = errno;
      throw ErrnoError(error, kSource, path_);
    }
    if (const auto got = static_cast<std::size_t>(read); got < text.size()) {
      text.resize(got);  // the file got shorter since it was measured
      return text;
    }
    // What a file of no known size holds, or what one gained since it was
    // measured. Left uninitialised: read fills what is used, and clearing
    // 64 KB cost more than reading a whole order.
    const std::unique_ptr<char[]> buffer(new char[kChunk]);
    for (;;) {
      const ssize_t n = RetryAfterSignal(ssize_t{-1}, ::pread, fd_.get(), buffer.get(), kChunk,
                                         static_cast<off_t>(text.size()));
      if (n < 0) {
        const int error = errno;
        throw ErrnoError(error, kSource, path_);
      }
      if (n == 0) return text;
      if (text.size() + static_cast<std::size_t>(n) > most_) {
        throw Error(err::kOutOfMemory, kSource,
                    "Out of memory: " + SenderText(path_) + " is larger than " +
                        std::to_string(most_ / (1024 * 1024)) + " MB");
      }
      text.append(buffer.get(), static_cast<std::size_t>(n));
    }
  }

  void Close() override {
    if (fd_.get() >= 0) fd_.Close();
  }

 private:
  FileDescriptor fd_;
  std::string path_;
  std::size_t most_;
};

class LocalAppendStream : public AppendStream {
 public:
  explicit LocalAppendStream(int fd) : fd_(fd) {}

  std::error_code Write(std::string_view bytes, std::size_t& written) override {
    while (written < bytes.size()) {
      const ssize_t n =
          RetryAfterSignal(ssize_t{-1}, ::write, fd_.get(), bytes.data() + written, bytes.size() - written);
      if (n < 0) return std::error_code(errno, std::generic_category());
      // Nothing written and no error: the file takes no more, and asking
      // again would only spin.
      if (n == 0) return std::error_code(EIO, std::generic_category());
      written += static_cast<std::size_t>(n);
    }
    return {};
  }

  std::error_code Close() override {
    if (fd_.get() < 0) return {};
    if (fd_.Close()) return {};
    return std::error_code(errno, std::generic_category());
  }

 private:
  FileDescriptor fd_;
};

// Every call looks its path up where places says (file_places.h): nullptr
// takes each path as it is.
class LocalFileSystem : public FileSystemObject {
 public:
  explicit LocalFileSystem(const FilePlaces* places) : places_(places) {}

  bool FolderExists(const std::string& path) override {
    struct stat status {};
    return !path.empty() && Stat(Place(path), status, 0) && S_ISDIR(status.st_mode);
  }

  bool FileExists(const std::string& path) override {
    struct stat status {};
    return !path.empty() && Stat(Place(path), status, 0) && !S_ISDIR(status.st_mode);
  }

  bool VisitFolder(const std::string& path, const std::function<void(std::string_view name)>& visit) override {
    // Held for calls relative to it: the listing opens it for its names
    // through the door (posix/folder_names.h).
    const FileDescriptor fd = FolderAt(Place(path));
    return fd && VisitFolderNames(fd.get(), visit);
  }

  std::string GetParentFolderName(const std::string& path) override { return ParentFolderName(path); }
  std::string GetBaseName(const std::string& path) override { return BaseNamePart(path); }
  std::string GetExtensionName(const std::string& path) override { return ExtensionPart(path); }
  std::string GetFileName(const std::string& path) override { return FileNamePart(path); }

  std::string GetAbsolutePathName(const std::string& path) override {
    std::error_code ec;
    std::string absolute = fs::absolute(path, ec).lexically_normal().string();
    if (ec) return path;
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    return absolute;
  }

  void MoveFile(const std::string& source, const std::string& destination, FileDescriptor& held) override {
    struct stat status {};
    const FilePlace from = Place(source);
    if (source.empty() || !Stat(from, status, AT_SYMLINK_NOFOLLOW) || S_ISDIR(status.st_mode)) {
      throw Error(err::kFileNotFound, kSource, "File not found: " + SenderText(source));
    }
    // What is moved, and at most how much of it is copied, is decided here.
    struct stat judged {};
    if (!held || ::fstat(held.get(), &judged) != 0 || !S_ISREG(judged.st_mode) || !ombrel::SameFile(judged, status)) {
      throw NoLongerPlaced(source);
    }
    PauseForTests(StagingPause::kMovedFileLookedAt);
    std::string target = destination;
    if (!target.empty() && target.back() == '/') target += FileNamePart(source);
    const std::string folder = ParentFolderName(target);
    if (target.empty() || !FolderExists(folder.empty() ? "." : folder)) {
      throw Error(err::kPathNotFound, kSource, "Path not found: " + SenderText(target));
    }
    const FilePlace to = Place(target);
    struct stat existing {};
    if (Stat(to, existing, AT_SYMLINK_NOFOLLOW)) {
      throw Error(err::kFileAlreadyExists, kSource, "File already exists: " + SenderText(target));
    }
    const int error = RenameOpenFileNoReplace(from.folder, from.name.c_str(), to.folder, to.name.c_str());
    // A rename moves what the name gives: another file put under it since
    // is no file of the mover's, and leaves the move there.
    if (error == 0 && !NamesOpenFile(to.folder, to.name, held.get())) throw NoLongerPlaced(source);
    if (error == 0) return;
    if (error == EXDEV) {
      held = CopyThenDelete(held, judged, from, source, Place(folder.empty() ? "." : folder), to, target);
      return;
    }
    if (error == EEXIST) throw Error(err::kFileAlreadyExists, kSource, "File already exists: " + SenderText(target));
    throw ErrnoError(error, kSource, source + " -> " + target);
  }

  bool Gives(const std::string& path, const FileDescriptor& held) override {
    const FilePlace at = Place(path);
    return !path.empty() && held && NamesOpenFile(at.folder, at.name, held.get());
  }

  void DeleteFile(const std::string& path) override {
    struct stat status {};
    const FilePlace at = Place(path);
    if (path.empty() || !Stat(at, status, AT_SYMLINK_NOFOLLOW) || S_ISDIR(status.st_mode)) {
      throw Error(err::kFileNotFound, kSource, "File not found: " + SenderText(path));
    }
    if (::unlinkat(at.folder, at.name.c_str(), 0) != 0) {
      const int error = errno;
      throw ErrnoError(error, kSource, path);
    }
  }

  bool SameFile(const std::string& first, const std::string& second) override {
    // A symbolic link is a file of its own here, never the file it points
    // at: a link left under a document's name is not that document.
    struct stat a {}, b {};
    if (first.empty() || second.empty()) return false;
    const FilePlace one = Place(first);
    // Both held open while they are compared: a FUSE file system keeps the
    // number it reports for a file only while the kernel holds the file,
    // and may give it another between two lstats.
    const FilePlace two = Place(second);
    const FileDescriptor fdOne(::openat(one.folder, one.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const FileDescriptor fdTwo(::openat(two.folder, two.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!fdOne || !fdTwo || ::fstat(fdOne.get(), &a) != 0 || ::fstat(fdTwo.get(), &b) != 0) return false;
    if (ombrel::SameFile(a, b)) return true;
    return EqualsIgnoreCase(first, second) && AreCaseAliases(first, second);
  }

  // Whether two paths that differ only in letter case, both there, name one
  // file though their numbers differ: a FUSE file system may give each
  // spelling a node of its own. They are one on a file system that folds
  // case: their folder is one, and it lists exactly one spelling of the
  // name. A folder that cannot be listed proves nothing: two files then.
  bool AreCaseAliases(const std::string& first, const std::string& second) {
    const std::string folder = ParentFolderName(first);
    const std::string otherFolder = ParentFolderName(second);
    if (folder != otherFolder && !SameFile(folder, otherFolder)) return false;
    const std::string name = FileNamePart(first);
    const std::string otherName = FileNamePart(second);
    if (name == otherName) return true;
    int spellings = 0;
    VisitFolder(folder.empty() ? "." : folder,
                [&](std::string_view listed) { spellings += EqualsIgnoreCase(listed, name) ? 1 : 0; });
    return spellings == 1;
  }

  std::optional<Room> FreeSpace(const std::string& folder) override {
    const FileDescriptor fd = FolderAt(Place(folder.empty() ? "." : folder));
    struct statvfs status {};
    if (!fd || ::fstatvfs(fd.get(), &status) != 0) return std::nullopt;
    // A file system that states no blocks at all (ramfs, some FUSE mounts)
    // has no figure to hold an envelope to. One mounted read-only may state
    // nothing free though nothing is full (squashfs): its first write gives
    // the true cause.
    if (status.f_blocks == 0 || (status.f_flag & ST_RDONLY) != 0) return std::nullopt;
    // f_frsize is the fragment the file system allocates in, the unit of the
    // block counts.
    return Room{static_cast<uint64_t>(status.f_bavail) * status.f_frsize,
                status.f_frsize == 0 ? 1 : static_cast<uint64_t>(status.f_frsize)};
  }

  std::unique_ptr<TextStream> OpenTextFile(const std::string& path, const OpenRule& rule) override {
    return TextStreamOf(std::move(OpenText(path, rule).fd), path, rule.maxSize);
  }

  std::unique_ptr<TextStream> OpenPlacedTextFile(const std::string& path, const FileDescriptor& placed) override {
    FileDescriptor fd(placed ? ::fcntl(placed.get(), F_DUPFD_CLOEXEC, 0) : -1);
    if (!fd) {
      const int error = placed ? errno : EBADF;
      throw ErrnoError(error, kSource, path);
    }
    return TextStreamOf(std::move(fd), path, TextStream::kMaxTextSize);
  }

  FileDescriptor OpenForReading(const std::string& path, const OpenRule& rule) override {
    return std::move(Door(path, rule).fd);
  }

  std::string WhyLinkNotFollowed(const std::string& path, const OpenRule& rule) override {
    const Opened opened = Door(path, rule);
    if (opened.refusal != Refusal::kLink && opened.refusal != Refusal::kTooManyLinks) return "";
    const std::string why = opened.Why(rule);
    if (why != "is a symbolic link" || IsThisUserOrRoot(*opened.linkOwner)) return why;
    return why + " of another user (uid " + std::to_string(*opened.linkOwner) + ")";
  }

  FileDescriptor OpenFolder(const std::string& path) override { return FolderAt(Place(path.empty() ? "." : path)); }

  std::unique_ptr<AppendStream> OpenForAppend(const std::string& path, std::error_code& error) override {
    FileDescriptor fd = OpenSharedFile(path, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (!fd) {
      error = std::error_code(errno, std::generic_category());
      return nullptr;
    }
    error.clear();
    return std::make_unique<LocalAppendStream>(fd.Release());
  }

 private:
  FilePlace Place(const std::string& path) const { return places_ ? places_->Of(path) : FilePlace{AT_FDCWD, path}; }

  // The folder at a place, held for calls relative to it: one of the step's
  // folders, or a folder in one reached through the door; where no folder of
  // the step's holds the path, the folder the user chose by it. An empty
  // name (a folder of the step's that is missing) finds nothing.
  static FileDescriptor FolderAt(const FilePlace& at) {
    if (at.name.empty()) {
      errno = ENOENT;
      return FileDescriptor();
    }
    if (at.folder == AT_FDCWD) return OpenChosenFolder(at.name);
    return std::move(OpenInFolder(at.folder, at.name, open_rules::kHeldFolder).fd);
  }

  // A name the step did not make, opened where Place looks it up through
  // the one door (posix/open_in_folder.h): never through another user's
  // symbolic link, never waiting, judged on what was opened. A path taken as
  // it is has its parent folder opened as the user's path gives it: the
  // folders on its way are the user's own choosing, the last name is what
  // another user may have put there. ENOENT for an empty name or a path
  // that names no file.
  Opened Door(const std::string& path, const OpenRule& rule) const {
    const FilePlace at = path.empty() ? FilePlace{AT_FDCWD, path} : Place(path);
    if (at.name.empty()) return NotThere(ENOENT);
    if (at.folder != AT_FDCWD) return OpenInFolder(at.folder, at.name, rule);
    const std::string last = FileNamePart(at.name);
    if (last.empty()) return NotThere(at.name.find_first_not_of('/') == std::string::npos ? EISDIR : ENOENT);
    const FileDescriptor parent = OpenChosenFolder(ParentFolderName(at.name));
    if (!parent) return NotThere(errno);
    return OpenInFolder(parent.get(), last, rule);
  }

  static Opened NotThere(int error) {
    Opened opened;
    opened.error = error;
    errno = error;
    return opened;
  }

  // The file at path opened to be read as text under rule; raises what the
  // door refused in words.
  Opened OpenText(const std::string& path, const OpenRule& rule) const {
    Opened opened = Door(path, rule);
    if (opened) return opened;
    if (opened.refusal == Refusal::kFolder) {
      throw Error(err::kPathFileAccessError, kSource, "Path/File access error: " + SenderText(path) + " is a folder");
    }
    throw Refused(opened, rule, path);
  }

  static std::unique_ptr<TextStream> TextStreamOf(FileDescriptor fd, const std::string& path, uint64_t maxSize) {
    const std::size_t most = static_cast<std::size_t>(std::min<uint64_t>(maxSize, TextStream::kMaxTextSize));
    return std::make_unique<LocalTextStream>(fd.Release(), path, most);
  }

  // The error for a name the door would not open: what stands there in
  // words, or the system's own.
  static Error Refused(const Opened& opened, const OpenRule& rule, const std::string& path) {
    const std::string refused = opened.Why(rule);
    if (refused.empty()) return ErrnoError(opened.error, kSource, path);
    const int32_t number = ClassicErrorNumber(opened.error);
    return Error(number, kSource, ClassicErrorText(number) + ": " + SenderText(path) + " " + refused);
  }

  static Error NoLongerPlaced(const std::string& path) {
    return Error(err::kPathFileAccessError, kSource,
                 "Path/File access error: " + SenderText(path) + " is no longer the file this step placed there");
  }

  static bool Stat(const FilePlace& at, struct stat& status, int flags) {
    return ::fstatat(at.folder, at.name.c_str(), &status, flags) == 0;
  }

  // A move to another file system: the copy is written in the target's
  // folder (into; to is the target, as places give both) under no name (or a temporary one,
  // see pending_file.h), flushed to disk, and only then given the target's
  // name whole, so a kill never leaves part of a file under it; the source
  // goes last, and only while its name still gives the file copied. Any
  // failure leaves the source and no copy. Returns the copy, held.
  //
  // The copy is of the file held, as fstat judged it when the move began
  // (its size too), never of what the name gives a moment later. It is no
  // more than the source was: its permission bits only, never a set-user,
  // set-group or sticky bit, and another user's file stays that user's.
  static FileDescriptor CopyThenDelete(const FileDescriptor& in, const struct stat& sourceStatus,
                                       const FilePlace& from, const std::string& source, const FilePlace& into,
                                       const FilePlace& to, const std::string& target) {
    // Only root can give the copy its owner; anyone else's copy would be
    // this user's own.
    const bool othersFile = sourceStatus.st_uid != ::geteuid();
    if (othersFile && ::geteuid() != 0) {
      throw Error(err::kPermissionDenied, kSource,
                  ClassicErrorText(err::kPermissionDenied) + ": " + SenderText(source) +
                      " " + BelongsToAnotherUser(sourceStatus.st_uid));
    }
    FileDescriptor folder = FolderAt(into);
    if (!folder) {
      const int error = errno;
      throw ErrnoCause(error, kSource, "Cannot create a file in", ParentFolderName(target));
    }
    PendingFile copy(std::move(folder), ParentFolderName(target), kSource);
    std::vector<char> buffer(kChunk);
    const auto size = static_cast<uint64_t>(sourceStatus.st_size);
    for (uint64_t done = 0; done < size;) {
      const std::size_t wanted = static_cast<std::size_t>(std::min<uint64_t>(buffer.size(), size - done));
      const ssize_t n = ReadFullAt(in.get(), buffer.data(), wanted, static_cast<off_t>(done));
      if (n < 0) {
        const int error = errno;
        throw ErrnoError(error, kSource, source);
      }
      if (n == 0) break;
      if (const int error = WriteAll(copy.fd(), buffer.data(), static_cast<std::size_t>(n))) {
        throw ErrnoError(error, kSource, target);
      }
      done += static_cast<uint64_t>(n);
    }
    // Another user's file stays theirs, or is not copied: owner first, as
    // a change of owner clears the set-id bits the copy never gets anyway.
    if (othersFile && ::fchown(copy.fd(), sourceStatus.st_uid, sourceStatus.st_gid) != 0) {
      const int error = errno;
      throw ErrnoCause(error, kSource, "Cannot give the owner of " + SenderText(source) + " to", target);
    }
    // The source's permission bits and times where the file system keeps
    // them (FAT through FUSE has no chmod), and nothing more that the
    // target's folder gives its new files.
    ::fchmod(copy.fd(), sourceStatus.st_mode & 0777);
    if (const int error = MakeNoWiderThan(copy.fd(), sourceStatus)) {
      throw ErrnoCause(error, kSource, "Cannot set the permissions of", target);
    }
    const struct timespec times[2] = {sourceStatus.st_atim, sourceStatus.st_mtim};
    ::futimens(copy.fd(), times);
    if (::fsync(copy.fd()) != 0) {
      const int error = errno;
      throw ErrnoError(error, kSource, target);
    }
    FileDescriptor copied(::fcntl(copy.fd(), F_DUPFD_CLOEXEC, 0));
    if (!copied) {
      const int error = errno;
      throw ErrnoError(error, kSource, target);
    }
    if (!copy.LinkAs(target)) {
      throw Error(err::kFileAlreadyExists, kSource, "File already exists: " + SenderText(target));
    }
    // Another file put under the source's name since stays, and so does
    // the source: nothing was moved.
    const int error = !NamesOpenFile(from.folder, from.name, in.get())       ? -1
                      : ::unlinkat(from.folder, from.name.c_str(), 0) != 0 ? errno
                                                                            : 0;
    if (error != 0) {
      ::unlinkat(to.folder, to.name.c_str(), 0);
      if (error < 0) throw NoLongerPlaced(source);
      throw ErrnoError(error, kSource, source);
    }
    return copied;
  }

  const FilePlaces* places_;
};

}  // namespace

std::unique_ptr<FileSystemObject> CreateLocalFileSystem() { return std::make_unique<LocalFileSystem>(nullptr); }

std::unique_ptr<FileSystemObject> CreateFileSystemIn(const FilePlaces& places) {
  return std::make_unique<LocalFileSystem>(&places);
}

}  // namespace ombrel
