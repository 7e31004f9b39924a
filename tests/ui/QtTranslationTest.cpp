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

const QStringList kEnglishMenu{"Undo", "Redo", "", "Cut", "Copy", "Paste", "Delete", "", "Select All"};
const QStringList kTurkishMenu{"Geri al", "Yinele", "", "Kes", "Kopyala", "Yapıştır", "Sil", "", "Tümünü Seç"};

// The display's standard context menu as a reader sees it: no '&' marks, no
// shortcuts, separators as "".
QStringList DisplayMenuTexts()
{
    TForm1 form;
    const std::unique_ptr<QMenu> menu(form.Edit1->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text().section(u'\t', 0, 0).remove(u'&');
    return texts;
}

bool HasQtTranslation(const char* language)
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_%1.qm").arg(QLatin1String(language)));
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
};

void QtTranslationTest::initTestCase()
{
    if (!HasQtTranslation("tr"))
        QSKIP("Qt's Turkish translation is not installed (qt6-translations-l10n)");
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
    QCOMPARE(DisplayMenuTexts(), turkish ? kTurkishMenu : kEnglishMenu);
}

void QtTranslationTest::contextMenu_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("tr_TR") << QLocale(QLocale::Turkish, QLocale::Turkey) << kTurkishMenu;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << kEnglishMenu;
    QTest::newRow("C") << QLocale::c() << kEnglishMenu;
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
    // Qt's own Ok button would now say "Tamam" in Turkish.
    QMessageBox standard;
    standard.setStandardButtons(QMessageBox::Ok);
    const QString translatedOk = standard.buttons().front()->text();
    QCOMPARE(translatedOk, locale.language() == QLocale::Turkish ? "Tamam" : "OK");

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
    if (!HasQtTranslation("ar"))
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
