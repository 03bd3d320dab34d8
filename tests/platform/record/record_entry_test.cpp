#include "platform/record/record_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/recorded_file.h"

namespace ombrel {
namespace {

using testing::DecodeRecord;

// Places as a step records them: any byte but NUL in a name, line breaks,
// spaces and colons too, and text that reads like an entry.
const std::vector<RecordedFile>& Files() {
  static const std::vector<RecordedFile> files = {
      {"XML/order.xml", 38, 0x0badf00dU},
      {"two\nlines.jpg", 70000, 0xffffffffU},
      {"5:x 5 00000000", 0, 0},
      {"Pix/12:34 -", 1, 1},
      {std::string(255, '\xe9'), 18446744073709551615ULL, 0x12345678U},
  };
  return files;
}

TEST(RecordEntryTest, EveryFileReadsBackAsItWasWritten) {
  EXPECT_EQ(DecodeRecord(EncodeRecord(Files())), Files());
  EXPECT_TRUE(DecodeRecord("").empty());
}

// A kill while the record is written leaves a prefix of it: whatever the
// prefix, the files read are exactly those whose entries it holds whole.
TEST(RecordEntryTest, ARecordCutShortReadsAsTheFilesItHoldsWhole) {
  const std::string record = EncodeRecord(Files());
  std::vector<std::size_t> ends;  // where each entry ends
  std::size_t end = 0;
  for (const RecordedFile& file : Files()) ends.push_back(end += EncodeRecord({file}).size());
  for (std::size_t length = 0; length <= record.size(); ++length) {
    const std::size_t whole =
        static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), length) - ends.begin());
    const std::vector<RecordedFile> expected(Files().begin(), Files().begin() + static_cast<long>(whole));
    ASSERT_EQ(DecodeRecord(record.substr(0, length)), expected) << "cut after " << length << " bytes";
  }
}

TEST(RecordEntryTest, ANameGivenUpIsNoLongerNamed) {
  std::string record = EncodeRecord(Files()) + GivenUpEntry(Files()[1].path) + GivenUpEntry("never named");
  std::vector<RecordedFile> expected = Files();
  expected.erase(expected.begin() + 1);
  EXPECT_EQ(DecodeRecord(record), expected);
  // Giving up cut short gives nothing up.
  const std::string givenUp = GivenUpEntry(Files()[0].path);
  EXPECT_EQ(DecodeRecord(record + givenUp.substr(0, givenUp.size() - 1)), expected);
}

// A name recorded again is one file, with what its last entry says, and
// keeps its place; giving it up gives it up however often it was recorded,
// and an entry after that names it again.
TEST(RecordEntryTest, ANameRecordedAgainIsOneFile) {
  const RecordedFile a = {"a.jpg", 5, 1};
  const RecordedFile b = {"b.jpg", 6, 2};
  std::string record;
  for (int i = 0; i < 1000; ++i) record += EncodeRecord({{"a.jpg", 5, static_cast<uint32_t>(i)}});
  record += EncodeRecord({b, a});
  EXPECT_EQ(DecodeRecord(record), (std::vector<RecordedFile>{a, b}));
  EXPECT_EQ(DecodeRecord(record + GivenUpEntry("a.jpg")), std::vector<RecordedFile>{b});
  EXPECT_EQ(DecodeRecord(record + GivenUpEntry("a.jpg") + EncodeRecord({{"a.jpg", 7, 3}})),
            (std::vector<RecordedFile>{{"a.jpg", 7, 3}, b}));
}

// Bytes that are not entries end the reading there: what comes before counts.
TEST(RecordEntryTest, WhatIsNotAnEntryEndsTheRecord) {
  const RecordedFile first = {"a.xml", 5, 0x1234abcdU};
  const std::string head = EncodeRecord({first});
  const std::vector<std::string> tails = {
      std::string(40, '\0'),                     // zeros, as a file system may leave
      "5:b.xml 5 1234ABCD\n",                    // CRC not in lower-case hex
      "5:b.xml 5 1234abc\n",                     // CRC short of 8 digits
      "5:b.xml -5 1234abcd\n",                   // no such size
      "5:b.xml 99999999999999999999 1234abcd\n", // a size past 64 bits
      "0: 5 1234abcd\n",                         // an empty name
      "5:b.xml 5 1234abcd;",                     // an entry not ended by a line break
      "6:b.xml 5 1234abcd\n",                    // a length past the name
      "5:b.xml -;",                              // giving up not ended by a line break
      "5:b.xml - 5 1234abcd\n",                  // giving up with a size
      "claim 5 1234abcd 5 b.xml\n",              // words, as an earlier version wrote them
  };
  for (const std::string& tail : tails) {
    EXPECT_EQ(DecodeRecord(head + tail + EncodeRecord({{"c.xml", 1, 2}})), std::vector<RecordedFile>{first})
        << ::testing::PrintToString(tail);
  }
}

}  // namespace
}  // namespace ombrel
