#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>
#include <QStringList>

class QFont;
class QMessageBox;
class QWidget;

// The program file's name up to its first '.', every character after the
// first in lower case: "HeSaP.Test.bin" -> "Hesap", "hesap-makinesi" ->
// "hesap-makinesi".
QString ApplicationTitle(const QString& programFileName);

// The title of the running program, from its executable's file name.
QString ApplicationTitle();

// What a box shows for text: the text itself up to 1000 characters; beyond,
// its first 500 characters, "…" and its last 100, so that the box appears at
// once however long the display has grown.
QString BoxPresentationText(const QString& text);

// The lines a box draws text in, in font, in a label width pixels wide that
// breaks lines at blanks (wrap) or only at line breaks: a line still wider
// than that, such as a long number, is shortened in its middle with "…".
// *shortened tells whether any line was. "12345678901234567890" in room for
// ten digits gives "1234…7890".
QStringList BoxLines(const QString& text, const QFont& font, int width, bool wrap, bool* shortened = nullptr);

// Both boxes show their whole title (they are at least as wide as a title
// bar needs for it, within the screen) and offer no minimize or maximize.
//
// The error box for an engine error's message: the title, a critical icon,
// the message with a full stop, one "OK" button. Modal for the whole
// application.
std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& message, QWidget* parent);

// The information box: the title, no icon, the message unchanged and wrapped,
// one "OK" button. It has no parent, so it is centred on the screen.
std::unique_ptr<QMessageBox> MakeInformationBox(const std::string& message);

// How a built box reaches the user. The window uses ExecBox, which gives the
// keyboard back to the control that had it once the box is closed; tests
// put in a recorder so that no person has to close the box.
using BoxShower = std::function<void(QMessageBox&)>;
void ExecBox(QMessageBox& box);
