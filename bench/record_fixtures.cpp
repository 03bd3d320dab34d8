#include "record_fixtures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/posix/file_crc.h"
#include "platform/posix/open_in_folder.h"
#include "platform/record/record_clearing.h"
#include "platform/record/record_entry.h"
#include "platform/staging/stale_temporaries.h"
#include "platform/workspace/record_file_name.h"
#include "platform/workspace/workspace_lock.h"

namespace ombrel::bench {

namespace fs = std::filesystem;

void ClearAsAWindow(Clearing clearing, const std::string& folder) {
  if (clearing == Clearing::kStaleTemporaries) {
    // As a step asks, in the folder it holds, naming the first few of what
    // it leaves.
    const FileDescriptor held = OpenChosenFolder(folder);
    if (!held) throw std::runtime_error(folder + ": the folder cannot be opened");
    std::size_t more = 0;
    RemoveStaleTemporariesIn(held.get(), folder, kMostToldPerKind, &more);
    return;
  }
  const std::unique_ptr<WorkspaceLock> lock = CreateFileWorkspaceLock(folder + "/");
  if (lock->TryTake() != WorkspaceLockResult::kTaken) {
    throw std::runtime_error(folder + ": the workspace's lock was not taken");
  }
}

const char* HowWord(Clearing clearing) {
  return clearing == Clearing::kWorkspaceLock ? "lock" : "temporaries";
}

namespace {

// About what a step's smaller documents hold.
constexpr std::size_t kDocumentBytes = 2048;
constexpr std::size_t kChunkBytes = 1 << 20;
constexpr char kPendingFolder[] = ".ombrel-XyZ789";
constexpr char kSparsePendingFolder[] = ".ombrel-AbC123";

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void Expect(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error(what);
}

// A document whose bytes no other file of the fixture holds, but for
// documents too short to tell apart.
std::string Document(std::size_t i, std::size_t bytes = kDocumentBytes) {
  std::string text = "<DOCUMENT N=\"" + std::to_string(i) + "\">";
  text.resize(bytes, 'x');
  return text;
}

uint32_t Crc32Of(uint32_t crc, std::string_view bytes) {
  return static_cast<uint32_t>(
      ::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

uint32_t Crc32Of(std::string_view bytes) { return Crc32Of(static_cast<uint32_t>(::crc32(0, Z_NULL, 0)), bytes); }

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write " + path);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// path holds bytes now, with mode when it is made here (the record's
// checks refuse a file others may write), and owner's when one is given.
void WriteFile(const std::string& path, std::string_view bytes, mode_t mode = 0644, int owner = -1) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) Fail("cannot make " + path);
  WriteAll(fd, bytes, path);
  if (owner >= 0 && ::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(owner)) != 0) {
    Fail("cannot give " + path + " to user " + std::to_string(owner));
  }
  ::close(fd);
}

void MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) Fail("cannot make " + path);
}

std::size_t NamesIn(const std::string& folder) {
  std::size_t names = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++names;
  return names;
}

// Written to the disk before a clearing is timed, so that no earlier write
// is flushed while it runs.
void Flush(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open " + folder);
  ::syncfs(fd);
  ::close(fd);
}

// This user's record in the workspace, as a dead step left it.
void WriteOwnRecord(const std::string& workspace, const std::vector<RecordedFile>& entries) {
  WriteFile(workspace + "/" + RecordFileName(::geteuid()), EncodeRecord(entries));
}

// A pending folder of this user's that no run holds, as a killed run left it.
std::string MakeStalePendingFolder(const std::string& folder, const char* name) {
  const std::string pending = folder + "/" + name;
  MakeFolder(pending);
  WriteFile(pending + "/lock", "", 0600);
  MakeFolder(pending + "/files");
  return pending;
}

// A sparse file of bytes bytes of the other user's, all holes.
void MakeSparseFile(const std::string& path, uint64_t bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot make " + path);
  if (::ftruncate(fd, static_cast<off_t>(bytes)) != 0) Fail("cannot make " + path + " sparse");
  if (::fchown(fd, kAnotherUser, kAnotherUser) != 0) Fail("cannot give " + path + " away");
  ::close(fd);
}

