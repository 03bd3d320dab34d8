// The envelope reader on libzip. OpenEnvelope accepts only an envelope whose
// every document can be extracted under a plain file name of its own, so no
// document can ever land outside the folder it is extracted into, and whose
// entries it reads are stored, deflated or bzip2 without a password, in an
// archive with no two entries of one name. Entries are read by the central
// directory, so the archives of tools that stream (data descriptors) and
// bytes after the archive read as well as a plain archive. What the entries
// state is checked before anything is written: sizes no file can have,
// entries that share their bytes, a ZIP bomb, and (when unpacking) the free
// space. The file's tail is looked at before libzip reads it, so opening
// takes time in proportion to the file whatever its tail holds.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/envelope/envelope.h"
#include "platform/envelope/envelope_listing.h"
#include "platform/envelope/zip_handles.h"
#include "platform/files/file_system_object.h"
#include "platform/posix/file_descriptor.h"

namespace ombrel {

class ZipEnvelope : public Envelope {
 public:
  // files reaches the folder unpacked into and tells its free space.
  explicit ZipEnvelope(std::unique_ptr<FileSystemObject> files = CreateLocalFileSystem());
  // The same through files, which must outlive this object: a step's own
  // service, which reaches the step's folders only (step_folders.h).
  explicit ZipEnvelope(FileSystemObject& files) : files_(&files) {}
  bool OpenEnvelope(const std::string& path) override;
  bool ExtractTo(const std::string& folder, int32_t flags) override;
  FileDescriptor TakeExtracted(std::size_t index) override;
  const EnvelopeDocuments& Documents() const override { return listing_; }
  std::optional<Error> Failure() const override { return failure_; }

 private:
  // The envelope file at path, opened once in its folder through the one
  // door (open_in_folder.h), and what fstat said of it; everything after
  // reads this descriptor, whatever the name gives later. Raises when it
  // cannot be opened, is no regular file, or is another user's link.
  FileDescriptor OpenEnvelopeFile(const std::string& path, struct stat& status) const;
  // The archive libzip reads from the file open as fd. Raises when it is
  // none.
  static ZipArchivePtr OpenArchive(int fd);
  // Refuses a file, open as fd at path, whose tail libzip would take long
  // to read, or which is cut short (see archive_tail.h).
  static void CheckTail(int fd, const std::string& path, uint64_t fileSize);

  std::unique_ptr<FileSystemObject> ownFiles_;
  FileSystemObject* files_;
  ZipArchivePtr archive_;
  EnvelopeListing listing_;
  // What its documents are made no wider than: the group of the envelope
  // open, and its read and write bits with the owner's write bit (less the
  // umask, as they are made).
  struct stat documentsLike_ {};
  std::optional<Error> failure_;
  // Each document's file, by the listing's order, from the last ExtractTo.
  std::vector<FileDescriptor> extracted_;
};

}  // namespace ombrel
