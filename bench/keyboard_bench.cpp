// A typed "+" against a clicked "+", through the calculator's window on the
// offscreen platform: each press from the display "12", including the events
// it posts (the repaints) until the event loop is idle again.
//
//   keyboard_bench [--benchmark_repetitions=9 ...]
//
// "side by side" times both in each iteration, in an order that alternates,
// and reports typed_us, clicked_us and typed_per_clicked from the same run.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "Unit1.h"

namespace {

constexpr int kPlus = 13;
constexpr int kOne = 9; // the key "1", focused for a "+" typed on a key

std::unique_ptr<TForm1> form;

enum class Press { TypedInDisplay, TypedOnKey, Clicked };

void PressPlus(Press how)
{
    form->Edit1->setText(QStringLiteral("12"));
    switch (how) {
    case Press::TypedInDisplay:
        QTest::keyClick(form->Edit1, '+');
        break;
    case Press::TypedOnKey:
        QTest::keyClick(form->Button(kOne), '+');
        break;
    case Press::Clicked:
        QTest::mouseClick(form->Button(kPlus), Qt::LeftButton);
        break;
    }
    QCoreApplication::processEvents();
}

void Check()
{
    if (!form->Edit1->text().isEmpty() || form->State.PendingOp != '+')
        std::abort();
}

template <Press How>
void BM_Plus(benchmark::State& state)
{
    for (auto _ : state)
        PressPlus(How);
    Check();
}

void BM_SideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration typed{}, clicked{};
    bool typedFirst = true;
    auto time = [](Press how) {
        const auto start = Clock::now();
        PressPlus(how);
        return Clock::now() - start;
    };
    for (auto _ : state) {
        if (typedFirst) {
            typed += time(Press::TypedInDisplay);
            clicked += time(Press::Clicked);
        } else {
            clicked += time(Press::Clicked);
            typed += time(Press::TypedInDisplay);
        }
        typedFirst = !typedFirst;
    }
    Check();
    const double n = static_cast<double>(state.iterations());
    const double typedUs = std::chrono::duration<double, std::micro>(typed).count() / n;
    const double clickedUs = std::chrono::duration<double, std::micro>(clicked).count() / n;
    state.counters["typed_us"] = typedUs;
    state.counters["clicked_us"] = clickedUs;
    state.counters["typed_per_clicked"] = typedUs / clickedUs;
}

BENCHMARK(BM_Plus<Press::TypedInDisplay>)->Name("plus/typed in the display");
BENCHMARK(BM_Plus<Press::TypedOnKey>)->Name("plus/typed on a key");
BENCHMARK(BM_Plus<Press::Clicked>)->Name("plus/clicked");
BENCHMARK(BM_SideBySide)->Name("plus/side by side");

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return 2;
    form->activateWindow();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form.reset();
    return 0;
}