// A folder of the other user's, in which they may remove their files.
void MakeOthersFolder(const std::string& path) {
  MakeFolder(path);
  if (::chown(path.c_str(), kAnotherUser, kAnotherUser) != 0 || ::chmod(path.c_str(), 0755) != 0) {
    Fail("cannot give " + path + " away");
  }
}

// The other user's record in the workspace, as their dead step left it:
// written once, since no clearing of this user's changes it.
std::string WriteOthersRecord(const std::string& workspace, std::string_view record) {
  const std::string path = workspace + "/" + RecordFileName(kAnotherUser);
  WriteFile(path, record, 0644, static_cast<int>(kAnotherUser));
  return path;
}

// Throws when the other user's record at path no longer holds bytes bytes.
void ExpectRecordKept(const std::string& path, std::size_t bytes) {
  std::error_code error;
  Expect(fs::file_size(path, error) == bytes && !error, path + ": another user's record was changed");
}

// A step's name for a document: its GUID and extension.
std::string GuidName(std::size_t i) {
  char name[64];
  std::snprintf(name, sizeof name, "%08X-4A1C-4E2B-9D3F-%012zX.xml",
                static_cast<unsigned>((i * 2654435761u) & 0xFFFFFFFFu), i);
  return name;
}

// The i-th shortest name of letters and digits: one letter first, then two.
std::string ShortName(std::size_t i) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t kCount = sizeof kLetters - 1;
  std::string name;
  for (std::size_t n = i + 1; n != 0; n = (n - 1) / kCount) name.insert(name.begin(), kLetters[(n - 1) % kCount]);
  return name;
}

// i in six letters and digits, as a temporary's name ends.
std::string SixLetters(std::size_t i) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name(6, 'A');
  for (std::size_t at = 6; at-- > 0; i /= sizeof kLetters - 1) name[at] = kLetters[i % (sizeof kLetters - 1)];
  return name;
}

// One entry as the record holds it, written here so that a record of a
// million entries is not first a million RecordedFiles.
void AppendEntry(std::string& record, std::string_view path, uint64_t size, uint32_t crc) {
  char tail[40];
  std::snprintf(tail, sizeof tail, " %llu %08x\n", static_cast<unsigned long long>(size), static_cast<unsigned>(crc));
  record += std::to_string(path.size());
  record += ':';
  record += path;
  record += tail;
}

// fixture's remake: check (from the second call on), then make.
std::function<void()> Remaking(std::function<void()> check, std::function<void()> make) {
  auto made = std::make_shared<bool>(false);
  return [made, check = std::move(check), make = std::move(make)] {
    if (*made) check();
    make();
    *made = true;
  };
}

// "XML" and as many separators as i has bits, each "/" or "/." by one of
// them, then "/": a spelling of XML/ that no other i gives.
std::string SpelledXmlFolder(std::size_t i, int bits) {
  std::string folder = "XML";
  for (int bit = 0; bit < bits; ++bit) folder += ((i >> bit) & 1) != 0 ? "/." : "/";
  return folder + "/";
}

}  // namespace

RecordFixture GenuineWorkspaceRecord(const std::string& folder, std::size_t files) {
  const std::string xml = folder + "/XML";
  fs::create_directories(xml);
  auto check = [xml] {
    const std::size_t left = NamesIn(xml);
    Expect(left == 0, xml + ": a genuine record's clearing left " + std::to_string(left) + " of its files");
  };
  auto make = [folder, xml, files] {
    std::vector<RecordedFile> entries;
    for (std::size_t i = 0; i < files; ++i) {
      const std::string document = Document(i);
      const std::string name = "a" + std::to_string(i);
      WriteFile(xml + "/" + name, document);
      entries.push_back(RecordedFile{"XML/" + name, document.size(), Crc32Of(document)});
    }
    WriteOwnRecord(folder, entries);
    Flush(folder);
  };
  return RecordFixture{folder, Clearing::kWorkspaceLock, Remaking(check, make)};
}

