#include "DesktopEntry.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QSize>
#include <QStandardPaths>
#include <QString>

#include <cstddef>
#include <cstring>

namespace {

// The 64-pixel icon built into the program, stored as plain RGBA pixels:
// decoding the PNG took a reader, its format probe and libpng, 0.4 million
// instructions of every start with no icon theme.
QIcon BuiltInIcon()
{
    constexpr int kSize = 64;
    const QByteArray pixels =
        QResource(QStringLiteral(":/icon/") + QStringLiteral(HM_APP_ID) + QStringLiteral("-64.rgba"))
            .uncompressedData();
    QImage image(kSize, kSize, QImage::Format_RGBA8888);
    if (pixels.size() != image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), pixels.constData(), static_cast<std::size_t>(pixels.size()));
    return QIcon(QPixmap::fromImage(image));
}

// The program's icon from the hicolor icon theme where it is installed, in
// the sizes title bars and task switchers draw; else the copy built in, read
// only then. Not QIcon::fromTheme: reading hicolor's index, some 4000 lines,
// and looking through its folders costs about 6 ms of every start, against
// 0.3 ms for these four files.
QIcon ProgramIcon()
{
#ifdef Q_OS_WIN
    // None: Qt gives every window the .exe's own icon, in all its sizes
    // (app/hesap-makinesi.rc), and Windows has no icon theme.
    return {};
#endif
    const QString id = QStringLiteral(HM_APP_ID);
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        const QString file = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation, QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id));
        if (!file.isEmpty())
            icon.addFile(file, QSize(size, size));
    }
    return icon.isNull() ? BuiltInIcon() : icon;
}

} // namespace

void LinkDesktopEntry()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(HM_APP_ID));
}

void SetProgramIcon()
{
    QGuiApplication::setWindowIcon(ProgramIcon());
}
