// The About box as a Qt dialog: the program's icon, name, version, date,
// purpose and legal notice, with "OK" and "&System Info...".
#pragma once

#include <functional>

#include <QWidget>

#include "platform/ui.h"

namespace ombrel {

// Shows the box modally. onSystemInfo runs when "&System Info..." is
// pressed; the box stays open.
void ShowQtAboutBox(const AboutContent& content, const std::function<void()>& onSystemInfo, QWidget* parent);

}  // namespace ombrel
