// The error box, the information box, the application title, the cut of
// long box texts and what screen readers find in a box.

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "BoxRecorder.h"

// Builds error and information boxes and checks them from several sides: plain properties, the
// accessible interface, measured geometry, drawn pixels and a modal run. Slots ending in _data
// fill a table, and the slot of the same name without that ending runs once per row, fetching the
// columns by name. Text rules are tested directly through BoxPresentationText() and BoxLines() and
// again through the label of a real box. Boxes and windows are locals, so they are gone by the
// time cleanup() looks for leftovers.
class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void applicationTitle_data();
    void applicationTitle();
    void captionComesFromTheProgramFile();
    void errorBox();
    void informationBox();
    void boxesReachAccessibility_data();
    void boxesReachAccessibility();
    void presentationCut_data();
    void presentationCut();
    void informationBoxWrapsAtHalfTheScreen();
    void enterAndEscapeCloseTheBox_data();
    void enterAndEscapeCloseTheBox();
    void wholeTitleAndNoMinimizeOrMaximize_data();
    void wholeTitleAndNoMinimizeOrMaximize();
    void boxLines_data();
    void boxLines();
    void longNumberIsShortenedVisibly_data();
    void longNumberIsShortenedVisibly();
};

void MessageBoxesTest::cleanup()
{
    // Qt Test calls this after each test function and each data row, so a leaked box fails the
    // very row that left it behind.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void MessageBoxesTest::applicationTitle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    // The name ends at its first dot, not its last, and letters after the first are lower-cased:
    // "HeSaP.Test.bin" gives "HeSaP", then "Hesap". The first letter keeps its case, as the
    // "hESAP.exe" row shows.
    QTest::newRow("mixed case, two dots") << "HeSaP.Test.bin"
                                          << "Hesap";
    QTest::newRow("the program") << "hesap-makinesi"
                                 << "hesap-makinesi";
    QTest::newRow("upper case, no dot") << "CALC"
                                        << "Calc";
    QTest::newRow("first letter stays lower") << "hESAP.exe"
                                              << "hesap";
    QTest::newRow("non-ASCII") << QString::fromUtf8("\xC3\x87\xC3\x96Z\xC3\x9C.bin")
                               << QString::fromUtf8("\xC3\x87\xC3\xB6z\xC3\xBC");
    QTest::newRow("leading dot") << ".bin"
                                 << "";
}

void MessageBoxesTest::applicationTitle()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(file), title);
}

void MessageBoxesTest::captionComesFromTheProgramFile()
{
    // ctest also runs this program as a copy named "HeSaP.Test.bin".
    const QString file = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // A literal is needed here: the other tests expect whatever ApplicationTitle() returns, so a
    // wrong title would pass there. Renaming the test executable means changing this name too.
    const QString expected = file == QLatin1String("HeSaP.Test.bin") ? "Hesap" : "ui_boxes_test";
    QCOMPARE(ApplicationTitle(), expected);
    QCOMPARE(MakeErrorBox("x", nullptr)->windowTitle(), expected);
    QCOMPARE(MakeInformationBox("x")->windowTitle(), expected);
}

void MessageBoxesTest::errorBox()
{
    // Declared before the box so that it is destroyed after it. In the other order the window
    // would delete its child box first and the smart pointer would delete it again.
    QWidget window;
    const auto box = MakeErrorBox("'12,5,3' is not a valid floating point value", &window);
    const ShownBox shown = DescribeBox(*box);
    QCOMPARE(shown.Title, ApplicationTitle());
    QCOMPARE(shown.Icon, QMessageBox::Critical);
    QCOMPARE(shown.Text, QStringLiteral("'12,5,3' is not a valid floating point value."));
    QCOMPARE(shown.Parent, &window);
    QVERIFY(HasOneOkButton(shown));
}

void MessageBoxesTest::informationBox()
{
    // The f is written as \x66 because a hex escape takes in all hex digits that follow, so a
    // plain f after \xB1 would become part of that escape.
    const auto box = MakeInformationBox("S\xC4\xB1\x66\xC4\xB1ra B\xC3\xB6l\xC3\xBCnemez!!!");
    const ShownBox shown = DescribeBox(*box);
    QCOMPARE(shown.Title, ApplicationTitle());
    QCOMPARE(shown.Icon, QMessageBox::NoIcon);
    QCOMPARE(shown.Text.toUtf8(), QByteArray("S\xC4\xB1\x66\xC4\xB1ra B\xC3\xB6l\xC3\xBCnemez!!!"));
    QCOMPARE(shown.Parent, nullptr);
    QVERIFY(HasOneOkButton(shown));
}

