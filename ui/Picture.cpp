#include "Picture.h"

#include <QFile>

#include <memory>
#include <vector>

#include <turbojpeg.h>

namespace {

struct TjDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDeleter>;

constexpr int kRgbBytes = 3;
// Far beyond the picture's 83 x 60; keeps a damaged header from asking for
// an absurd buffer.
constexpr int kMaxSide = 4096;

} // namespace

QByteArray EmbeddedPicture()
{
    QFile file(QStringLiteral(":/picture/Picture.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage DecodeJpeg(const QByteArray& jpeg)
{
    // tjDecompress2 reports every libjpeg error and warning through its
    // return value instead of exiting or writing to stderr.
    const TjHandle tj(tjInitDecompress());
    if (!tj || jpeg.isEmpty())
        return {};
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.constData());
    const auto size = static_cast<unsigned long>(jpeg.size());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(tj.get(), data, size, &width, &height, &subsampling, &colourspace) != 0)
        return {};
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return {};
    // An RGB row is 3 bytes a pixel with no padding: 249 bytes for 83 pixels,
    // which QImage would otherwise assume rounded up to 252.
    const int pitch = width * kRgbBytes;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
    if (tjDecompress2(tj.get(), data, size, pixels.data(), width, pitch, height, TJPF_RGB, 0) != 0)
        return {};
    // copy(): the QImage must not keep pointing into the vector.
    return QImage(pixels.data(), width, height, pitch, QImage::Format_RGB888).copy();
}
