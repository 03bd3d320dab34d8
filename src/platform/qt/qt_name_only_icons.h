// What the Open and Save dialogs show of each file, told from its name alone.
// They list the order program's shared folders, where any user may put as
// many files as they like, of any kind: Qt's own provider guesses a type by
// opening each file and reading its first bytes, which costs seconds on a
// folder of planted names (and drops what the user types meanwhile), and
// opens whatever another user put there. Here nothing is opened: a folder
// is a folder, and a file is named by its extension.
#pragma once

#include <QFileIconProvider>

namespace ombrel {

class QtNameOnlyIcons : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
};

}  // namespace ombrel