void MessageBoxesTest::boxesReachAccessibility_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    // This column holds the expected text. The error box is made from the message without its full
    // stop, which the box has to add; the information box must pass its text on unchanged.
    QTest::newRow("error box") << true << "Floating point overflow.";
    QTest::newRow("information box") << false
                                     << QString::fromUtf8("S\xC4\xB1\x66\xC4\xB1ra B\xC3\xB6l\xC3\xBCnemez!!!");
}

void MessageBoxesTest::boxesReachAccessibility()
{
    QFETCH(bool, error);
    QFETCH(QString, text);
    const auto box = error ? MakeErrorBox("Floating point overflow", nullptr) : MakeInformationBox(text.toStdString());
    // The interface belongs to Qt and must not be deleted here. The box need not be shown for it.
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(box.get());
    QVERIFY(shown);
    QCOMPARE(shown->role(), QAccessible::AlertMessage);
    QCOMPARE(shown->text(QAccessible::Name), ApplicationTitle());
    QCOMPARE(shown->text(QAccessible::Value), text);
}

void MessageBoxesTest::presentationCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QString digits;
    // The digit at index i is i % 10, so a slice taken from the wrong place shows up. Of 1001
    // digits the last 100 start at index 901, with a 1.
    for (int i = 0; i < 1001; ++i)
        digits += QChar(u'0' + i % 10);
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("1000 whole") << digits.left(1000) << digits.left(1000);
    QTest::newRow("1001 cut") << digits << digits.left(500) + QChar(0x2026) + digits.right(100);
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    // 499 + 2 + 600 + 2 + 99 makes 1202 units. A head of 500 would end in the first half of one
    // pair, and a tail of 100, from index 1102, would begin with the second half of the other.
    // Both pairs are dropped whole, leaving 499 and 99 units.
    const QString straddling = QString(499, u'a') + pair + QString(600, u'b') + pair + QString(99, u'c');
    QTest::newRow("surrogate pairs kept whole") << straddling << QString(499, u'a') + QChar(0x2026) + QString(99, u'c');
}

void MessageBoxesTest::presentationCut()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(BoxPresentationText(text), shown);
    QCOMPARE(MakeInformationBox(text.toStdString())->text(), shown);
}

void MessageBoxesTest::informationBoxWrapsAtHalfTheScreen()
{
    QString message;
    // 120 times 7 is 840 characters, long enough to need wrapping but under the 1000 at which the
    // text would be cut.
    for (int i = 0; i < 120; ++i)
        message += QStringLiteral("kelime ");
    const auto box = MakeInformationBox(message.toStdString());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const QRect screen = box->screen()->availableGeometry();
    // Qt's own object name for the text label inside a QMessageBox.
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QVERIFY(label->wordWrap());
    QVERIFY2(label->width() <= screen.width() / 2,
             qPrintable(QStringLiteral("label %1 wide on a %2 screen").arg(label->width()).arg(screen.width())));
    // Centred on the screen, give or take Qt's allowance for a frame.
    const QPoint offset = box->frameGeometry().center() - screen.center();
    QVERIFY2(offset.manhattanLength() <= 60, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void MessageBoxesTest::enterAndEscapeCloseTheBox_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void MessageBoxesTest::enterAndEscapeCloseTheBox()
{
    QFETCH(int, key);
    const auto box = MakeErrorBox("Floating point overflow", nullptr);
    bool wasModal = false;
    // Queued before ExecBox() because that call returns only once the box is closed; the timer
    // fires inside its event loop. The result is kept in wasModal and checked afterwards, since a
    // failing QVERIFY in the lambda would merely return from it and leave the box open.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        wasModal = modal == box.get() && modal->isModal();
        QTest::keyClick(modal, Qt::Key(key));
    });
    ExecBox(*box);
    QVERIFY(wasModal);
    // Escape has to count as a click on the only button, not just as a dismissal.
    QCOMPARE(box->clickedButton(), box->buttons().front());
    QVERIFY(!box->isVisible());
}

void MessageBoxesTest::wholeTitleAndNoMinimizeOrMaximize_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("title");
    QTest::newRow("information box") << false << "hesap-makinesi";
    QTest::newRow("error box") << true << "hesap-makinesi";
    QTest::newRow("a long title") << false << QString(60, u'W');
    QTest::newRow("a title wider than the screen") << true << QString(400, u'W');
}

