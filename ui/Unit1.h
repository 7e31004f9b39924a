#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

#include "CalculatorHost.h"
#include "CalculatorState.h"
#include "DecimalMark.h"
#include "DisplayField.h"
#include "KeyTable.h"
#include "MessageBoxes.h"

class Announcer;
class UnshapeFirstText;
class QByteArray;
class QDropEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;

// The calculator's one window: the display, the picture and the 47 keys,
// all inside GroupBox1. It is the engine's host: the display is Edit1's
// text, and the boxes are shown through a replaceable BoxShower.
class TForm1 : public QWidget, public CalculatorHost {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    std::string GetText() const override;
    char DecimalMark() const override { return decimalMark_; }
    void ShowInformation(const std::string& message) override;

    // Boxes go to show instead of QMessageBox::exec.
    void SetBoxShower(BoxShower show);
    // Shows the JPEG in Image1 from its top-left corner, unscaled; data that
    // does not decode leaves Image1 empty.
    void LoadPicture(const QByteArray& jpeg);
    // Button<control>, or nullptr when there is no such key.
    QPushButton* Button(int control) const;

    CalculatorState State;
    QGroupBox* GroupBox1 = nullptr;
    DisplayField* Edit1 = nullptr;
    QLabel* Image1 = nullptr;

public slots:
    // Each runs the operation of Button<N>'s row in kKeyTable; a click on
    // Button<N> reaches Button<N>Click by its name.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void Button23Click();
    void Button24Click();
    void Button25Click();
    void Button26Click();
    void Button27Click();
    void Button28Click();
    void Button29Click();
    void Button30Click();
    void Button31Click();
    void Button32Click();
    void Button33Click();
    void Button34Click();
    void Button35Click();
    void Button36Click();
    void Button37Click();
    void Button38Click();
    void Button39Click();
    void Button40Click();
    void Button41Click();
    void Button42Click();
    void Button43Click();
    void Button44Click();
    void Button45Click();
    void Button46Click();
    void Button48Click();

protected:
    void ReplaceText(const std::string& text) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void CreateGroupBox();
    void CreateDisplay();
    void CreatePicture();
    void CreateKeys();
    void FitFrame();
    bool HandleKeyboard(QObject* watched, QKeyEvent* event);
    void CopyDisplay();
    bool SelectNumber(QEvent* event);
    void PlaceOnScreen(const QSize& frame);
    bool CutInsertion(QEvent* event);
    QString FittingPart(const QString& whole, int replaced) const;
    bool PasteFitting(bool selection);
    bool DropFitting(QDropEvent* drop);
    void ShowDisplayMenu(const QPoint& globalPos);
    // The key's operation, with what a screen reader is told after it: a
    // click and a shortcut both come here.
    void RunKey(const KeyRow& row);
    void ShowBox(QMessageBox& box);

    BoxShower show_ = ExecBox;
    // Boxes shown since the window was made; never reset (see RunKey).
    int boxesShown_ = 0;
    Announcer* announcer_ = nullptr;
    bool frameFitted_ = false;
    // Until the display has had its first text (UnshapeFirstText.h).
    QPointer<UnshapeFirstText> unshape_;
    // The user's, read as the window is made, before any control, and again
    // on every QEvent::LocaleChange and, on Windows, whenever the regional
    // settings change.
    char decimalMark_ = ReadDecimalMark();
    // Whether the application's font was the desktop's when the window was
    // made: CreateDisplay sets it for a moment, after which Qt no longer
    // follows the desktop's font itself, so the window does it.
    bool desktopFont_ = false;
};
