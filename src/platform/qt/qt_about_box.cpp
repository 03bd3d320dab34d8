/*
 * Builds and runs a modal About dialog from AboutContent. The top row is an icon button beside a
 * column of title, version, date and description labels, then comes a sunken line, then the
 * disclaimer beside the OK and System Info buttons. Every widget is parented to the QDialog held
 * on the stack, so Qt deletes them all when ShowQtAboutBox returns after exec.
 */
#include "platform/qt/qt_about_box.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ombrel {

namespace {

QLabel* Label(const std::string& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(QString::fromStdString(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  // Plain text, so content strings are never read as rich-text markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// The etched separator: a sunken line draws its dark and light strokes.
QFrame* Line(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

void ShowQtAboutBox(const AboutContent& content, const std::function<void()>& onSystemInfo, QWidget* parent) {
  QDialog box(parent);
  box.setWindowTitle(QString::fromStdString(content.caption));
  box.setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  // A square picture button; pressing it does nothing.
  auto* anent = new QToolButton(&box);
  anent->setObjectName(QStringLiteral("Anent"));
  anent->setIcon(QApplication::windowIcon());
  anent->setIconSize(QSize(32, 32));
  anent->setFixedSize(48, 48);
  // With no focus it never takes Tab or a key press away from the push buttons.
  anent->setFocusPolicy(Qt::NoFocus);

  QLabel* title = Label(content.title, "lblTitle", &box);
  QFont big = title->font();
  // Scaled from the label's own font, so a 10-point default becomes a 15-point bold title.
  big.setPointSizeF(big.pointSizeF() * 1.5);
  big.setBold(true);
  title->setFont(big);

  auto* texts = new QVBoxLayout;
  texts->addWidget(title);
  texts->addWidget(Label(content.version, "lblVersion", &box));
  texts->addWidget(Label(content.date, "lblDate", &box));
  texts->addWidget(Label(content.description, "lblDescription", &box));

  auto* top = new QHBoxLayout;
  top->addWidget(anent, 0, Qt::AlignTop);
  top->addLayout(texts, 1);

  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

  auto* sysInfo = new QPushButton(QStringLiteral("&System Info..."), &box);
  sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
  // Not auto-default, so Enter still presses OK while this button has focus.
  sysInfo->setAutoDefault(false);
  // onSystemInfo is captured by reference, which holds only because exec runs inside this call
  // while the caller's function object lives; an empty function is skipped.
  QObject::connect(sysInfo, &QPushButton::clicked, &box, [&onSystemInfo] {
    if (onSystemInfo) onSystemInfo();
  });

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(sysInfo);

  auto* bottom = new QHBoxLayout;
  // Stretch 1 gives the disclaimer all spare width, and the button column keeps its natural width.
  bottom->addWidget(Label(content.disclaimer, "lblDisclaimer", &box), 1);
  bottom->addLayout(buttons);

  auto* layout = new QVBoxLayout(&box);
  layout->addLayout(top);
  layout->addWidget(Line(&box));
  layout->addLayout(bottom);
  box.setMinimumWidth(460);
  box.exec();
}

}  // namespace ombrel
