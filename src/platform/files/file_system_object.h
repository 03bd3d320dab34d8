// The file-system service: the operations the shell and the engine use on
// files and folders. Paths are native ("/" separates folders).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/open_rule.h"

namespace ombrel {

class TextStream {
 public:
  // The most ReadAll returns; order documents are far smaller, and an
  // envelope's document must not take all the memory there is.
  static constexpr std::size_t kMaxTextSize = 64 * 1024 * 1024;

  virtual ~TextStream() = default;
  // The rest of the file; raises error 7 (out of memory) when that is more
  // than kMaxTextSize bytes.
  virtual std::string ReadAll() = 0;
  virtual void Close() = 0;
};

// A file opened to add to its end. Failures come back as the system's error
// code rather than as an error of the program, so that the caller words them:
// the log writer names its own file and step.
class AppendStream {
 public:
  virtual ~AppendStream() = default;
  // Writes bytes from written on, until all are written or a write fails;
  // written counts what went, so a second call goes on where a failure
  // stopped.
  virtual std::error_code Write(std::string_view bytes, std::size_t& written) = 0;
  // Closes the file now, so a failing close (a full disk on some file
  // systems) is seen. A failed close still releases the file; closing again
  // does nothing.
  virtual std::error_code Close() = 0;
};

class FileSystemObject {
 public:
  virtual ~FileSystemObject() = default;

  virtual bool FolderExists(const std::string& path) = 0;
  virtual bool FileExists(const std::string& path) = 0;
  // Gives visit each name in the folder at path (files, folders and anything
  // else), "." and ".." left out, in no particular order, one at a time and
  // keeping none: anyone who may write a folder may put any number of names
  // in it, and a caller keeps only what it needs of each. A name is valid
  // only during its call. False when the folder cannot be listed. What visit
  // raises ends the listing and is raised on.
  virtual bool VisitFolder(const std::string& path, const std::function<void(std::string_view name)>& visit) = 0;
  virtual std::string GetParentFolderName(const std::string& path) = 0;
  virtual std::string GetBaseName(const std::string& path) = 0;
  virtual std::string GetExtensionName(const std::string& path) = 0;
  virtual std::string GetFileName(const std::string& path) = 0;
  virtual std::string GetAbsolutePathName(const std::string& path) = 0;

  // Moves the file held open as held, which source names, to destination;
  // held is then the file there (the copy, across file systems). Only that
  // file moves: error 75 "<source> is no longer the file this step placed
  // there" when source gives another, whatever it gives later. Raises an
  // error and changes nothing when the target exists or the move fails;
  // across file systems it copies held, no more than the size it had when
  // the move began, and deletes the source only after the copy is complete.
  virtual void MoveFile(const std::string& source, const std::string& destination, FileDescriptor& held) = 0;
  // True when path names, not through a symbolic link, the very file held
  // open as held.
  virtual bool Gives(const std::string& path, const FileDescriptor& held) = 0;

  // True when both paths name one file (as a name and itself, or a name
  // differing only in letter case on a file system that folds case); False
  // otherwise, and when either does not exist. A symbolic link is a file of
  // its own, not the file it points at.
  virtual bool SameFile(const std::string& first, const std::string& second) = 0;

  // Deletes exactly one file; never a folder. Raises an error on failure.
  virtual void DeleteFile(const std::string& path) = 0;

  // What a folder's file system has left to give.
  struct Room {
    // The bytes that can still be written.
    uint64_t freeBytes = 0;
    // The unit it gives files space in: a file takes whole blocks, so one
    // byte takes a block.
    uint64_t blockSize = 1;
  };
  // The room left in the folder; nothing when that cannot be told: the
  // folder cannot be reached, its file system states no size, or it is
  // mounted read-only (room would mean nothing there).
  virtual std::optional<Room> FreeSpace(const std::string& folder) = 0;

  // Opens a file for reading as text, judged by rule (an order document,
  // the alias file: posix/open_rules.h); what it reads stops at the rule's
  // size. Raises an error when it cannot be opened, and when it is no
  // regular file (a FIFO or a device is never waited on), a symbolic link
  // of another user than this one or root, or whatever else rule refuses.
  virtual std::unique_ptr<TextStream> OpenTextFile(const std::string& path, const OpenRule& rule) = 0;
  // The same for a file the caller placed under path and has held open as
  // placed since: that very file is read, from its start, whatever path
  // gives by now; path only names it in errors. It was judged when it was
  // made, and is not judged again.
  virtual std::unique_ptr<TextStream> OpenPlacedTextFile(const std::string& path, const FileDescriptor& placed) = 0;

  // Opens the regular file at path for reading under rule (only held, under
  // a rule that never reads), for a caller that reads it later and judges it
  // on the descriptor (its size, its owner): a report's photo; or that only
  // asks whether it is there (a file of this user's own, no link, under
  // kThisUsersName). It never waits, and takes no FIFO or device
  // (ENXIO) and no symbolic link of another user than this one or root
  // (ELOOP). Invalid, with errno set, when it cannot be opened.
  virtual FileDescriptor OpenForReading(const std::string& path, const OpenRule& rule) = 0;

  // Why the symbolic link at path is not followed under rule, in words
  // that follow "it " ("is a symbolic link of another user (uid 1000)");
  // "" when path is no link that rule refuses.
  virtual std::string WhyLinkNotFollowed(const std::string& path, const OpenRule& rule) = 0;

  // The folder at path, open for calls relative to it (O_PATH): where the
  // envelope is unpacked. Invalid, with errno set, when it cannot be opened.
  virtual FileDescriptor OpenFolder(const std::string& path) = 0;

  // Opens a file to add to its end, creating it when missing with its
  // folder's read and write bits (see shared_file.h), so that the log beside
  // the program takes every user who may write there. The path is
  // taken as it is by every service. nullptr, with error set, when it cannot
  // be opened.
  virtual std::unique_ptr<AppendStream> OpenForAppend(const std::string& path,
                                                      std::error_code& error) = 0;
};

// The real service, on the local file system.
std::unique_ptr<FileSystemObject> CreateLocalFileSystem();

}  // namespace ombrel
