// Whether and what a key announces, and a key run inside a box's nested
// event loop, which must leave the outer key's decision alone.

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

#include "Accessibility.h"
#include "KeyAnnouncement.h"
#include "MessageBoxes.h"
#include "Unit1.h"

class KeyAnnouncementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void decision_data();
    void decision();
    void keyInsideABoxsEventLoop();
};

void KeyAnnouncementTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void KeyAnnouncementTest::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void KeyAnnouncementTest::decision_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<QString>("text");
    QString digits;
    for (int i = 0; i < 1001; ++i)
        digits += QChar(u'0' + i % 10);
    QTest::newRow("a result") << 3 << 3 << "15" << true << "15";
    QTest::newRow("an empty display") << 0 << 0 << "" << false << "";
    QTest::newRow("a box shown") << 0 << 1 << "5" << false << "";
    QTest::newRow("two boxes shown, from a count already past zero") << 7 << 9 << "5" << false << "";
    QTest::newRow("1000 characters whole") << 0 << 0 << digits.left(1000) << true << digits.left(1000);
    QTest::newRow("1001 characters cut as in the boxes")
        << 0 << 0 << digits << true << digits.left(500) + QChar(0x2026) + digits.right(100);
}

void KeyAnnouncementTest::decision()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, display);
    QFETCH(bool, announced);
    QFETCH(QString, text);
    const std::optional<QString> said = KeyAnnouncement(before, after, display);
    QCOMPARE(said.has_value(), announced);
    if (said)
        QCOMPARE(*said, text);
}

// "=" on an empty display shows the error box; while the box's own event loop
// runs, "1" is pressed. "1" is announced; "=", which was heard through its
// box, is not, although the key inside it showed none.
void KeyAnnouncementTest::keyInsideABoxsEventLoop()
{
    auto form = std::make_unique<TForm1>();
    auto* announcer = form->findChild<Announcer*>();
    QVERIFY(announcer);
    QStringList announced;
    connect(announcer, &Announcer::Announced, this, [&](const QString& text) { announced << text; });
    int boxes = 0;
    form->SetBoxShower([&](QMessageBox&) {
        ++boxes;
        QEventLoop nested;
        QTimer::singleShot(0, &nested, [&] {
            form->Button9Click();
            nested.quit();
        });
        nested.exec();
    });
    form->Button26Click();
    QCOMPARE(boxes, 1);
    QCOMPARE(form->Edit1->text(), QStringLiteral("1"));
    QCOMPARE(announced, QStringList{QStringLiteral("1")});
    // And the count goes on: the next key is heard again.
    form->Button8Click();
    QCOMPARE(announced, (QStringList{QStringLiteral("1"), QStringLiteral("12")}));
}

QTEST_MAIN(KeyAnnouncementTest)
#include "KeyAnnouncementTest.moc"
