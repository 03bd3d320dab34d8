// The local file system, every call passed on to it: the base of a test
// double that changes one or two operations and keeps the rest real.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files/file_system_object.h"

namespace ombrel::testing {

// Every override passes its arguments straight to local_ and returns its result, so a subclass
// that overrides one method keeps the local behaviour for the rest. A call made inside local_
// reaches local_'s own methods, not a subclass's overrides.
class ForwardingFileSystem : public FileSystemObject {
 public:
  // Each instance makes its own local file system object here, and holds it for the instance's
  // whole life.
  ForwardingFileSystem() : local_(CreateLocalFileSystem()) {}

  bool FolderExists(const std::string& path) override { return local_->FolderExists(path); }
  bool FileExists(const std::string& path) override { return local_->FileExists(path); }
  bool VisitFolder(const std::string& path, const std::function<void(std::string_view name)>& visit) override {
    return local_->VisitFolder(path, visit);
  }
  std::string GetParentFolderName(const std::string& path) override { return local_->GetParentFolderName(path); }
  std::string GetBaseName(const std::string& path) override { return local_->GetBaseName(path); }
  std::string GetExtensionName(const std::string& path) override { return local_->GetExtensionName(path); }
  std::string GetFileName(const std::string& path) override { return local_->GetFileName(path); }
  std::string GetAbsolutePathName(const std::string& path) override { return local_->GetAbsolutePathName(path); }
  // held is passed on by reference, so whatever the local MoveFile does to the descriptor reaches
  // the caller's object.
  void MoveFile(const std::string& source, const std::string& destination, FileDescriptor& held) override {
    local_->MoveFile(source, destination, held);
  }
  bool Gives(const std::string& path, const FileDescriptor& held) override { return local_->Gives(path, held); }
  bool SameFile(const std::string& first, const std::string& second) override {
    return local_->SameFile(first, second);
  }
  void DeleteFile(const std::string& path) override { local_->DeleteFile(path); }
  std::optional<Room> FreeSpace(const std::string& folder) override { return local_->FreeSpace(folder); }
  // The stream local_ makes is handed back as it is; the caller owns it from then on.
  std::unique_ptr<TextStream> OpenTextFile(const std::string& path, const OpenRule& rule) override {
    return local_->OpenTextFile(path, rule);
  }
  std::unique_ptr<TextStream> OpenPlacedTextFile(const std::string& path, const FileDescriptor& placed) override {
    return local_->OpenPlacedTextFile(path, placed);
  }
  FileDescriptor OpenForReading(const std::string& path, const OpenRule& rule) override {
    return local_->OpenForReading(path, rule);
  }
  std::string WhyLinkNotFollowed(const std::string& path, const OpenRule& rule) override {
    return local_->WhyLinkNotFollowed(path, rule);
  }
  FileDescriptor OpenFolder(const std::string& path) override { return local_->OpenFolder(path); }
  std::unique_ptr<AppendStream> OpenForAppend(const std::string& path, std::error_code& error) override {
    return local_->OpenForAppend(path, error);
  }

 private:
  // The file system that every forwarded call lands on. It is owned by this object and freed with
  // it.
  std::unique_ptr<FileSystemObject> local_;
};

}  // namespace ombrel::testing