RecordFixture SpelledWorkspaceRecord(const std::string& folder, std::size_t files) {
  const std::string xml = folder + "/XML";
  fs::create_directories(xml);
  int bits = 1;
  while ((std::size_t{1} << bits) < files) ++bits;
  // Each entry has the size and CRC-32 of the file it spells: read as a
  // place, it would be removed.
  const std::string before[] = {"", "./", folder + "/", "XML/../"};
  std::vector<RecordedFile> entries;
  for (std::size_t i = 0; i < files; ++i) {
    const std::string document = Document(i);
    const std::string name = "a" + std::to_string(i);
    WriteFile(xml + "/" + name, document);
    const std::string spelled = before[i % 4] + SpelledXmlFolder(i, bits) + name;
    entries.push_back(RecordedFile{spelled, document.size(), Crc32Of(document)});
  }
  auto check = [xml, files] {
    const std::size_t left = NamesIn(xml);
    Expect(left == files, xml + ": a record of spellings removed " + std::to_string(files - left) + " files");
  };
  auto make = [folder, entries] {
    WriteOwnRecord(folder, entries);
    Flush(folder);
  };
  return RecordFixture{folder, Clearing::kWorkspaceLock, Remaking(check, make)};
}

RecordFixture OneFileManyEntries(const std::string& folder, std::size_t entries, uint64_t bytes) {
  const std::string xml = folder + "/XML";
  fs::create_directories(xml);
  const std::string big = xml + "/big";
  uint32_t crc = Crc32Of("");
  {
    const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot make " + big);
    std::string chunk(kChunkBytes, '\0');
    for (uint64_t written = 0; written < bytes; written += chunk.size()) {
      for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>((written + i) * 131 % 251);
      chunk.resize(static_cast<std::size_t>(std::min<uint64_t>(kChunkBytes, bytes - written)));
      crc = Crc32Of(crc, chunk);
      WriteAll(fd, chunk, big);
    }
    ::close(fd);
  }
  // The right size and a wrong CRC-32: each entry matches until its bytes
  // are read.
  const std::vector<RecordedFile> record(entries, RecordedFile{"XML/big", bytes, crc ^ 1u});
  auto check = [big, bytes] {
    std::error_code error;
    Expect(fs::file_size(big, error) == bytes && !error, big + ": a record with a wrong CRC-32 removed or changed it");
  };
  auto make = [folder, record] {
    WriteOwnRecord(folder, record);
    Flush(folder);
  };
  return RecordFixture{folder, Clearing::kWorkspaceLock, Remaking(check, make)};
}

RecordFixture GenuinePendingFolder(const std::string& folder, std::size_t files, std::size_t bytes) {
  fs::create_directories(folder);
  auto check = [folder] {
    const std::size_t left = NamesIn(folder);
    Expect(left == 0, folder + ": clearing a genuine pending folder left " + std::to_string(left) + " names");
  };
  auto make = [folder, files, bytes] {
    std::string record;
    for (std::size_t i = 0; i < files; ++i) {
      const std::string document = Document(i, bytes);
      const std::string name = "c" + std::to_string(i);
      WriteFile(folder + "/" + name, document);
      record += EncodeRecord({{name, document.size(), Crc32Of(document)}});
    }
    const std::string pending = MakeStalePendingFolder(folder, kPendingFolder);
    WriteFile(pending + "/record", record, 0600);
    Flush(folder);
  };
  return RecordFixture{folder, Clearing::kStaleTemporaries, Remaking(check, make)};
}

RecordFixture SparsePendingRecord(const std::string& folder, uint64_t bytes) {
  fs::create_directories(folder);
  const std::string pending = folder + "/" + kSparsePendingFolder;
  const bool refused = bytes > static_cast<uint64_t>(kMaxRecordBytes);
  auto check = [pending, bytes, refused] {
    std::error_code error;
    const bool stays = fs::file_size(pending + "/record", error) == bytes && !error;
    Expect(stays == refused, pending + (refused ? ": an oversized record was not left as it was"
                                                : ": a record within the cap did not let its folder go"));
  };
  auto make = [folder, pending, bytes] {
    MakeStalePendingFolder(folder, kSparsePendingFolder);
    const std::string record = pending + "/record";
    const int fd = ::open(record.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) Fail("cannot make " + record);
    if (::ftruncate(fd, static_cast<off_t>(bytes)) != 0) Fail("cannot make " + record + " sparse");
    ::close(fd);
    Flush(folder);
  };
  return RecordFixture{folder, Clearing::kStaleTemporaries, Remaking(check, make)};
}

