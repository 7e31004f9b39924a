#include "QtTranslation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

QTranslator* InstallQtTranslation(const QLocale& locale)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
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
