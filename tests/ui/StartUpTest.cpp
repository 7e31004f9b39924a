// Start-up: the platform chosen for the window, or why none can be opened.
// The X11 and Wayland cases are Linux's: on Windows the start-up asks no
// display (DisplayProbeWindows.cpp).

#include <QDir>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>
#include <vector>

#include "StartUp.h"

namespace {

// Checks which platform the start-up picks from the command line and environment, and the exact
// problem text when none can open. Each table row goes through Choose, which rebuilds the
// environment from nothing, makes an argv and calls ChoosePlatform; the last test runs
// StartPlatform and PlatformStarted around two messages. The shared state is the process
// environment, saved before the first test and put back after the last, and a listening socket
// that stands in for a compositor. A variable the start-up reads must be listed here, or the
// session's own value leaks into the rows; saved_ follows this order.
const char* const kVariables[] = {"DISPLAY",         "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                  "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "QT_QPA_PLATFORM_PLUGIN_PATH"};

// No X server listens here.
constexpr char kDeadX[] = ":4093";

const QString kNoDisplay = "no display to open the window on (set DISPLAY or WAYLAND_DISPLAY, or pass -platform)";

// Global because a Qt message handler is a plain function and can carry no object of its own.
QStringList messages;

void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    messages << text;
}

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void choosePlatform_data();
    void choosePlatform();
    void problemsInTurkish_data();
    void problemsInTurkish();
    void messagesWaitForTheStart();

private:
    // Sets the start-up variables to "NAME=value" settings, $RUNTIME standing
    // for a folder with a listening socket hm-live in it; unsets the rest.
    void SetEnvironment(const QStringList& settings);
    // ChoosePlatform with these arguments after the program's name, in the
    // environment of SetEnvironment, telling its problem in language.
    PlatformChoice Choose(const QStringList& arguments, const QStringList& environment, const QLocale& language);

    // The values from before the tests, index for index with kVariables; a null entry means the
    // variable was not set.
    QList<QByteArray> saved_;
    // Holds the socket file hm-live, and is removed with the test object, after cleanupTestCase
    // has closed the socket.
    QTemporaryDir runtime_;
    // The listening socket's descriptor; -1 while there is none, so that cleanup closes nothing it
    // did not open.
    int live_ = -1;
};

