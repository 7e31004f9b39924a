#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>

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