bool CanActAsAnotherUser() { return ::geteuid() == 0; }

RecordFixture AnotherUsersGenuineRecord(const std::string& folder, std::size_t files, std::size_t bytes) {
  const std::string xml = folder + "/XML";
  fs::create_directories(folder);
  MakeOthersFolder(xml);
  std::string record;
  for (std::size_t i = 0; i < files; ++i) {
    const std::string document = Document(i, bytes);
    AppendEntry(record, "XML/" + GuidName(i), document.size(), Crc32Of(document));
  }
  const std::string recordPath = WriteOthersRecord(folder, record);
  // A window acts on the first entries of another user's record only.
  const std::size_t stay = files - std::min(files, kMostLookedAtOfAnotherUser);
  auto check = [xml, stay, recordPath, recordBytes = record.size()] {
    const std::size_t left = NamesIn(xml);
    Expect(left == stay, xml + ": another user's genuine record's clearing left " + std::to_string(left) +
                             " files, not " + std::to_string(stay));
    ExpectRecordKept(recordPath, recordBytes);
  };
  auto make = [folder, xml, files, bytes] {
    for (std::size_t i = 0; i < files; ++i) {
      WriteFile(xml + "/" + GuidName(i), Document(i, bytes), 0644, static_cast<int>(kAnotherUser));
    }
    Flush(folder);
  };
  return RecordFixture{folder, Clearing::kWorkspaceLock, Remaking(check, make)};
}

RecordFixture AnotherUsersSparseFiles(const std::string& folder, std::size_t files, uint64_t bytes) {
  const std::string xml = folder + "/XML";
  fs::create_directories(folder);
  MakeOthersFolder(xml);
  // The right size and a wrong CRC-32: each entry matches until its bytes
  // are looked at.
  const uint32_t wrong = Crc32WithZeros(Crc32Of(""), bytes) ^ 1u;
  std::string record;
  for (std::size_t i = 0; i < files; ++i) {
    const std::string name = "s" + std::to_string(i);
    MakeSparseFile(xml + "/" + name, bytes);
    AppendEntry(record, "XML/" + name, bytes, wrong);
  }
  const std::string recordPath = WriteOthersRecord(folder, record);
  auto check = [xml, files, recordPath, recordBytes = record.size()] {
    const std::size_t left = NamesIn(xml);
    Expect(left == files, xml + ": a record with wrong CRC-32s removed " + std::to_string(files - left) + " files");
    ExpectRecordKept(recordPath, recordBytes);
  };
  return RecordFixture{folder, Clearing::kWorkspaceLock, Remaking(check, [folder] { Flush(folder); })};
}

