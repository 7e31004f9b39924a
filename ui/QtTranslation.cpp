#include "QtTranslation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

QString QtTranslationsFolder()
{
#ifdef Q_OS_WIN
    // Windows has no Qt of its own to share: the catalogues come with the
    // program, in a folder beside it, as windeployqt lays them out.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    if (QFileInfo(beside).isDir())
        return beside;
#endif
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* InstallQtTranslation(const QLocale& locale)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QtTranslationsFolder())) {
        delete translator;
        return nullptr;
    }
    // A right-to-left translation (Arabic, Hebrew, ...) would mirror the
    // window, whose layout and Turkish captions are fixed; keep the direction
    // Qt chose before, which -reverse still decides.
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    QCoreApplication::installTranslator(translator);
    QGuiApplication::setLayoutDirection(direction);
    return translator;
}

QTranslator* InstallQtTranslation()
{
    return InstallQtTranslation(QLocale());
}
