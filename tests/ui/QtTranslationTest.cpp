// Qt's own texts in the user's language: the display's context menu follows
// the locale, while both boxes keep their "OK" button and the window keeps
// its left-to-right layout.

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "MessageBoxes.h"
#include "QtTranslation.h"
#include "Unit1.h"

namespace {

// The display's context menu in Qt's source texts, in QLineEdit's context;
// nullptr for a separator. What the menu should say in a language comes from
// Qt's own catalogue, so a newer or corrected translation does not break the
// tests.
constexpr const char* kMenuSource[] = {"&Undo",  "&Redo",  nullptr, "Cu&t",      "&Copy",
                                       "&Paste", "Delete", nullptr, "Select All"};

// A menu text as a reader sees it: no '&' marks, no shortcut.
QString Readable(const QString& text)
{
    return text.section(u'\t', 0, 0).remove(u'&');
}

// The menu as the catalogue translates it, or in English without one.
QStringList ExpectedMenu(const QTranslator* catalogue)
{
    QStringList texts;
    for (const char* source : kMenuSource) {
        if (!source)
            texts << QString();
        else
            texts << Readable(catalogue ? catalogue->translate("QLineEdit", source) : QString::fromLatin1(source));
    }
    return texts;
}

// The display's standard context menu as a reader sees it, separators as "".
QStringList DisplayMenuTexts()
{
    TForm1 form;
    const std::unique_ptr<QMenu> menu(form.Edit1->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << Readable(action->text());
    return texts;
}

QString QtCatalogueFile(const char* language)
{
    return QtTranslationsFolder() + QStringLiteral("/qtbase_%1.qm").arg(QLatin1String(language));
}

} // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void followsTheSystemLocale();
    void contextMenu_data();
    void contextMenu();
    void boxesKeepTheirOkButton_data();
    void boxesKeepTheirOkButton();
    void layoutStaysLeftToRight();

private:
    std::unique_ptr<QTranslator> translator_;
    // Qt's Turkish catalogue, read from its file, apart from the program's.
    QTranslator turkish_;
    QStringList englishMenu_;
    QStringList turkishMenu_;
};

void QtTranslationTest::initTestCase()
{
    // Without the catalogue, an English menu would pass as translated.
    QVERIFY2(turkish_.load(QtCatalogueFile("tr")), "Qt's Turkish translation is missing (qt6-translations-l10n)");
    englishMenu_ = ExpectedMenu(nullptr);
    turkishMenu_ = ExpectedMenu(&turkish_);
    for (qsizetype i = 0; i < englishMenu_.size(); ++i) {
        if (!englishMenu_[i].isEmpty())
            QVERIFY2(turkishMenu_[i] != englishMenu_[i], qPrintable(englishMenu_[i] + " has no Turkish text"));
    }
}

void QtTranslationTest::cleanup()
{
    translator_.reset(); // also takes it off the application
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// ctest runs this under LC_ALL=tr_TR.UTF-8 and under LC_ALL=en_US.UTF-8.
void QtTranslationTest::followsTheSystemLocale()
{
    translator_.reset(InstallQtTranslation());
    const bool turkish = QLocale::system().language() == QLocale::Turkish;
    QCOMPARE(DisplayMenuTexts(), turkish ? turkishMenu_ : englishMenu_);
}

void QtTranslationTest::contextMenu_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("tr_TR") << QLocale(QLocale::Turkish, QLocale::Turkey) << turkishMenu_;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << englishMenu_;
    QTest::newRow("C") << QLocale::c() << englishMenu_;
}

void QtTranslationTest::contextMenu()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    translator_.reset(InstallQtTranslation(locale));
    QCOMPARE(DisplayMenuTexts(), texts);
}

void QtTranslationTest::boxesKeepTheirOkButton_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("tr_TR") << QLocale(QLocale::Turkish, QLocale::Turkey);
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
}

void QtTranslationTest::boxesKeepTheirOkButton()
{
    QFETCH(QLocale, locale);
    translator_.reset(InstallQtTranslation(locale));
    QVERIFY(translator_);
    // Qt's own Ok button now says what the catalogue says, not "OK".
    QMessageBox standard;
    standard.setStandardButtons(QMessageBox::Ok);
    const bool turkish = locale.language() == QLocale::Turkish;
    const QString qtOk = turkish ? turkish_.translate("QPlatformTheme", "OK") : QStringLiteral("OK");
    QVERIFY(!qtOk.isEmpty() && (!turkish || qtOk != "OK"));
    QCOMPARE(standard.buttons().front()->text(), qtOk);

    const std::unique_ptr<QMessageBox> boxes[] = {MakeErrorBox("Floating point overflow", nullptr),
                                                  MakeInformationBox("x")};
    for (const auto& box : boxes) {
        QCOMPARE(box->buttons().size(), 1);
        QAbstractButton* ok = box->buttons().front();
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(ok);
        QVERIFY(spoken);
        QCOMPARE(spoken->role(), QAccessible::Button);
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("OK"));
    }
}

void QtTranslationTest::layoutStaysLeftToRight()
{
    if (!QFile::exists(QtCatalogueFile("ar")))
        QSKIP("Qt's Arabic translation is not installed");
    translator_.reset(InstallQtTranslation(QLocale(QLocale::Arabic, QLocale::Egypt)));
    QVERIFY(translator_);
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    TForm1 form;
    QCOMPARE(form.Edit1->layoutDirection(), Qt::LeftToRight);
}

QTEST_MAIN(QtTranslationTest)
#include "QtTranslationTest.moc"