// The title bar's text is drawn in a bold title font beside the window's icon
// and its buttons, each about two lines of that font square: a box at least
// that text and eight lines of that font wider shows the whole title in any
// usual title bar. Never wider than the screen.
void MessageBoxesTest::wholeTitleAndNoMinimizeOrMaximize()
{
    QFETCH(bool, error);
    QFETCH(QString, title);
    QWidget window;
    const auto box =
        error ? MakeErrorBox("Floating point overflow", &window) : MakeInformationBox("S\xC4\xB1\x66\xC4\xB1ra");
    // The title changes after the box is built, so its width has to follow the title it has when
    // shown.
    box->setWindowTitle(title);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const QRect screen = box->screen()->availableGeometry();
    const int need = std::min(metrics.horizontalAdvance(title) + 8 * metrics.height(), screen.width());
    QVERIFY2(box->width() >= need, qPrintable(QStringLiteral("%1 wide, title needs %2").arg(box->width()).arg(need)));
    QVERIFY(box->width() <= screen.width());
    const Qt::WindowFlags flags = box->windowFlags();
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // This hint turns off the default title bar buttons, so the close button must then be asked
    // for by its own flag.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    if (!error) {
        const QPoint offset = box->frameGeometry().center() - screen.center();
        QVERIFY2(offset.manhattanLength() <= 60, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }
}

void MessageBoxesTest::boxLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QStringList>("lines");
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("fits") << "12 34" << 10 << true << QStringList{"12 34"};
    QTest::newRow("broken at the blank") << "123456 7890" << 8 << true << QStringList{"123456", "7890"};
    // Room for ten digits holds four on each side of the ellipsis; five on each side would already
    // fill it without the ellipsis. The blank where the line breaks is dropped.
    QTest::newRow("a long number, shortened in its middle")
        << "12345678901234567890 is" << 10 << true << QStringList{"1234" + ellipsis + "7890", "is"};
    QTest::newRow("line breaks kept, unwrapped") << "12\n34" << 10 << false << QStringList{"12", "34"};
    QTest::newRow("unwrapped and too long")
        << "1234567890123" << 10 << false << QStringList{"1234" + ellipsis + "0123"};
}

// In a fixed-pitch font, so that room for n digits is n advances. The
// ellipsis is narrower than two digits there.
void MessageBoxesTest::boxLines()
{
    QFETCH(QString, text);
    QFETCH(int, digits);
    QFETCH(bool, wrap);
    QFETCH(QStringList, lines);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontMetrics metrics(font);
    const int width = digits * metrics.horizontalAdvance(u'0');
    bool shortened = false;
    const QStringList shown = BoxLines(text, font, width, wrap, &shortened);
    for (const QString& line : shown)
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    // No input contains an ellipsis, so one in the expected lines means that BoxLines() must
    // report shortening.
    QCOMPARE(shortened, lines.join(QString()).contains(QChar(0x2026)));
    // Where the ellipsis is wider than a digit, the exact split may differ, and only the width and
    // the flag are checked.
    if (metrics.horizontalAdvance(QChar(0x2026)) <= metrics.horizontalAdvance(u'0'))
        QCOMPARE(shown, lines);
}

void MessageBoxesTest::longNumberIsShortenedVisibly_data()
{
    QTest::addColumn<int>("digits");
    QTest::newRow("900 digits, shown whole by the cut of long texts") << 900;
    QTest::newRow("5000 digits, cut to 600 characters first") << 5000;
}

// An error box whose number is wider than the box: the text screen readers
// read and Ctrl+C copies stays whole, the line drawn is shortened with "…",
// and no glyph touches the label's right edge, where the box would cut it.
void MessageBoxesTest::longNumberIsShortenedVisibly()
{
    QFETCH(int, digits);
    std::string number = "'";
    for (int i = 0; i < digits; ++i)
        number += static_cast<char>('0' + i % 10);
    // The number has no blank to break at, so it must be shortened. With 900 digits the full text
    // is 940 characters and stays whole; with 5000 it is 5040 and is cut, but the last 100 still
    // hold the end of the sentence.
    const std::string message = number + "A' is not a valid floating point value";
    const auto box = MakeErrorBox(message, nullptr);
    QCOMPARE(box->text(), BoxPresentationText(QString::fromStdString(message + ".")));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->text(), box->text());

    const QRect area = label->contentsRect();
    bool shortened = false;
    const QStringList lines = BoxLines(label->text(), label->font(), area.width(), label->wordWrap(), &shortened);
    QVERIFY(shortened);
    // At 5000 digits the text already carries one ellipsis from the cut, so the drawn lines need
    // at least one more.
    QVERIFY(lines.join(QString()).count(QChar(0x2026)) > box->text().count(QChar(0x2026)));
    QVERIFY(lines.last().endsWith(QStringLiteral("is not a valid floating point value.")));

    const QImage shown = box->grab(label->geometry()).toImage();
    // The top right corner serves as the background colour; the last two pixel columns must match
    // it from top to bottom.
    const QRgb background = shown.pixel(shown.width() - 1, 0);
    for (int x = shown.width() - 2; x < shown.width(); ++x) {
        for (int y = 0; y < shown.height(); ++y)
            QVERIFY2(shown.pixel(x, y) == background, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    }
}

QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
