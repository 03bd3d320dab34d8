// The alias file is bounded by its lines as well as its bytes, since what
// the table makes of it grows with them: through the whole step in this
// window, a file just within both bounds is loaded, and one just past
// either is refused as too large, the log saying why with its size, and
// the step stops as without an alias file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "killed_step_fixture.h"
#include "platform/posix/open_rules.h"
#include "platform/xml/alias_table.h"
#include "support/envelope_builder.h"

namespace ombrel {
namespace {

using testing::EnvelopeBuilder;
using testing::kFront;
using testing::KilledStepTest;
using testing::ShownBox;

// The alias line that shows the file was loaded: the street photo's tag
// reads the front photo's name, so the report holds the front photo twice.
const std::string kStreetIsFront = "SUBJECTSTREETVIEW = SUBJECTFRONTVIEW\n";

// The loading alias line, then comment lines to lines lines in all, the last
// long enough for the file to hold bytes bytes; with ended false, the last
// line has no line end.
std::string AliasFile(std::size_t lines, std::size_t bytes, bool ended = true) {
  std::string text = kStreetIsFront;
  for (std::size_t line = 2; line < lines; ++line) text += ";\n";
  const std::size_t end = ended ? 1 : 0;
  text += ";" + std::string(bytes - text.size() - 1 - end, ' ') + std::string(end, '\n');
  return text;
}

class AliasFileBoundTest : public KilledStepTest {
 protected:
  void SetUp() override {
    EnvelopeBuilder builder;
    builder.Add("ORDER.XML", "OADI/XML", "", Order("Bounded Alias"));
    builder.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", kFront);
    envelope_ = kestrovDir + "/XML/order.env";
    builder.Write(envelope_);
  }

  std::string envelope_;
  const std::string alias_ = kestrovDir + "/Alias/global.ali";
};

TEST_F(AliasFileBoundTest, AFileWithinBothBoundsIsLoadedAndOnePastEitherIsRefused) {
  const std::size_t lines = AliasTable::kMaxLines;
  const auto bytes = static_cast<std::size_t>(open_rules::kMaxAliasFileBytes);
  const std::string taken = " lines, more than the " + std::to_string(lines) + " lines taken";
  struct Case {
    const char* what;
    std::string text;
    std::string logged;  // "" when the file is loaded
  };
  const Case cases[] = {
      {"as many lines and bytes as are taken", AliasFile(lines, bytes), ""},
      {"one line more", AliasFile(lines + 1, 4 * lines), "has " + std::to_string(lines + 1) + taken},
      {"one line more, without its line end", AliasFile(lines + 1, 4 * lines, false),
       "has " + std::to_string(lines + 1) + taken},
      {"one byte more", AliasFile(2, bytes + 1),
       "is " + std::to_string(bytes + 1) + " bytes, larger than the " + std::to_string(bytes) + " bytes taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dirs.Write("kestrov/Alias/global.ali", c.text);
    const std::string refused = "Cannot read the alias file: Path/File access error: " + alias_ + " " + c.logged;
    const long before = LogLinesSaying("Cannot read the alias file: ");
    const long beforeRefused = LogLinesSaying(refused);
    if (c.logged.empty()) {
      const auto [boxes, report] = Convert(envelope_, "BOUNDED.RPT");
      EXPECT_EQ(boxes, std::vector<ShownBox>{});
      ASSERT_TRUE(report.has_value());
      EXPECT_EQ(ImagesOf(*report), (Images{{"SUB_1_3X5", kFront}, {"SUB_3_3X5", kFront}}));
      EXPECT_EQ(LogLinesSaying("Cannot read the alias file: "), before);
      continue;
    }
    ui.boxes.clear();
    ui.AnswerBox(MsgResult::kOk);
    ui.AnswerDialog(envelope_);
    Program().Open_Click();
    EXPECT_TRUE(ui.AllAnswersUsed());
    EXPECT_EQ(ui.boxes, (std::vector<ShownBox>{{"Can't find alias file.", MsgButtons::kOk, MsgIcon::kCritical,
                                                 "Ombrel"}}));
    EXPECT_EQ(LogLinesSaying("Cannot read the alias file: "), before + 1);
    EXPECT_EQ(LogLinesSaying(refused), beforeRefused + 1);
  }
}

}  // namespace
}  // namespace ombrel
