// The floor for the start-up benchmark: the calculator's window as Qt alone
// builds it. Same widgets in the same places, the same font request and
// palette, the same picture decoded by the same libjpeg-turbo code; no
// engine, no key bindings, no locale or desktop-entry set-up. Whatever the
// real window costs beyond this is the calculator's own.

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <iterator>

#include "Picture.h"

namespace {

struct FloorKey {
    const char* Caption; // UTF-8
    int Left, Top, Width, Height;
};

// The window's 47 keys in its creation order, which decides how the one-pixel
// overlaps draw.
constexpr FloorKey kFloorKeys[] = {
    {"9", 16, 64, 33, 33},   {"8", 48, 64, 33, 33},    {"7", 80, 64, 33, 33},    {"6", 16, 96, 33, 33},
    {"5", 48, 96, 33, 33},   {"4", 80, 96, 33, 33},    {"3", 16, 128, 33, 33},   {"2", 48, 128, 33, 33},
    {"1", 80, 128, 33, 33},  {",", 16, 160, 33, 33},   {"0", 48, 160, 33, 33},   {"+/-", 80, 160, 33, 33},
    {"+", 120, 128, 33, 33}, {"-", 152, 128, 33, 33},  {"x", 120, 160, 33, 33},  {"/", 152, 160, 33, 33},
    {"x!", 336, 184, 33, 33}, {"x²", 368, 184, 33, 33}, {"x³", 400, 184, 33, 33}, {"kök", 336, 216, 33, 33},
    {"sin", 224, 184, 49, 33}, {"cos", 272, 184, 49, 33}, {"tan", 224, 216, 49, 33},
    {"Temizle", 120, 112, 97, 17}, {"=", 184, 128, 33, 65}, {"%", 400, 216, 33, 33},
    {"Programlayanlar", 64, 240, 105, 17},
    {"2lik - 8lik", 224, 16, 97, 25},   {"2lik - 16lık", 224, 64, 97, 25},  {"8lik - 10luk", 336, 40, 97, 25},
    {"10luk - 8lik", 224, 128, 97, 25}, {"10luk - 2lik", 224, 104, 97, 25}, {"10luk - 16lık", 224, 152, 97, 25},
    {"16lık - 2lik", 336, 104, 97, 25}, {"16lık - 10luk", 336, 152, 97, 25},
    {"cot", 272, 216, 49, 33}, {"^", 368, 216, 33, 33},
    {"A", 120, 64, 33, 25},  {"B", 152, 64, 33, 25},   {"C", 184, 64, 33, 25},   {"D", 120, 88, 33, 25},
    {"E", 152, 88, 33, 25},  {"F", 184, 88, 33, 25},
    {"16lık - 8lik", 336, 128, 97, 25}, {"2lik - 10luk", 224, 40, 97, 25},  {"8lik - 2lik", 336, 16, 97, 25},
    {"8lik - 16lık", 336, 64, 97, 25},
};
static_assert(std::size(kFloorKeys) == 47);

} // namespace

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

    for (const FloorKey& key : kFloorKeys)
        (new QPushButton(QString::fromUtf8(key.Caption), group))->setGeometry(key.Left, key.Top, key.Width, key.Height);

    window.show();
    return application.exec();
}