uint64_t LargestSparseFile(const std::string& folder, uint64_t most) {
  fs::create_directories(folder);
  const std::string probe = folder + "/probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) Fail("cannot make " + probe);
  // The largest that a file system of 4 KiB blocks keeps is a block short
  // of a power of two; below that, halves.
  uint64_t bytes = most;
  while (bytes > 0 && ::ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    bytes = bytes == most && most > 4096 ? most - 4096 : bytes / 2;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return bytes;
}

RecordFixture AnotherUsersHugeFile(const std::string& folder, uint64_t bytes) {
  const std::string xml = folder + "/XML";
  fs::create_directories(folder);
  MakeOthersFolder(xml);
  const std::string huge = xml + "/huge";
  MakeSparseFile(huge, bytes);
  std::string record;
  AppendEntry(record, "XML/huge", bytes, Crc32WithZeros(Crc32Of(""), bytes) ^ 1u);
  const std::string recordPath = WriteOthersRecord(folder, record);
  auto check = [huge, bytes, recordPath, recordBytes = record.size()] {
    std::error_code error;
    Expect(fs::file_size(huge, error) == bytes && !error, huge + ": a record with a wrong CRC-32 removed it");
    ExpectRecordKept(recordPath, recordBytes);
  };
  return RecordFixture{folder, Clearing::kWorkspaceLock, Remaking(check, [folder] { Flush(folder); })};
}

RecordFixture AnotherUsersDeepEntries(const std::string& folder, std::size_t entries, bool made) {
  fs::create_directories(folder);
  std::string shared;
  for (int level = 1; level <= 7; ++level) {
    shared += std::to_string(level) + "/";
    MakeOthersFolder(folder + "/" + shared);
  }
  std::string record;
  for (std::size_t i = 0; i < entries; ++i) {
    const std::string own = shared + std::to_string(i) + "/";
    if (made) {
      MakeOthersFolder(folder + "/" + own);
      WriteFile(folder + "/" + own + "f", "", 0644, static_cast<int>(kAnotherUser));
    }
    // An empty file's CRC-32 is 0.
    AppendEntry(record, own + "f", 0, made ? 1 : 0);
  }
  const std::string recordPath = WriteOthersRecord(folder, record);
  const std::string last = folder + "/" + shared + std::to_string(entries - 1) + "/f";
  auto check = [recordPath, recordBytes = record.size(), made, last] {
    ExpectRecordKept(recordPath, recordBytes);
    Expect(!made || fs::exists(last), last + ": a record with wrong CRC-32s removed it");
  };
  return RecordFixture{folder, Clearing::kWorkspaceLock, Remaking(check, [folder] { Flush(folder); })};
}

RecordFixture AnotherUsersShortestEntries(const std::string& folder, std::size_t entries) {
  fs::create_directories(folder);
  std::string record;
  for (std::size_t i = 0; i < entries; ++i) AppendEntry(record, ShortName(i), 0, 0);
  const std::string recordPath = WriteOthersRecord(folder, record);
  auto check = [recordPath, recordBytes = record.size()] { ExpectRecordKept(recordPath, recordBytes); };
  return RecordFixture{folder, Clearing::kWorkspaceLock, Remaking(check, [folder] { Flush(folder); })};
}

RecordFixture AnotherUsersDanglingLink(const std::string& folder, std::size_t entries) {
  fs::create_directories(folder);
  const std::string link = folder + "/Gone";
  if (::symlink("/nonexistent/ombrel-bench", link.c_str()) != 0 ||
      ::lchown(link.c_str(), kAnotherUser, kAnotherUser) != 0) {
    Fail("cannot make " + link);
  }
  std::string record;
  for (std::size_t i = 0; i < entries; ++i) AppendEntry(record, "Gone/" + ShortName(i), kDocumentBytes, 0);
  const std::string recordPath = WriteOthersRecord(folder, record);
  auto check = [recordPath, recordBytes = record.size()] { ExpectRecordKept(recordPath, recordBytes); };
  return RecordFixture{folder, Clearing::kWorkspaceLock, Remaking(check, [folder] { Flush(folder); })};
}

RecordFixture AnotherUsersRecordAmongRefused(const std::string& folder, std::size_t names, std::size_t files,
                                             std::size_t bytes) {
  RecordFixture fixture = AnotherUsersGenuineRecord(folder, files, bytes);
  // Planted once: no clearing removes them. The other user's own uid is
  // passed over, as that name holds the genuine record, and so is this
  // user's.
  std::size_t planted = 0;
  for (uid_t user = 1; planted < names; ++user) {
    if (user == kAnotherUser || user == ::geteuid()) continue;
    WriteFile(folder + "/" + RecordFileName(user), "", 0644, static_cast<int>(kAnotherUser));
    ++planted;
  }
  auto check = [folder, names] {
    std::size_t left = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::optional<uid_t> user = RecordFileUser(entry.path().filename().string());
      if (user && *user != kAnotherUser && *user != ::geteuid()) ++left;
    }
    Expect(left == names, folder + ": " + std::to_string(names - left) + " of the refused record names went");
  };
  fixture.remake = Remaking(check, fixture.remake);
  return fixture;
}

RecordFixture AnotherUsersTemporaries(const std::string& folder, std::size_t count) {
  fs::create_directories(folder);
  for (std::size_t i = 0; i < count; ++i) {
    WriteFile(folder + "/.ombrel-" + SixLetters(i), "", 0600, static_cast<int>(kAnotherUser));
  }
  auto check = [folder, count] {
    const std::size_t left = NamesIn(folder);
    Expect(left == count, folder + ": " + std::to_string(count - left) + " of another user's temporaries went");
  };
  return RecordFixture{folder, Clearing::kStaleTemporaries, Remaking(check, [folder] { Flush(folder); })};
}

}  // namespace ombrel::bench
