// A seeded random run through the real window (offscreen): after every step
// its display, registers and boxes must equal those of a window-less engine
// fed the same steps. Every 20th box is shown for real and closed with Enter.
// HM_SOAK_SEED picks another run, HM_SOAK_WINDOW_KEYS its length.

#include <QApplication>
#include <QLocale>
#include <QTest>

#include <algorithm>

#include "RandomSteps.h"
#include "WindowTwin.h"

class WindowSoakTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void randomStepsMatchTheEngine();
};

void WindowSoakTest::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void WindowSoakTest::randomStepsMatchTheEngine()
{
    // The window's DecimalMark comes from its locale, the engine's from its
    // fake host: ',' on both sides.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const std::uint64_t seed = SoakSeed();
    const long keys = SoakCount("HM_SOAK_WINDOW_KEYS", 5000);
    RandomSteps steps(seed);
    steps.ChangeMark = false;
    WindowTwin twin;
    twin.RealBoxEvery = 20;
    std::int64_t slowest = 0;
    for (long step = 0, pressed = 0; pressed < keys; ++step) {
        const std::string next =
            twin.Engine.Script.Host.Text.size() > kLongestScriptedDisplay ? std::string("Temizle") : steps.Next();
        pressed += FindKey(next) != nullptr;
        const QString problem = twin.Step(next);
        if (!problem.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1 (HM_SOAK_SEED), step %2: %3").arg(seed).arg(step).arg(problem)));
        slowest = std::max(slowest, twin.LastStepNanoseconds);
    }
    qInfo("%ld keys, %lld boxes; slowest key %.1f ms", keys, static_cast<long long>(twin.Boxes.Shown.size()),
          static_cast<double>(slowest) / 1e6);
}

QTEST_MAIN(WindowSoakTest)
#include "WindowSoakTest.moc"
