// The floor for the start-up benchmark: the calculator's window as Qt alone
// builds it. Same widgets in the same places, the same font request and
// palette, the same picture decoded by the same libjpeg-turbo code; no
// engine code runs, no key is bound, no locale or desktop-entry set-up.
// Whatever the real window costs beyond this is the calculator's own.

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include "KeyTable.h"
#include "Picture.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    window.setFont(font);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window.setPalette(palette);
    window.move(414, 135);
    window.resize(460, 300);

    auto* group = new QGroupBox(QStringLiteral("Hesap Makinesi"), &window);
    group->setGeometry(0, 0, 449, 265);
    QPalette groupPalette = group->palette();
    groupPalette.setColor(QPalette::Window, groupPalette.color(QPalette::Link));
    group->setPalette(groupPalette);
    group->setAutoFillBackground(true);

    auto* display = new QLineEdit(group);
    display->setGeometry(16, 32, 201, 21);
    display->setFocus();

    auto* picture = new QLabel(group);
    picture->setGeometry(80, 200, 73, 41);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(QPixmap::fromImage(DecodeJpeg(EmbeddedPicture())));

    // The window's keys from its own table, in its creation order, which
    // decides how the one-pixel overlaps draw.
    for (const KeyRow& key : kKeyTable)
        (new QPushButton(QString::fromUtf8(key.Caption), group))->setGeometry(key.Left, key.Top, key.Width, key.Height);

    window.show();
    return application.exec();
}
