#include "MessageBoxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr qsizetype kWholeTextLimit = 1000;
constexpr qsizetype kShownHead = 500;
constexpr qsizetype kShownTail = 100;

// Common to both boxes: caption, plain text (a display holding "<b>" must not
// turn into markup), one "OK" button that Enter and Escape also press. The
// button is not QMessageBox::Ok, which Qt's translations caption "Tamam".
std::unique_ptr<QMessageBox> MakeBox(const QString& text, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(ApplicationTitle());
    box->setWindowModality(Qt::ApplicationModal);
    box->setTextFormat(Qt::PlainText);
    box->setText(BoxPresentationText(text));
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

} // namespace

QString ApplicationTitle(const QString& programFileName)
{
    const QString name = programFileName.section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QString BoxPresentationText(const QString& text)
{
    if (text.size() <= kWholeTextLimit)
        return text;
    qsizetype head = kShownHead;
    qsizetype tail = text.size() - kShownTail;
    // Never split a surrogate pair at either cut.
    if (text.at(head - 1).isHighSurrogate())
        --head;
    if (text.at(tail).isLowSurrogate())
        ++tail;
    return text.left(head) + QChar(0x2026) + text.mid(tail);
}

std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& message, QWidget* parent)
{
    auto box = MakeBox(QString::fromStdString(message) + u'.', parent);
    box->setIcon(QMessageBox::Critical);
    return box;
}

std::unique_ptr<QMessageBox> MakeInformationBox(const std::string& message)
{
    // QMessageBox breaks lines at word boundaries once the text is wider than
    // min(half the screen, 500 px).
    auto box = MakeBox(QString::fromStdString(message), nullptr);
    box->setIcon(QMessageBox::NoIcon);
    return box;
}

void ExecBox(QMessageBox& box)
{
    const QPointer<QWidget> opener = QApplication::focusWidget();
    box.exec();
    // Without a window manager no window would have the keyboard once the
    // box has gone, and every later key would be lost. With one, this asks
    // for what it does anyway.
    if (opener) {
        opener->activateWindow();
        opener->setFocus(Qt::OtherFocusReason);
    }
}
