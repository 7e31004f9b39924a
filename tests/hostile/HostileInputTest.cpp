// Hostile display text through the real window (offscreen): 1 MB of digits,
// of commas, of Turkish letters and emoji, of "%s%n" and of binary noise is
// pasted (the display keeps what fits of it: the digits reach the display
// limit, the multi-byte texts pass it in bytes), then each key is pressed
// on it. Each key must answer as a
// window-less engine fed the same text does (display, registers, the box and
// its cut text), keep the key rules, and not hang: a watchdog ends the run
// if one key takes 30 s. The time of each key is reported, slowest first.

#include <QApplication>
#include <QLocale>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "CalculatorHost.h"
#include "WindowTwin.h"

namespace {

// 1 MB unless HM_HOSTILE_BYTES says otherwise (the sanitizer build runs a
// smaller text, since it spends most of its time in Qt's text layout).
qsizetype HostileBytes()
{
    bool ok = false;
    const qsizetype bytes = qEnvironmentVariableIntValue("HM_HOSTILE_BYTES", &ok);
    return ok && bytes > 0 ? bytes : qsizetype(1) << 20;
}

QString Repeated(const QString& unit, qsizetype utf8Bytes)
{
    QString text;
    const qsizetype unitBytes = unit.toUtf8().size();
    text.reserve(utf8Bytes / unitBytes * unit.size() + unit.size());
    while (text.size() / unit.size() * unitBytes < utf8Bytes)
        text += unit;
    return text;
}

// Bytes 1..255 read as UTF-8, as a pasted binary file arrives: the invalid
// sequences become U+FFFD. Line breaks become spaces, since a paste ends at
// the first one (KeyboardTest).
QString Noise(qsizetype bytes)
{
    std::mt19937 rng(7);
    QByteArray raw(bytes, '\0');
    for (char& c : raw) {
        c = static_cast<char>(1 + rng() % 255);
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return QString::fromUtf8(raw);
}

const std::map<QString, QString>& HostileTexts()
{
    static const std::map<QString, QString> texts = {
        {"digits", Repeated(QStringLiteral("1234567890"), HostileBytes())},
        {"commas", QString(HostileBytes(), u',')},
        {"turkish and emoji", Repeated(QStringLiteral("ğüşıöçĞÜŞİÖÇ😀🎉"), HostileBytes())},
        {"format directives", Repeated(QStringLiteral("%s%n"), HostileBytes())},
        {"binary noise", Noise(HostileBytes())},
    };
    return texts;
}

// Aborts the whole run when one key has been running for 30 s: a hang
// would otherwise only end at ctest's timeout, without saying where.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              while (!done_) {
                  if (armed_ && std::chrono::steady_clock::now() - since_ > std::chrono::seconds(30)) {
                      std::fprintf(stderr, "hang: %s did not answer within 30 s\n", what_.c_str());
                      std::abort();
                  }
                  wake_.wait_for(lock, std::chrono::milliseconds(200));
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void Arm(const std::string& what)
    {
        std::lock_guard lock(mutex_);
        what_ = what;
        since_ = std::chrono::steady_clock::now();
        armed_ = true;
    }
    void Disarm()
    {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool armed_ = false;
    std::string what_;
    std::chrono::steady_clock::time_point since_;
    std::thread thread_;
};

struct Timing {
    double Milliseconds;
    QString Text;
    QString Key;
};

// Font fallback for noise warns once per font that lacks a script's tables;
// those lines say nothing about the calculator.
QtMessageHandler gPreviousHandler = nullptr;

void DropFontWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("OpenType support missing")))
        gPreviousHandler(type, context, message);
}

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyKeyAnswersOnAHugeDisplay_data();
    void everyKeyAnswersOnAHugeDisplay();

private:
    Watchdog watchdog_;
    std::vector<Timing> timings_;
    // One window for all rows, as a user has one: in a new window for each
    // row, keys on the noise take about 1.6 times as long.
    std::unique_ptr<WindowTwin> twin_;
};

void HostileInputTest::initTestCase()
{
    gPreviousHandler = qInstallMessageHandler(DropFontWarnings);
    // The window's DecimalMark as the twin engine's: ','.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    twin_ = std::make_unique<WindowTwin>();
}

void HostileInputTest::cleanupTestCase()
{
    twin_.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    std::sort(timings_.begin(), timings_.end(),
              [](const Timing& a, const Timing& b) { return a.Milliseconds > b.Milliseconds; });
    for (std::size_t i = 0; i < timings_.size() && i < 10; ++i)
        qInfo("%8.1f ms  %s on %lld bytes of %s", timings_[i].Milliseconds, qPrintable(timings_[i].Key),
              static_cast<long long>(HostileBytes()), qPrintable(timings_[i].Text));
}

void HostileInputTest::everyKeyAnswersOnAHugeDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    for (const auto& [name, text] : HostileTexts())
        for (const KeyRule& key : AllKeys())
            QTest::addRow("%s, %s", qPrintable(name), key.Caption) << name << QString::fromUtf8(key.Caption);
}

void HostileInputTest::everyKeyAnswersOnAHugeDisplay()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    const QString& hostile = HostileTexts().at(text);
    WindowTwin& twin = *twin_;
    twin.ResetRegisters();
    twin.Paste(hostile);
    // The display keeps the text's first kDisplayLimit characters.
    QVERIFY(twin.Window.Edit1->text() == hostile.left(static_cast<qsizetype>(kDisplayLimit)));

    watchdog_.Arm(QStringLiteral("%1 on %2 bytes of %3").arg(key).arg(HostileBytes()).arg(text).toStdString());
    const QString problem = twin.Step(key.toStdString());
    watchdog_.Disarm();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    timings_.push_back({static_cast<double>(twin.LastStepNanoseconds) / 1e6, text, key});
}

QTEST_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
