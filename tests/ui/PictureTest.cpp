// The picture: decoded by libjpeg-turbo, shown unscaled from its top-left
// corner, and a damaged one leaving Image1 empty without harm.

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

#include "Picture.h"
#include "Unit1.h"

namespace {

// Runs decode with file descriptor 2 sent to a temporary file and returns
// what was written there.
QByteArray StderrOf(const std::function<void()>& decode)
{
    QTemporaryFile capture;
    if (!capture.open())
        return "cannot capture stderr";
    // Empties what was buffered earlier, so that it goes to the real stderr and not into the
    // capture. The flush after decode() does the reverse before the descriptor is restored.
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(capture.handle(), 2);
    decode();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    // The duplicated descriptor shares its file position with capture, which therefore stands
    // after the text just written.
    capture.seek(0);
    return capture.readAll();
}

} // namespace

// Covers DecodeJpeg() on byte arrays first, then TForm1 showing the result in Image1. Where Qt's
// JPEG plugin is missing, the tests that need it are skipped, not failed.
class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void embeddedPictureDecodes();
    void damagedDataGivesNoImage_data();
    void damagedDataGivesNoImage();
    void sidesUpTo4096_data();
    void sidesUpTo4096();
    void windowShowsThePictureTopLeft();
    void damagedPictureLeavesImage1Empty();
};

void PictureTest::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void PictureTest::embeddedPictureDecodes()
{
    const QByteArray jpeg = EmbeddedPicture();
    const QImage picture = DecodeJpeg(jpeg);
    QCOMPARE(picture.size(), QSize(83, 60));

    // Qt's own JPEG reader, where installed, is an independent decoder of
    // the same data; both use libjpeg's accurate integer transform.
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "jpeg");
    const QImage reference = reader.read();
    if (reference.isNull())
        QSKIP("Qt's JPEG reader is not installed");
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 83; ++x) {
            const QRgb a = picture.pixel(x, y), b = reference.pixel(x, y);
            // The largest difference among red, green and blue; one step is allowed for rounding.
            const int difference =
                qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
            QVERIFY2(difference <= 1, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void PictureTest::damagedDataGivesNoImage_data()
{
    const QByteArray jpeg = EmbeddedPicture();
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("GIF89a, not a JPEG at all");
    QTest::newRow("start marker only") << jpeg.left(2);
    QTest::newRow("cut in the header") << jpeg.left(100);
    // The header is intact here, so the size is known. libjpeg by itself only warns about data
    // that ends early and fills in the rest; a null image is expected instead.
    QTest::newRow("cut in the image data") << jpeg.left(jpeg.size() / 2);
    QByteArray hugeHeader = jpeg;
    // The frame header's height and width fields, after "FF C0 len 8".
    const qsizetype frame = hugeHeader.indexOf("\xFF\xC0");
    // indexOf() gives -1 when the marker is not found, and the writes below would then hit the
    // wrong bytes.
    QVERIFY(frame > 0);
    // Only the high bytes change: the height of 60 (0x003C) becomes 0xFF3C, or 65340, and the
    // width of 83 becomes 65363.
    hugeHeader[frame + 5] = char(0xFF);
    hugeHeader[frame + 7] = char(0xFF);
    QTest::newRow("absurd size in the header") << hugeHeader;
}

void PictureTest::damagedDataGivesNoImage()
{
    QFETCH(QByteArray, data);
    QImage image;
    const QByteArray printed = StderrOf([&] { image = DecodeJpeg(data); });
    QVERIFY(image.isNull());
    // libjpeg's default handlers print to stderr and end the program on an error, so silence is
    // part of the result.
    QCOMPARE(printed, QByteArray());
}

void PictureTest::sidesUpTo4096_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("4096 wide") << QSize(4096, 8) << true;
    QTest::newRow("4096 high") << QSize(8, 4096) << true;
    QTest::newRow("4097 wide") << QSize(4097, 8) << false;
    QTest::newRow("4097 high") << QSize(8, 4097) << false;
}

// Whole, valid pictures a little larger than the limit are refused too:
// the limit, not the data, keeps the buffer small.
void PictureTest::sidesUpTo4096()
{
    QFETCH(QSize, size);
    QFETCH(bool, decodes);
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::white);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    if (!writer.write(image))
        QSKIP("Qt's JPEG writer is not installed");
    const QImage decoded = DecodeJpeg(buffer.data());
    QCOMPARE(decoded.isNull(), !decodes);
    if (decodes)
        QCOMPARE(decoded.size(), size);
}

void PictureTest::windowShowsThePictureTopLeft()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage picture = DecodeJpeg(EmbeddedPicture());
    const QImage shown = form.Image1->grab().toImage();
    // The label is smaller than the 83 by 60 picture: 10 columns on the right and 19 rows at the
    // bottom are not shown.
    QCOMPARE(shown.size(), QSize(73, 41));
    QCOMPARE(shown.pixel(0, 0), picture.pixel(0, 0));
    // Both sides are brought to one format, as QImage compares unequal when the formats differ.
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             picture.copy(0, 0, 73, 41).convertToFormat(QImage::Format_RGB32));
}

void PictureTest::damagedPictureLeavesImage1Empty()
{
    // The default locale stays changed for the rest of the process; this slot is declared last, so
    // no other test runs after it.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TForm1 form;
    // The form shows a picture without this call, as the test above relies on, so the damaged data
    // must leave Image1 with none.
    form.LoadPicture(EmbeddedPicture().left(300));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.Image1->pixmap().isNull());
    // The buttons must go on working after the failed load, and these four clicks have to end with
    // "2" in Edit1.
    for (int control : {9, 13, 9, 26})
        QTest::mouseClick(form.Button(control), Qt::LeftButton);
    QCOMPARE(form.Edit1->text(), QStringLiteral("2"));
}

QTEST_MAIN(PictureTest)
#include "PictureTest.moc"
