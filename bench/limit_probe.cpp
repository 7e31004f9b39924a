// Times the slowest keys at the display limit through the real window on the
// current X display: from the click (or Ctrl+V) until the display has been
// painted and the X server has taken the picture. Or, in a process of its
// own, presses "16lık - 2lik" 20 times on "F" and reads the resident
// memory. Prints one line of JSON; bench/limit runs it under Xvfb and judges
// the figures.
//
//   limit-probe keys [repetitions [case]]
//   limit-probe presses

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CalculatorHost.h"
#include "KeyTable.h"
#include "StartUp.h"
#include "Unit1.h"

namespace {

constexpr int kLimit = static_cast<int>(kDisplayLimit);

// Counts the paints of the display.
struct PaintCount : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "limit-probe: %s\n", what.c_str());
    std::exit(2);
}

// Lets the window paint the display, then waits until the X server has
// handled every request sent so far.
void AwaitPaint(const PaintCount& count, int paintsBefore)
{
    QElapsedTimer waited;
    waited.start();
    while (count.Paints == paintsBefore) {
        if (waited.elapsed() > 30000)
            Fail("the display was not painted within 30 s");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        Fail("not an X11 session");
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

QPushButton* Key(TForm1& form, const char* caption)
{
    const KeyRow* row = FindKeyRow(caption);
    QPushButton* key = row != nullptr ? form.Button(row->Control) : nullptr;
    if (key == nullptr)
        Fail(std::string("no key ") + caption);
    return key;
}

// Median and slowest of `repetitions` runs of `act` on `display`, in ms,
// and the median of the part before the paint (the key, with Qt's layout of
// the new text).
struct Timing {
    double Median;
    double Max;
    double BeforePaint;
    qsizetype Shown; // display length after the key, in characters
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Timing Time(TForm1& form, PaintCount& count, int repetitions, const QString& display, const std::function<void()>& act)
{
    std::vector<double> ms;
    std::vector<double> beforePaint;
    qsizetype shown = 0;
    for (int i = 0; i < repetitions; ++i) {
        int before = count.Paints;
        form.Edit1->setText(display);
        form.Edit1->update();
        AwaitPaint(count, before);
        before = count.Paints;
        QElapsedTimer clock;
        clock.start();
        act();
        beforePaint.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        AwaitPaint(count, before);
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        shown = form.Edit1->text().size();
    }
    return {Median(ms), *std::max_element(ms.begin(), ms.end()), Median(beforePaint), shown};
}

long ResidentKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::char_traits<char>::length(field), nullptr, 10);
    return -1;
}

void TimeKeys(TForm1& form, PaintCount& count, int repetitions, int only)
{
    const auto click = [&form](const char* caption) {
        QPushButton* key = Key(form, caption);
        return [key] { QTest::mouseClick(key, Qt::LeftButton); };
    };
    struct Case {
        const char* Name;
        QString Display;
        std::function<void()> Act;
        qsizetype Expected;
    };
    const QString twoMegabytes(2 * kLimit, u'7');
    const std::vector<Case> cases = {
        {"9 on L-1 digits", QString(kLimit - 1, u'1'), click("9"), kLimit},
        {"+/- on L-1 digits", QString(kLimit - 1, u'1'), click("+/-"), kLimit},
        {"16lık - 2lik on L/4 hex digits", QString(kLimit / 4, u'F'), click("16lık - 2lik"), kLimit},
        {"2lik - 10luk on L binary digits", QString(kLimit, u'1'), click("2lik - 10luk"), 2},
        {"Ctrl+V of 2 MB into an empty display", QString(),
         [&form] {
             form.Edit1->setFocus();
             QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier);
         },
         kLimit},
    };
    // Copied once, before any timing, as from another program.
    QGuiApplication::clipboard()->setText(twoMegabytes);
    std::string json = "{\"keys\": [";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (only >= 0 && static_cast<std::size_t>(only) != i)
            continue;
        const Case& c = cases[i];
        const Timing t = Time(form, count, repetitions, c.Display, c.Act);
        if (t.Shown != c.Expected)
            Fail(std::string(c.Name) + ": the display holds " + std::to_string(t.Shown) + " characters");
        char row[256];
        std::snprintf(row, sizeof row,
                      "%s{\"name\": \"%s\", \"median_ms\": %.1f, \"max_ms\": %.1f, \"before_paint_ms\": %.1f}",
                      json.back() == '[' ? "" : ", ", c.Name, t.Median, t.Max, t.BeforePaint);
        json += row;
    }
    std::puts((json + "]}").c_str());
    QGuiApplication::clipboard()->clear();
}

// 20 presses from "F": the tenth reaches the limit, the other ten are
// refused with the error box.
void Press20Times(TForm1& form, PaintCount& count, const int& boxes)
{
    form.Edit1->setText(QStringLiteral("F"));
    QCoreApplication::processEvents();
    QPushButton* key = Key(form, "16lık - 2lik");
    double slowest = 0;
    for (int i = 0; i < 20; ++i) {
        const int before = count.Paints;
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(key, Qt::LeftButton);
        if (i < 10)
            AwaitPaint(count, before);
        else
            QCoreApplication::processEvents();
        slowest = std::max(slowest, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    if (form.Edit1->text().size() != kLimit || boxes != 10)
        Fail("20 presses of 16lık - 2lik did not end at the limit with 10 refusals");
    std::printf("{\"slowest_ms\": %.1f, \"rss_kb\": %ld, \"peak_rss_kb\": %ld}\n", slowest, ResidentKb("VmRSS:"),
                ResidentKb("VmHWM:"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "keys" && mode != "presses")
        Fail("usage: limit-probe keys [repetitions [case]] | limit-probe presses");
    TForm1 form;
    int boxes = 0;
    form.SetBoxShower([&boxes](QMessageBox&) { ++boxes; });
    PaintCount count;
    form.Edit1->installEventFilter(&count);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        Fail("the window was not exposed");
    if (mode == "keys")
        TimeKeys(form, count, argc > 2 ? std::atoi(argv[2]) : 7, argc > 3 ? std::atoi(argv[3]) : -1);
    else
        Press20Times(form, count, boxes);
    return 0;
}