void StartUpTest::initTestCase()
{
    for (const char* name : kVariables)
        saved_ << qgetenv(name);
    QVERIFY(runtime_.isValid());
#ifndef Q_OS_WIN
    // A socket that accepts connections, as a Wayland compositor's does.
    const QByteArray path = QFile::encodeName(runtime_.filePath("hm-live"));
    // Zeroed so that the path ends in a null byte: the memcpy below copies only its characters.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, to leave room for that null byte: a sun_path of 108 bytes takes a path of at
    // most 107. A longer one ends the test here, before the copy could overrun the array.
    QVERIFY(path.size() < qsizetype(sizeof address.sun_path));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    live_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(live_ >= 0);
    QCOMPARE(::bind(live_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Nothing here ever calls accept: a client's connect succeeds once it is queued, and up to
    // about 8 may wait. With bind alone, a connect would be refused.
    QCOMPARE(::listen(live_, 8), 0);
#endif
}

void StartUpTest::cleanupTestCase()
{
#ifndef Q_OS_WIN
    if (live_ >= 0)
        ::close(live_);
#endif
    for (int i = 0; i < saved_.size(); ++i) {
        // Null and empty differ: a variable that was set to nothing is put back as empty, while
        // one that did not exist is removed again.
        if (saved_[i].isNull())
            qunsetenv(kVariables[i]);
        else
            qputenv(kVariables[i], saved_[i]);
    }
}

void StartUpTest::SetEnvironment(const QStringList& settings)
{
    // Clearing the whole list first keeps a row independent of the row before it and of the
    // desktop session the tests run in.
    for (const char* name : kVariables)
        qunsetenv(name);
    for (QString setting : settings) {
        setting.replace("$RUNTIME", runtime_.path());
        // Splits at the first '=', so a value may hold more of them:
        // "QT_QPA_PLATFORM=hmnone;;xcb:x=1" gives the value "hmnone;;xcb:x=1". Each setting must
        // contain one.
        const qsizetype equals = setting.indexOf('=');
        qputenv(setting.left(equals).toUtf8(), setting.mid(equals + 1).toUtf8());
    }
}

PlatformChoice StartUpTest::Choose(const QStringList& arguments, const QStringList& environment,
                                   const QLocale& language)
{
    SetEnvironment(environment);
    // Owns the characters argv points to, so it has to outlive the call and be filled before the
    // pointers are taken.
    std::vector<QByteArray> bytes{"hesap-makinesi"};
    for (const QString& argument : arguments)
        bytes.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    // Ends the array with a null as main's argv does, but is not counted: "-platform hmnone" makes
    // an argc of 3 and four pointers.
    argv.push_back(nullptr);
    return ChoosePlatform(int(bytes.size()), argv.data(), language);
}

// An empty problem means the start may go on. An empty name beside it means the choice names no
// platform itself, as when the user has already named one; only the fallback to Wayland fills it
// in. Column names and types must match the QFETCH lines in choosePlatform.
void StartUpTest::choosePlatform_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    const QString deadX = QString("DISPLAY=") + kDeadX;
    const QString xProblem = QString("cannot open the X display '") + kDeadX + "'";
    const QString live = "WAYLAND_DISPLAY=hm-live";
    const QString runtime = "XDG_RUNTIME_DIR=$RUNTIME";
    const QString brokenPath = "QT_QPA_PLATFORM_PLUGIN_PATH=" HM_BROKEN_PLATFORM_DIR;

#ifdef Q_OS_WIN
    // Nothing named: Qt's own choice, the windows plugin.
    QTest::newRow("nothing named") << QStringList{} << QStringList{} << ""
                                   << "";
    QTest::newRow("empty variables") << QStringList{} << QStringList{"QT_QPA_PLATFORM="} << ""
                                     << "";
#else
    // Nothing named: X11 first, then Wayland, both asked.
    QTest::newRow("no display") << QStringList{} << QStringList{} << "" << kNoDisplay;
    // Variables set to nothing count as not set, hence the same problem as in the row above.
    QTest::newRow("empty variables") << QStringList{} << QStringList{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}
                                     << "" << kNoDisplay;
    QTest::newRow("dead X display") << QStringList{} << QStringList{deadX} << "" << xProblem;
    // The display quoted in the problem shows which one was tried: ':4094' from the argument, not
    // ':0'.
    QTest::newRow("-display wins over DISPLAY") << QStringList{"-display", ":4094"} << QStringList{"DISPLAY=:0"} << ""
                                                << "cannot open the X display ':4094'";
    QTest::newRow("Wayland socket") << QStringList{} << QStringList{live, runtime} << "wayland"
                                    << "";
    // A full path needs no XDG_RUNTIME_DIR; the bare name hm-live does, as a later row shows.
    QTest::newRow("Wayland socket as a path")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=$RUNTIME/hm-live"} << "wayland"
        << "";
    // Once Wayland opens, the failure of X is not reported.
    QTest::newRow("dead X display beside Wayland") << QStringList{} << QStringList{deadX, live, runtime} << "wayland"
                                                   << "";
    QTest::newRow("missing Wayland socket") << QStringList{} << QStringList{"WAYLAND_DISPLAY=hm-missing", runtime} << ""
                                            << "cannot open the Wayland display 'hm-missing'";
    QTest::newRow("Wayland without XDG_RUNTIME_DIR")
        << QStringList{} << QStringList{live} << ""
        << "cannot open the Wayland display 'hm-live': XDG_RUNTIME_DIR is not set";
    // When both fail, both problems are told, X first, joined by "; ".
    QTest::newRow("neither opens") << QStringList{} << QStringList{deadX, "WAYLAND_DISPLAY=hm-missing", runtime} << ""
                                   << xProblem + "; cannot open the Wayland display 'hm-missing'";
#endif

    // Named by the user: taken as it is when it can start.
    QTest::newRow("offscreen") << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"} << ""
                               << "";
    // The plugin's name is matched whatever its case, and what follows the ':' is not part of it.
    QTest::newRow("offscreen with arguments")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=OffScreen:configfile=/none"} << ""
        << "";
    QTest::newRow("unknown plugin") << QStringList{} << QStringList{"QT_QPA_PLATFORM=hmnone"} << ""
                                    << "no platform plugin named 'hmnone'";
#ifndef Q_OS_WIN
    QTest::newRow("list, a later entry starts")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=hmnone;xcb;offscreen", deadX} << ""
        << "";
    // Of three entries only two give a problem: the empty one between the semicolons is passed
    // over, and xcb:x=1 is tried as xcb.
    QTest::newRow("list, no entry starts")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=hmnone;;xcb:x=1", deadX} << ""
        << "no platform plugin named 'hmnone'; " + xProblem;
#endif
    // No entry holds a name, so the problem quotes the whole value.
    QTest::newRow("list of nothing") << QStringList{} << QStringList{"QT_QPA_PLATFORM=;:"} << ""
                                     << "no platform plugin named ';:'";
    QTest::newRow("-platform wins over QT_QPA_PLATFORM")
        << QStringList{"-platform", "hmnone"} << QStringList{"QT_QPA_PLATFORM=offscreen"} << ""
        << "no platform plugin named 'hmnone'";
    // Two dashes work like one, and the last of several wins, here also over the variable.
    QTest::newRow("--platform, the last one")
        << QStringList{"--platform", "hmnone", "--platform", "offscreen"} << QStringList{"QT_QPA_PLATFORM=hmnone"} << ""
        << "";
#ifndef Q_OS_WIN
    // With no value after it the option is ignored, and the search goes on as if nothing were
    // named. An empty value, in the next row, is taken as a name.
    QTest::newRow("-platform without a name") << QStringList{"-platform"} << QStringList{} << "" << kNoDisplay;
#endif
    QTest::newRow("-platform with an empty name") << QStringList{"-platform", ""} << QStringList{} << ""
                                                  << "no platform plugin named ''";
#ifdef Q_OS_WIN
    QTest::newRow("list, a later entry starts")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=hmnone;offscreen"} << ""
        << "";
    QTest::newRow("list, no entry starts") << QStringList{} << QStringList{"QT_QPA_PLATFORM=hmnone;;hmother:x=1"} << ""
                                           << "no platform plugin named 'hmnone'; no platform plugin named 'hmother'";
#else
    QTest::newRow("xcb, dead display") << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb", deadX} << "" << xProblem;
    QTest::newRow("xcb without DISPLAY") << QStringList{"-platform", "xcb"} << QStringList{} << ""
                                         << "cannot open an X display: DISPLAY is not set";
    // WAYLAND_DISPLAY is unset, so wayland-0 is looked for; the folder holds only hm-live, so it
    // cannot open.
    QTest::newRow("wayland, wayland-0 by default") << QStringList{"-platform", "wayland"} << QStringList{runtime} << ""
                                                   << "cannot open the Wayland display 'wayland-0'";
    QTest::newRow("wayland-egl, missing socket")
        << QStringList{"-platform", "wayland-egl"} << QStringList{"WAYLAND_DISPLAY=hm-missing", runtime} << ""
        << "cannot open the Wayland display 'hm-missing'";
#endif
    QTest::newRow("plugin in QT_QPA_PLATFORM_PLUGIN_PATH")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=hmbroken", brokenPath} << ""
        << "";
    QTest::newRow("plugin in -platformpluginpath")
        << QStringList{"-platformpluginpath", HM_BROKEN_PLATFORM_DIR, "-platform", "hmbroken"} << QStringList{} << ""
        << "";
    // The same plugin name without either path is unknown, so the two rows above pass because of
    // the path they give.
    QTest::newRow("plugin outside the paths") << QStringList{"-platform", "hmbroken"} << QStringList{} << ""
                                              << "no platform plugin named 'hmbroken'";
}

// Whether a case tries Wayland (named, or offered by WAYLAND_DISPLAY) where
// Qt's Wayland plugin is not installed, as in the cross builds' sysroots.
static bool NeedsMissingWaylandPlugin(const QStringList& arguments, const QStringList& environment)
{
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so";
    // Searches arguments and settings as one text, so "-platform wayland" and
    // "WAYLAND_DISPLAY=..." both match, even when the variable is set to nothing.
    const bool wayland = (arguments + environment).join(' ').contains("wayland", Qt::CaseInsensitive);
    return wayland && !QFile::exists(plugin);
}

void StartUpTest::choosePlatform()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, name);
    QFETCH(QString, problem);
    if (NeedsMissingWaylandPlugin(arguments, environment))
        QSKIP("Qt's Wayland plugin is not installed");
    const PlatformChoice choice = Choose(arguments, environment, QLocale::c());
    // Compared before the name, so that a failing row prints the reason the start-up gave.
    QCOMPARE(choice.problem, problem);
    QCOMPARE(choice.name, name);
}

