// The Open and Save dialogs list the order program's shared folders, where
// any user may put as many files as they like. Listing a file must not open
// it: a dialog that opens each file to guess its type spends seconds on a
// folder of 100,000 planted names, and drops what the user types meanwhile.
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/errors/error.h"
#include "platform/qt/qt_ui.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::TempDir;

// The names of the files (not folders) opened in the watched folder, from
// the inotify descriptor fd.
std::vector<std::string> FilesOpened(int fd) {
  std::vector<std::string> names;
  alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if ((event->mask & IN_OPEN) != 0 && (event->mask & IN_ISDIR) == 0 && event->len > 0) {
        names.emplace_back(event->name);
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return names;
}

TEST(FileDialogReadsTest, EitherDialogListsItsFolderWithoutOpeningAFileInIt) {
  testing::TestApplication();
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "Save" : "Open");
    TempDir dir;
    // Names with no extension a type is known by: only their bytes could tell.
    dir.Write("order.env", "PK\x03\x04 planted");
    dir.Write(".ombrel-Ab12Cd", "planted");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0) << errno;
    ASSERT_GE(::inotify_add_watch(watch, dir.str().c_str(), IN_OPEN), 0) << errno;

    QtUi ui;
    CommonDialog properties;
    properties.DialogTitle = "t";
    properties.InitDir = dir.str();
    bool listed = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* model = dialog->findChild<QFileSystemModel*>();
      ASSERT_NE(model, nullptr);
      const QString order = QString::fromStdString(dir.File("order.env"));
      // The listing arrives from Qt's gathering thread; once the file's type
      // is known, the dialog has done with it what it does.
      for (int turn = 0; turn < 20000 && !listed; ++turn) {
        QCoreApplication::processEvents();
        listed = !model->type(model->index(order)).isEmpty();
        if (!listed) QThread::msleep(1);
      }
      for (int turn = 0; turn < 50; ++turn) QCoreApplication::processEvents();
      dialog->reject();
    });
    EXPECT_THROW(save ? ui.ShowSave(properties) : ui.ShowOpen(properties), Error);
    EXPECT_TRUE(listed) << "the dialog never listed order.env";
    EXPECT_EQ(FilesOpened(watch), std::vector<std::string>{});
    ::close(watch);
  }
}

}  // namespace
}  // namespace ombrel
