// An image bound to one photo frame of a report. AttachFile opens the file
// in its folder as the file-system service the report was given reaches it
// (a step's service reaches the step's own picture folder), through the one
// door (posix/open_in_folder.h): a regular file, never through another
// user's symbolic link, never a FIFO or a device, and no larger than the
// photo bounds (photo_bounds.h) leave room for; it keeps the folder open and
// the size the file had. When the report is written, the file is opened
// again through the door under its name in that folder, and read only while
// the name gives a file of this user's or of the attached file's owner: a
// photo removed meanwhile fails the write, and another user's file or link
// put under its name is never read. It is read no further than the size it
// had when attached (see zip_file_writer.h). AttachPlacedFile takes only
// the file the step holds, never its name: that file is judged and read,
// whatever the name gives by then.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/files/file_system_object.h"
#include "platform/posix/file_descriptor.h"
#include "platform/report/report_document.h"

namespace ombrel {

class RptImage : public ReportImage {
 public:
  // The bytes a photo attached to image may take: what the report's bound
  // leaves beside its other photos.
  using PhotoRoom = std::function<uint64_t(const RptImage& image)>;

  // files must outlive every AttachFile. room says how large a photo may
  // be attached besides the bound of one photo; unbounded when not given.
  RptImage(std::string frame, FileSystemObject& files, PhotoRoom room = nullptr)
      : frame_(std::move(frame)), files_(&files), room_(std::move(room)) {}

  void SetFileName(const std::string& baseName) override { fileName_ = baseName; }
  void SetExtension(const std::string& extension) override { extension_ = extension; }
  void SetWidth(int16_t width) override { width_ = width; }
  void SetHeight(int16_t height) override { height_ = height; }
  void AttachFile(const std::string& path) override { Attach(path, nullptr); }
  void AttachPlacedFile(const std::string& path, std::shared_ptr<const FileDescriptor> placed) override {
    Attach(path, placed ? std::move(placed) : std::make_shared<const FileDescriptor>());
  }

  // Back to a new image of the same frame, as when the frame is attached again.
  void Reset() { *this = RptImage(frame_, *files_, room_); }

  const std::string& frame() const { return frame_; }
  const std::string& fileName() const { return fileName_; }
  const std::string& extension() const { return extension_; }
  int16_t width() const { return width_; }
  int16_t height() const { return height_; }
  // The attached file's absolute path; "" while none is attached.
  const std::string& attachedPath() const { return attachedPath_; }
  // The attached file's size when it was attached; 0 while none is.
  uint64_t attachedSize() const { return size_; }
  // The attached file, opened for reading now in the folder it was attached
  // from (a placed photo: a duplicate of the descriptor of the file placed,
  // which the writer reads at offsets of its own); invalid, with
  // errno set, when it cannot be opened, or when its name gives anything
  // but a regular file of this user's or the attached file's owner:
  // another user's file or link, a FIFO, a device (ENOENT: the file
  // attached is gone from its name). Its size is the caller's to
  // judge against attachedSize().
  FileDescriptor OpenAttached() const;

 private:
  // With placed, only that file is attached.
  void Attach(const std::string& path, std::shared_ptr<const FileDescriptor> placed);

  std::string frame_;
  FileSystemObject* files_;
  PhotoRoom room_;
  std::string fileName_;
  std::string extension_;
  int16_t width_ = 0;
  int16_t height_ = 0;
  std::string attachedPath_;
  FileDescriptor folder_;  // where the attached file lies; none for a placed photo
  std::string name_;       // its name there
  uid_t owner_ = 0;        // whose the attached file was
  // The photo placed, as the step holds it (not held here: the step closes
  // it when it ends); null for any other.
  std::shared_ptr<const FileDescriptor> placed_;
  uint64_t size_ = 0;      // its size then
};

}  // namespace ombrel