// The same problems in Turkish, from the catalogue --help's text comes from;
// every language without a catalogue of its own has the English above.
void StartUpTest::problemsInTurkish_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QString>("problem");
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QTest::newRow("unknown plugin") << QStringList{"-platform", "hmnone"} << QStringList{} << turkish
                                    << "'hmnone' adında bir platform eklentisi yok";
    // German stands for the languages without a catalogue: the text must be the English one, not
    // Turkish or empty.
    QTest::newRow("unknown plugin, German")
        << QStringList{"-platform", "hmnone"} << QStringList{} << QLocale(QLocale::German, QLocale::Germany)
        << "no platform plugin named 'hmnone'";
#ifndef Q_OS_WIN
    const QString deadX = QString("DISPLAY=") + kDeadX;
    const QString runtime = "XDG_RUNTIME_DIR=$RUNTIME";
    QTest::newRow("no display") << QStringList{} << QStringList{} << turkish
                                << "pencerenin açılacağı bir ekran yok (DISPLAY ya da WAYLAND_DISPLAY değişkenini "
                                   "ayarlayın ya da -platform verin)";
    // The Turkish sentence puts the display's name first, so the whole text is written out rather
    // than built from the English parts.
    QTest::newRow("neither opens") << QStringList{} << QStringList{deadX, "WAYLAND_DISPLAY=hm-missing", runtime}
                                   << turkish
                                   << QString("'") + kDeadX +
                                          "' X ekranı açılamıyor; 'hm-missing' Wayland ekranı açılamıyor";
    QTest::newRow("xcb without DISPLAY") << QStringList{"-platform", "xcb"} << QStringList{} << turkish
                                         << "bir X ekranı açılamıyor: DISPLAY ayarlı değil";
    QTest::newRow("Wayland without XDG_RUNTIME_DIR")
        << QStringList{"-platform", "wayland"} << QStringList{"WAYLAND_DISPLAY=hm-live"} << turkish
        << "'hm-live' Wayland ekranı açılamıyor: XDG_RUNTIME_DIR ayarlı değil";
