/*
 * Runs a real window and an engine in step and names the first point where they part. Step feeds
 * the window first, then the engine, and Compare looks at display, registers and boxes in that
 * order. Texts set or pasted go through the line edit, and the engine copies what came out of it.
 * The constructor diverts the window's boxes into Boxes, whose growth during a step is what
 * Compare counts.
 */
#include "WindowTwin.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Presses Enter on the modal box once its event loop runs; retries while no
// modal widget is up yet.
void CloseActiveModal(int triesLeft)
{
    // The timer that calls this fires inside the box's own event loop; 500 tries 10 ms apart wait
    // about five seconds.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr)
        QTest::keyClick(modal, Qt::Key_Return);
    else if (triesLeft > 0)
        QTimer::singleShot(10, [triesLeft] { CloseActiveModal(triesLeft - 1); });
}

// The limit counts UTF-16 units, the note bytes: 200 letters "ı" give the first 120 and "... (400
// bytes)".
QString Cut(const std::string& text)
{
    const QString t = QString::fromStdString(text);
    return t.size() <= 120 ? t : t.left(120) + QStringLiteral("... (%1 bytes)").arg(text.size());
}

} // namespace

bool PresentsText(const QString& shown, const QString& text)
{
    if (text.size() <= 1000)
        return shown == text;
    // The search starts at 499, so an ellipsis earlier in the text itself is not taken for the
    // cut.
    const qsizetype mark = shown.indexOf(QChar(0x2026), 499);
    if (mark != 499 && mark != 500)
        return false;
    const QString head = shown.left(mark);
    const QString tail = shown.mid(mark + 1);
    return (tail.size() == 100 || tail.size() == 99) && text.startsWith(head) && text.endsWith(tail);
}

WindowTwin::WindowTwin()
{
    Window.SetBoxShower([this](QMessageBox& box) {
        Boxes.Shown.append(DescribeBox(box));
        // boxesSeen_ counts only while RealBoxEvery is above 0; with 20, boxes 20, 40 and so on
        // are shown. The closer is queued first, as ExecBox holds the key until the box is closed.
        if (RealBoxEvery > 0 && ++boxesSeen_ % RealBoxEvery == 0) {
            QTimer::singleShot(0, [] { CloseActiveModal(500); });
            ExecBox(box);
        }
    });
    Window.show();
    // Exposed and painted before the first step, whose time is its own.
    if (!QTest::qWaitForWindowExposed(&Window))
        qWarning("the window was not exposed");
}

void WindowTwin::Paste(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    Window.Edit1->setFocus();
    Window.Edit1->selectAll();
    // As a user pastes: the window cuts what does not fit.
    QTest::keyClick(Window.Edit1, Qt::Key_V, Qt::ControlModifier);
    // Painted now, so that the next step's time is the key's own.
    QCoreApplication::processEvents();
    Engine.Script.Host.Text = Window.GetText();
}

// Leaves both displays and boxesSeen_ as they are, so the count towards the next real box goes on.
void WindowTwin::ResetRegisters()
{
    Window.State = CalculatorState{};
    Engine.Script.State = CalculatorState{};
    Boxes.Shown.clear();
}

QString WindowTwin::Step(const std::string& step)
{
    const qsizetype boxesBefore = Boxes.Shown.size();
    QElapsedTimer clock;
    if (step.starts_with("set:")) {
        Window.Edit1->setText(QString::fromStdString(step.substr(4)));
        // The engine gets whatever the line edit made of the text.
        Engine.Script.Host.Text = Window.GetText();
        // Neither compared nor timed: LastStepNanoseconds keeps the value of the last key.
        return "";
    }
    std::string verdict;
    const KeyRule* key = FindKey(step);
    if (key != nullptr) {
        QPushButton* button = Window.Button(key->Control);
        if (button == nullptr)
            return QStringLiteral("no button for ") + key->Caption;
        clock.start();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Read before the engine runs, so its work is not in the time.
        LastStepNanoseconds = clock.nsecsElapsed();
        verdict = Engine.Press(*key);
    } else {
        // Put in as text: typed on the keyboard, "+" and "-" would press
        // their keys (KeyboardTest has the keyboard).
        Window.Edit1->end(false);
        // insert would replace a selection; end(false) has dropped it, so the text lands at the
        // end of the display.
        Window.Edit1->insert(QString::fromStdString(step));
        verdict = Engine.Step(step);
    }
    if (!verdict.empty())
        return QString::fromStdString(verdict);
    return Compare(step, key != nullptr, boxesBefore);
}

QString WindowTwin::Compare(const std::string& step, bool pressed, qsizetype boxesBefore)
{
    const QString where = QStringLiteral("after \"%1\": ").arg(Cut(step));
    const std::string shown = Window.GetText();
    if (shown != Engine.Script.Host.Text)
        return where +
               QStringLiteral("window shows \"%1\", engine \"%2\"").arg(Cut(shown), Cut(Engine.Script.Host.Text));
    if (!SameRegisters(Window.State, Engine.Script.State))
        return where + QStringLiteral("registers differ");
    const KeyScriptResult& last = Engine.Last;
    // Typed text must show no box; Last counts for keys only.
    const qsizetype expectedBoxes = pressed ? static_cast<qsizetype>(last.Errors.size() + last.Information.size()) : 0;
    if (Boxes.Shown.size() - boxesBefore != expectedBoxes)
        return where +
               QStringLiteral("%1 boxes shown, %2 expected").arg(Boxes.Shown.size() - boxesBefore).arg(expectedBoxes);
    if (expectedBoxes == 0)
        return "";
    // The newest box is checked against the first error or, without one, the first information
    // text.
    const ShownBox& box = Boxes.Shown.back();
    const bool error = !last.Errors.empty();
    const std::string& text = error ? last.Errors.front() : last.Information.front();
    if (box.Icon != (error ? QMessageBox::Critical : QMessageBox::NoIcon))
        return where + QStringLiteral("wrong icon on the box");
    if (!PresentsText(box.Text, QString::fromStdString(text)))
        return where + QStringLiteral("box shows \"%1\", expected \"%2\"").arg(Cut(box.Text.toStdString()), Cut(text));
    return "";
}
