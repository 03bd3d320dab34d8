/*
 * Builds a record-clearing fixture of another user's records, each packed with kIgnoredEntry lines
 * ahead of one real entry naming a document. Records and documents are written with open and
 * write, chowned to kAnotherUser, and the folder is flushed. The returned RecordFixture carries
 * remake, which throws if any record's size changed or any document is gone.
 * AnotherUsersIgnoredEntries builds the record text once and OthersRecords writes the same bytes
 * for every record.
 */
#include "ignored_entries_fixture.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "platform/record/record_entry.h"

namespace ombrel::bench {

namespace fs = std::filesystem;

namespace {

constexpr char kIgnoredEntry[] = "2:.. 0 00000000\n";

// Reads errno when it throws, so call it straight after the failing call.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

void WriteOthersFile(const std::string& path, std::string_view bytes) {
  // O_TRUNC overwrites a file left by an earlier run.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot make " + path);
  // Loops over short writes and retries a write interrupted by a signal.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("cannot write " + path);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // Giving a file to another uid needs privilege such as root or CAP_CHOWN, so without it the
  // fixture throws here.
  if (::fchown(fd, kAnotherUser, kAnotherUser) != 0) Fail("cannot give " + path + " away");
  ::close(fd);
}

// The other user's i-th record: "Ombrel.<uid>.<16 hex>.record".
std::string RecordName(std::size_t i) {
  char name[64];
  // The index is i + 1 in 16 hex digits: i = 0 gives "Ombrel.<uid>.0000000000000001.record".
  std::snprintf(name, sizeof name, "Ombrel.%u.%016zx.record", static_cast<unsigned>(kAnotherUser), i + 1);
  return name;
}

// syncfs writes back the whole file system holding folder; its result is not checked.
void Flush(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open " + folder);
  ::syncfs(fd);
  ::close(fd);
}

void Expect(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error(what);
}

// records records of the other user's, each of record's bytes, and the
// documents their real entries name, written once: no clearing may change
// them. remake checks they are all still there.
RecordFixture OthersRecords(const std::string& folder, std::size_t records, const std::string& record,
                            const std::string& document) {
  fs::create_directories(folder + "/XML");
  // The XML folder is given away too, so the documents sit in a folder of the other user's.
  if (::chown((folder + "/XML").c_str(), kAnotherUser, kAnotherUser) != 0) Fail("cannot give " + folder + "/XML away");
  for (std::size_t i = 0; i < records; ++i) {
    WriteOthersFile(folder + "/" + RecordName(i), record);
    WriteOthersFile(folder + "/XML/doc" + std::to_string(i) + ".xml", document);
  }
  Flush(folder);
  // Captures by value, so remake stays usable after this call returns.
  auto remake = [folder, records, bytes = record.size()] {
    for (std::size_t i = 0; i < records; ++i) {
      std::error_code error;
      const std::string path = folder + "/" + RecordName(i);
      // The error_code overload returns -1 as an unsigned size on failure, so the size test alone
      // could not tell a missing file from a changed one.
      Expect(fs::file_size(path, error) == bytes && !error, path + ": another user's record was changed");
      Expect(fs::exists(folder + "/XML/doc" + std::to_string(i) + ".xml"),
             folder + ": a document of another user's past their allowance was removed");
    }
  };
  return RecordFixture{folder, Clearing::kWorkspaceLock, remake};
}

}  // namespace

RecordFixture AnotherUsersIgnoredEntries(const std::string& folder, std::size_t records, std::size_t entries) {
  const std::string document = "<DOCUMENT/>";
  std::string record;
  // Each entry is 16 bytes without the array's terminating NUL, plus 64 for the real entry: 1000
  // entries reserve 16,064 bytes.
  record.reserve(entries * (sizeof kIgnoredEntry - 1) + 64);
  for (std::size_t i = 0; i < entries; ++i) record += kIgnoredEntry;
  // Each record's real entry names the same path; the documents of the
  // others stay unnamed, as no record past the first is read.
  const uint32_t crc = static_cast<uint32_t>(::crc32(::crc32(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(document.data()),
                                                     static_cast<uInt>(document.size())));
  // Appended last, so the real entry comes after every ignored one.
  record += EncodeRecord({RecordedFile{"XML/doc0.xml", document.size(), crc}});
  return OthersRecords(folder, records, record, document);
}

}  // namespace ombrel::bench