#endif
}

void StartUpTest::problemsInTurkish()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QLocale, language);
    QFETCH(QString, problem);
    if (NeedsMissingWaylandPlugin(arguments, environment))
        QSKIP("Qt's Wayland plugin is not installed");
    QCOMPARE(Choose(arguments, environment, language).problem, problem);
}

// Qt's messages from the platform's start come out once it has started; the
// platform named by the user stays in the environment.
void StartUpTest::messagesWaitForTheStart()
{
    // Offscreen needs no display, so the start can succeed on a machine without one.
    SetEnvironment({"QT_QPA_PLATFORM=offscreen"});
    char program[] = "hesap-makinesi";
    char* argv[] = {program, nullptr};
    messages.clear();
    // Installed before the start, so this is the handler that must get the held message later.
    const QtMessageHandler test = qInstallMessageHandler(RecordMessage);
    const bool started = StartPlatform(1, argv);
    qWarning("held");
    // A copy taken before PlatformStarted; "held" must not have reached the recorder yet.
    const QStringList during = messages;
    PlatformStarted();
    qWarning("direct");
    // Put back before the checks, because a failing check returns at once and would leave the
    // recorder installed.
    qInstallMessageHandler(test);
    QVERIFY(started);
    QCOMPARE(during, QStringList{});
    // The held message comes out first, and later ones pass straight through, so the order of the
    // two is kept.
    QCOMPARE(messages, (QStringList{"held", "direct"}));
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), "offscreen");
}

// Makes only a QCoreApplication, so the test program loads no platform plugin itself and can
// change these variables freely.
QTEST_GUILESS_MAIN(StartUpTest)
#include "StartUpTest.moc"
