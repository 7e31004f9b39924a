// The keyboard focus on the keys and the display, measured on pixels: the
// outer two pixels of the focused control differ from the same pixels
// without the focus by a contrast ratio of 4.5:1 or more (relative
// luminance), the figure FocusRing.h gives, in the default style and in
// Fusion and Windows, with light and dark palettes, on the blue group box;
// and a window without the focus looks as the style alone draws it.

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <memory>

#include "FocusRing.h"
#include "Unit1.h"

namespace {

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb pixel)
{
    return 0.2126 * Linear(qRed(pixel)) + 0.7152 * Linear(qGreen(pixel)) + 0.0722 * Linear(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Light, QColor(90, 90, 90));
    dark.setColor(QPalette::Midlight, QColor(70, 70, 70));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

} // namespace

class FocusRingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void focusedControlIsRinged_data();
    void focusedControlIsRinged();
    void unfocusedWindowLooksAsTheStyleDrawsIt_data();
    void unfocusedWindowLooksAsTheStyleDrawsIt();
    void groupFrameIsFoundWhereQtLoadsIt();
    void keyFacesAreFusions_data();
    void keyFacesAreFusions();

private:
    void Open(const QString& style, bool dark);

    QString defaultStyle;
    QPalette defaultPalette;
    std::unique_ptr<TForm1> form;
};

void FocusRingTest::initTestCase()
{
    defaultStyle = QApplication::style()->name();
    defaultPalette = QApplication::palette();
}

void FocusRingTest::cleanup()
{
    form.reset();
    QApplication::setPalette(defaultPalette);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// The window in a fresh copy of style (the default when empty), with the
// style's own palette or a dark one.
void FocusRingTest::Open(const QString& style, bool dark)
{
    QApplication::setStyle(QStyleFactory::create(style.isEmpty() ? defaultStyle : style));
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void FocusRingTest::focusedControlIsRinged_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("control");
    // 0 is the display; the keys: "9" (overlapped by "8" and "6"), "5"
    // (overlapped on all sides), "=" (tall), "Temizle" (17 high), "A" (25
    // high), "10luk - 16lık" (wide).
    const int controls[] = {0, 1, 5, 26, 25, 42, 37};
    for (const char* style : {"", "Fusion", "Windows"}) {
        for (const bool dark : {false, true}) {
            for (const int control : controls) {
                QTest::addRow("%s, %s, %s", *style ? style : "default", dark ? "dark" : "light",
                              control == 0 ? "display" : qPrintable(QStringLiteral("Button%1").arg(control)))
                    << QString::fromLatin1(style) << dark << control;
            }
        }
    }
}

void FocusRingTest::focusedControlIsRinged()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    QFETCH(int, control);
    Open(style, dark);
    QWidget* focused = control == 0 ? static_cast<QWidget*>(form->Edit1) : form->Button(control);
    QWidget* elsewhere = control == 0 ? static_cast<QWidget*>(form->Button(28)) : form->Edit1;
    elsewhere->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(elsewhere->hasFocus());
    const QRect place = focused->geometry();
    const QImage before = form->GroupBox1->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    focused->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(focused->hasFocus());
    const QImage after = form->GroupBox1->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(after.size(), before.size());

    // Every pixel of the two-pixel perimeter, in the grab's own pixels.
    const int edge = static_cast<int>(std::lround(2 * before.devicePixelRatio()));
    int perimeter = 0;
    int weak = 0;
    QString first;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (x >= edge && x < before.width() - edge && y >= edge && y < before.height() - edge)
                continue;
            ++perimeter;
            const double ratio = Contrast(before.pixel(x, y), after.pixel(x, y));
            if (ratio < 4.5 && weak++ == 0)
                first = QStringLiteral("%1,%2: %3:1").arg(x).arg(y).arg(ratio, 0, 'f', 2);
        }
    }
    QVERIFY2(
        weak == 0,
        qPrintable(
            QStringLiteral("%1 of %2 perimeter pixels below 4.5:1, first at %3").arg(weak).arg(perimeter).arg(first)));
}

