#include "platform/workspace/record_file_name.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>

#include "platform/posix/new_file_in_folder.h"
#include "platform/posix/own_file.h"

namespace ombrel {

namespace {

constexpr std::string_view kPrefix = "Ombrel.";
constexpr std::string_view kSuffix = ".record";
// The digits of a record file's name past its first: 64 bits.
constexpr std::size_t kUnpredictableDigits = 16;
// How many names a step tries for its record before it gives up: each a
// draw of 64 bits no one else can foresee, so a second try is already the
// sign of a name taken by chance.
constexpr int kNameAttempts = 8;

// 64 bits from the kernel's generator, which no other process can foresee.
std::uint64_t Unpredictable() {
  std::uint64_t value = 0;
  if (::getrandom(&value, sizeof value, 0) == static_cast<ssize_t>(sizeof value)) return value;
  std::random_device device;
  return (std::uint64_t{device()} << 32) ^ device();
}

bool IsLowerHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string RecordFileName(uid_t user) {
  return std::string(kPrefix) + std::to_string(user) + std::string(kSuffix);
}

std::string RecordFileName(uid_t user, std::uint64_t unpredictable) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string digits(kUnpredictableDigits, '0');
  for (std::size_t i = kUnpredictableDigits; i-- > 0; unpredictable >>= 4) digits[i] = kDigits[unpredictable & 0xF];
  return std::string(kPrefix) + std::to_string(user) + "." + digits + std::string(kSuffix);
}

std::optional<uid_t> RecordFileUser(std::string_view name) {
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
    return std::nullopt;
  }
  std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  // "<uid>.<16 hexadecimal digits>": the name a step chose when the first
  // was taken.
  if (const std::size_t dot = digits.find('.'); dot != std::string_view::npos) {
    const std::string_view unpredictable = digits.substr(dot + 1);
    if (unpredictable.size() != kUnpredictableDigits ||
        !std::all_of(unpredictable.begin(), unpredictable.end(), IsLowerHexDigit)) {
      return std::nullopt;
    }
    digits = digits.substr(0, dot);
  }
  if (digits.empty()) return std::nullopt;
  uid_t user = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), user);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '+' ||
      (digits.size() > 1 && digits.front() == '0')) {
    return std::nullopt;
  }
  return user;
}

RecordFile MakeRecordFile(int workspaceFd, bool firstName) {
  const uid_t user = ProcessUser();
  // Made by this step alone, exclusively and never through a link, so no
  // one else chose the file or its bits.
  RecordFile record;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    record.name = attempt == 0 && firstName ? RecordFileName(user) : RecordFileName(user, Unpredictable());
    record.fd = NewFileInFolder(workspaceFd, record.name, 0644, NewFileWrites::kReadAndWrite);
    if (record.fd) return record;
    if (errno != EEXIST) {
      record.refusal = std::string("it cannot be made: ") + std::strerror(errno);
      return record;
    }
  }
  record.refusal = "each of " + std::to_string(kNameAttempts) + " names tried for it was taken";
  return record;
}

}  // namespace ombrel
