/*
 * Gives file dialogs an icon and a type text taken only from QFileInfo's directory flag and name
 * suffix.
 */
#include "platform/qt/qt_name_only_icons.h"

#include <QFileInfo>

namespace ombrel {

QIcon QtNameOnlyIcons::icon(const QFileInfo& info) const {
  return icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
}

QString QtNameOnlyIcons::type(const QFileInfo& info) const {
  if (info.isDir()) return QStringLiteral("Folder");
  const QString suffix = info.suffix();
  // report.pdf gives "PDF File", archive.tar.gz gives "GZ File", and a name with no suffix gives
  // "File".
  return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
}

}  // namespace ombrel
