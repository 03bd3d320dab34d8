// What the tests of a step killed part-way share: an order naming a front
// and a street photo, the step run in this window with its boxes and report,
// and the log lines that say what the next step cleared.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "real_engine_shell_test.h"
#include "support/another_user.h"
#include "support/ordinary_user.h"
#include "support/report_reader.h"

namespace ombrel::testing {

// The front photo an envelope sends for the order: JPEG's first bytes, then
// words that tell it apart from any other file in a test.
inline const std::string kFront = "\xFF\xD8\xFF\xE0 the envelope's front photo";

class KilledStepTest : public RealEngineShellTest {
 protected:
  using Images = std::vector<std::pair<std::string, std::optional<std::string>>>;

  // An order of form 1004 naming front.jpg and street.jpg.
  static std::string Order(const std::string& borrower) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ORDER><FORMNUM>1004</FORMNUM><BORROWER>" + borrower +
           "</BORROWER><SUBJECTFRONTVIEW>front.jpg</SUBJECTFRONTVIEW>"
           "<SUBJECTSTREETVIEW>street.jpg</SUBJECTSTREETVIEW></ORDER>\n";
  }

  static Images ImagesOf(const WrittenReport& report) {
    Images images;
    for (const auto& image : report.images) images.emplace_back(image.frame, image.bytes);
    return images;
  }

  std::string Report(const std::string& name) const { return dataDir + "/DATA/" + name; }

  // A shared order program's folder, as another user meets it: the data
  // folder, the order program's folder and its picture folder, made if
  // need be, which any user may write.
  void ShareThePictureFolder() {
    for (const std::string& folder : {dirs.path().string(), kestrovDir, kestrovDir + "/Pix"}) {
      std::filesystem::create_directories(folder);
      ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    }
  }

  // A step showed the boxes (boxes) and wrote the report (report) that the
  // same step on a clean workspace did (cleanBoxes, cleanReport): the same
  // boxes, and the same photos in its report.
  static void ExpectAsOnACleanWorkspace(const std::vector<ShownBox>& boxes, const std::optional<WrittenReport>& report,
                                        const std::vector<ShownBox>& cleanBoxes,
                                        const std::optional<WrittenReport>& cleanReport) {
    EXPECT_EQ(boxes, cleanBoxes);
    ASSERT_TRUE(report.has_value());
    ASSERT_TRUE(cleanReport.has_value());
    EXPECT_EQ(ImagesOf(*report), ImagesOf(*cleanReport));
  }

  // The step on envelope in this window, saving its report as reportName:
  // the boxes it showed and the report it wrote.
  std::pair<std::vector<ShownBox>, std::optional<WrittenReport>> Convert(const std::string& envelope,
                                                                        const std::string& reportName) {
    ui.boxes.clear();
    ui.AnswerDialog(envelope);
    ui.AnswerDialog(Report(reportName));
    Program().Open_Click();
    EXPECT_TRUE(ui.AllAnswersUsed());
    return {ui.boxes, ReadReport(Report(reportName))};
  }

  // The step on envelope in a child process, killed at its Save dialog.
  void KillAtItsSaveDialog(const std::string& envelope) {
    const pid_t child = ::fork();
    if (child == 0) {
      ui.onDialog = [](ShownDialog::Kind kind) {
        if (kind == ShownDialog::kSave) ::raise(SIGKILL);
      };
      ui.AnswerDialog(envelope);
      ui.AnswerDialog(Report("DEAD.RPT"));
      Program().Open_Click();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the window was not killed";
  }

  // The step on envelope, up to where it stops: the boxes it showed.
  std::vector<ShownBox> Stopped(const std::string& envelope) {
    ui.boxes.clear();
    ui.AnswerDialog(envelope);
    Program().Open_Click();
    EXPECT_TRUE(ui.AllAnswersUsed());
    return ui.boxes;
  }

  // Makes path, a file, folder or link, another user's (nobody's).
  static void Own(const std::string& path) {
    ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0) << path;
  }

  // Runs checks as runsAs once what they look at is laid: root's names in
  // the test's folders are given to that user first (support/ordinary_user.h).
  // Answers for the step's boxes are given inside checks, where the step runs.
  void As(RunsAs runsAs, const std::function<void()>& checks) {
    GiveRootsNames(runsAs, dirs.str());
    RunChecksAs(runsAs, checks);
  }

  // How many lines of the log hold text.
  long LogLinesSaying(const std::string& text) {
    const std::vector<std::string> log = LogTexts();
    return std::count_if(log.begin(), log.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
};

}  // namespace ombrel::testing