void FocusRingTest::unfocusedWindowLooksAsTheStyleDrawsIt_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    QTest::newRow("default, light") << QString() << false;
    QTest::newRow("Fusion, dark") << QStringLiteral("Fusion") << true;
}

void FocusRingTest::unfocusedWindowLooksAsTheStyleDrawsIt()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    Open(style, dark);
    QVERIFY(qobject_cast<FocusRingStyle*>(QApplication::style()));
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QTRY_VERIFY(!QApplication::focusWidget());
    const QImage untouched = form->grab().toImage();
    // A key had the focus and lost it: its place among its neighbours, which
    // it overlaps by a pixel, is back as it was.
    form->Button(5)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form->Button(5)->hasFocus());
    form->Button(5)->clearFocus();
    QTRY_VERIFY(!QApplication::focusWidget());
    QCOMPARE(form->grab().toImage(), untouched);
    // A key of other colours among keys of the same colours keeps its own.
    QPalette red = form->Button(5)->palette();
    red.setColor(QPalette::Button, Qt::red);
    form->Button(5)->setPalette(red);
    const QImage ringed = form->grab().toImage();
    QApplication::setStyle(
        QStyleFactory::create(static_cast<QProxyStyle*>(QApplication::style())->baseStyle()->name()));
    QVERIFY(!qobject_cast<FocusRingStyle*>(QApplication::style()));
    QCOMPARE(form->grab().toImage(), ringed);
}

// The pixmap the style caches for Fusion's group frame is the one Qt's own
// load of that file finds, not loads again, with the pixels Qt's image
// reader gives the file when left to choose its reader.
void FocusRingTest::groupFrameIsFoundWhereQtLoadsIt()
{
    const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    QPixmapCache::clear();
    const QPixmap cached = FocusRingStyle::CacheFusionGroupFrame();
    QVERIFY(!cached.isNull());
    QCOMPARE(QPixmap(path).cacheKey(), cached.cacheKey());
    QCOMPARE(cached.toImage(), QPixmap::fromImage(QImage(path)).toImage());
}

void FocusRingTest::keyFacesAreFusions_data()
{
    QTest::addColumn<QSize>("size");
    // The keys' eight sizes, a box's button, and keys too narrow to be drawn
    // from a narrower one or too wide to be kept.
    for (const QSize size :
         {QSize(33, 25), QSize(33, 33), QSize(33, 65), QSize(49, 33), QSize(97, 17), QSize(97, 25), QSize(105, 17),
          QSize(160, 33), QSize(80, 25), QSize(13, 20), QSize(14, 20), QSize(268, 25), QSize(269, 25)})
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

// Each face the style draws is Fusion's to the pixel, in every state of a
// key and of a box's default button, light and dark.
void FocusRingTest::keyFacesAreFusions()
{
    QFETCH(QSize, size);
    FocusRingStyle ringed(QStringLiteral("Fusion"));
    QStyle* fusion = ringed.baseStyle();
    QPalette dark = fusion->standardPalette();
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    const auto draw = [&](QStyle* style, const QStyleOptionButton& option) {
        QImage image(size + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::darkCyan);
        QPainter painter(&image);
        QStyleOptionButton placed = option;
        placed.rect = QRect(QPoint(2, 2), size);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &placed, &painter, nullptr);
        return image;
    };
    for (const QPalette& palette : {fusion->standardPalette(), dark}) {
        for (const QStyle::State state :
             {QStyle::State_Enabled | QStyle::State_Raised, QStyle::State_Enabled | QStyle::State_MouseOver,
              QStyle::State_Enabled | QStyle::State_Sunken, QStyle::State(QStyle::State_None)}) {
            for (const bool isDefault : {false, true}) {
                QStyleOptionButton option;
                option.state = state;
                option.palette = palette;
                if (isDefault)
                    option.features = QStyleOptionButton::DefaultButton;
                QCOMPARE(draw(&ringed, option), draw(fusion, option));
            }
        }
    }
}

QTEST_MAIN(FocusRingTest)
#include "FocusRingTest.moc"
