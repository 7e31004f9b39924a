#include "FocusRing.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QRegion>
#include <QScopedValueRollback>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Relative luminance of an opaque pixel: sRGB channels made linear, then
// weighted 0.2126, 0.7152, 0.0722.
double Luminance(QRgb pixel)
{
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            const double c = static_cast<double>(i) / 255.0;
            table[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    return 0.2126 * linear[static_cast<std::size_t>(qRed(pixel))] +
           0.7152 * linear[static_cast<std::size_t>(qGreen(pixel))] +
           0.0722 * linear[static_cast<std::size_t>(qBlue(pixel))];
}

// Black against a pixel of this luminance or more, white below: black on
// luminance L gives (L + 0.05) / 0.05, white gives 1.05 / (L + 0.05), both
// 4.58 at L = 0.179.
constexpr double kBlackFrom = 0.179;

// Enough for the states of a window's keys across a change of palette.
constexpr std::size_t kSharedPalettes = 8;

// A wide key face is the face of a narrow key of the same height with its
// middle column repeated: Fusion's faces shade from top to bottom alone,
// and their rounded corners lie within kFaceSide pixels of each side.
constexpr int kFaceSide = 6;
constexpr int kNarrowFace = 2 * kFaceSide + 1;
// Wider faces, which no key has, are left to Fusion rather than kept.
constexpr int kWidestFace = 2 * kFaceSide + 256;
// Enough for the keys' sizes and the narrow faces they are made from, each
// in a few states.
constexpr std::size_t kKeyFaces = 48;

// Where Fusion takes a group's frame from (QFusionStyle, PE_FrameGroupBox).
constexpr char kFusionGroupFrame[] = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

// A number as QPixmap::load writes it into its cache key: the bytes in
// memory order, each as two hexadecimal digits, the low one first.
template <typename Number>
QString PixmapKeyNumber(Number value)
{
    constexpr char kDigits[] = "0123456789abcdef";
    QString text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) {
        text += QLatin1Char(kDigits[bytes[i] & 0xf]);
        text += QLatin1Char(kDigits[bytes[i] >> 4]);
    }
    return text;
}

// The key QPixmap::load files the pixmap it loads from path under (Qt 4 to
// 6): the absolute path, the file's time and size, the type of pixmap.
QString LoadedPixmapKey(const QString& path)
{
    const QFileInfo file(path);
    return QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
           PixmapKeyNumber(static_cast<uint>(file.lastModified().toSecsSinceEpoch())) +
           PixmapKeyNumber(static_cast<quint64>(file.size())) + PixmapKeyNumber(0U);
}

} // namespace

// Draws the control with draw, as it looks without the focus, and rings
// it. The ring is chosen against the control as it looked in its place
// without the focus, when that was captured; else against the control
// drawn alone over its parent's background, which is what shows through a
// rounded corner.
template <typename Option, typename Draw>
void FocusRingStyle::DrawRinged(const Option& option, QPainter* painter, const QWidget* widget, Draw draw) const
{
    Option plain = option;
    plain.state &= ~QStyle::State_HasFocus;
    draw(plain, painter);
    if (capturing_)
        return;

    const QRect rect = option.rect;
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    const QSize size = (QSizeF(rect.size()) * ratio).toSize();
    QImage unfocused;
    if (widget != nullptr && captured_ == widget && capturedPixels_.size() == size &&
        capturedPalette_ == widget->palette().cacheKey()) {
        unfocused = capturedPixels_;
    } else {
        unfocused = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (unfocused.isNull())
            return;
        unfocused.setDevicePixelRatio(ratio);
        const QWidget* parent = widget != nullptr ? widget->parentWidget() : nullptr;
        unfocused.fill(parent != nullptr ? parent->palette().color(parent->backgroundRole())
                                         : option.palette.color(QPalette::Window));
        QPainter offscreen(&unfocused);
        offscreen.translate(-rect.topLeft());
        draw(plain, &offscreen);
    }

    // Two pixels at the window's scale, in the image's own pixels.
    const int width = unfocused.width();
    const int height = unfocused.height();
    const int thickness = std::max(1, static_cast<int>(std::lround(2 * ratio)));
    QImage ring(width, height, QImage::Format_ARGB32_Premultiplied);
    ring.setDevicePixelRatio(ratio);
    ring.fill(Qt::transparent);
    for (int y = 0; y < height; ++y) {
        const bool edgeRow = y < thickness || y >= height - thickness;
        const auto* from = reinterpret_cast<const QRgb*>(unfocused.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(ring.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (!edgeRow && x >= thickness && x < width - thickness)
                continue;
            to[x] = Luminance(from[x]) >= kBlackFrom ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    // At its own size, pixel for pixel, even where the scale is fractional.
    painter->drawImage(QPointF(rect.topLeft()), ring);
}

FocusRingStyle::FocusRingStyle(const QString& key)
    : QProxyStyle(key), fusion_(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
{
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || button == nullptr || !(option->state & State_HasFocus)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    DrawRinged(*button, painter, widget, [&](const QStyleOptionButton& plain, QPainter* to) {
        QProxyStyle::drawControl(element, &plain, to, widget);
    });
}

QPixmap FocusRingStyle::CacheFusionGroupFrame()
{
    const QString path = QString::fromLatin1(kFusionGroupFrame);
    const QString key = LoadedPixmapKey(path);
    QPixmap frame;
    if (QPixmapCache::find(key, &frame))
        return frame;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    frame = QPixmap::fromImage(reader.read());
    if (!frame.isNull())
        QPixmapCache::insert(key, frame);
    return frame;
}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (element == PE_FrameGroupBox && fusion_ && !groupFrameCached_) {
        CacheFusionGroupFrame();
        groupFrameCached_ = true;
    }
    // Fusion keeps each drawn key face in the pixmap cache under its
    // palette's cacheKey, which names the palette object, not its colours.
    // Every key below a group with a palette of its own inherits a copy of
    // its own, so each of the 47 missed the cache and was drawn afresh,
    // almost half of the first frame's drawing. Keys of the same colours now
    // share one palette, and so one cached face for each size and state.
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        element == PE_PanelButtonCommand && button != nullptr) {
        QStyleOptionButton shared = *button;
        shared.palette = SharedPalette(button->palette);
        if (!DrawWideFace(shared, painter, widget))
            QProxyStyle::drawPrimitive(element, &shared, painter, widget);
        return;
    }
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || frame == nullptr || !(option->state & State_HasFocus)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    DrawRinged(*frame, painter, widget, [&](const QStyleOptionFrame& plain, QPainter* to) {
        QProxyStyle::drawPrimitive(element, &plain, to, widget);
    });
}

bool FocusRingStyle::DrawWideFace(const QStyleOptionButton& option, QPainter* painter, const QWidget* widget) const
{
    const QRect rect = option.rect;
    if (!fusion_ || rect.width() <= kNarrowFace || rect.width() > kWidestFace ||
        (option.features & QStyleOptionButton::Flat) || qApp->devicePixelRatio() != 1.0 ||
        painter->device() == nullptr || painter->device()->devicePixelRatio() != 1.0 ||
        painter->transform().type() > QTransform::TxTranslate)
        return false;
    // One drawing per key: the three parts of a face drawn at each paint
    // cost more than composing it once.
    const QPixmap face = Face(option, rect.size(), widget);
    if (face.isNull())
        return false;
    painter->drawPixmap(rect.topLeft(), face);
    return true;
}

QPixmap FocusRingStyle::Face(const QStyleOptionButton& option, QSize size, const QWidget* widget) const
{
    const qint64 palette = option.palette.cacheKey();
    const auto known = std::find_if(faces_.begin(), faces_.end(), [&](const KeyFace& face) {
        return face.Size == size && face.States == option.state && face.Features == option.features &&
               face.Direction == option.direction && face.Palette == palette;
    });
    if (known != faces_.end()) {
        // The most used faces stay last, furthest from eviction.
        std::rotate(known, known + 1, faces_.end());
        return faces_.back().Pixels;
    }

    QPixmap pixels;
    if (size.width() == kNarrowFace) {
        pixels = QPixmap(size);
        if (pixels.isNull())
            return {};
        pixels.fill(Qt::transparent);
        QStyleOptionButton narrow = option;
        narrow.rect = QRect(QPoint(), size);
        QPainter to(&pixels);
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &narrow, &to, widget);
    } else {
        const QPixmap narrowFace = Face(option, QSize(kNarrowFace, size.height()), widget);
        const QImage from = narrowFace.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage wide(size, QImage::Format_ARGB32_Premultiplied);
        if (from.isNull() || wide.isNull())
            return {};
        const int right = size.width() - kFaceSide;
        for (int y = 0; y < size.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(wide.scanLine(y));
            std::copy(in, in + kFaceSide, out);
            std::fill(out + kFaceSide, out + right, in[kFaceSide]);
            std::copy(in + kNarrowFace - kFaceSide, in + kNarrowFace, out + right);
        }
        // Its own buffer, in the format it was made in.
        pixels = QPixmap::fromImage(std::move(wide), Qt::NoOpaqueDetection);
    }
    if (faces_.size() == kKeyFaces)
        faces_.erase(faces_.begin());
    faces_.push_back({size, option.state, option.features, option.direction, palette, pixels});
    return pixels;
}

const QPalette& FocusRingStyle::SharedPalette(const QPalette& palette) const
{
    for (const QPalette& known : palettes_) {
        if (known == palette)
            return known;
    }
    if (palettes_.size() == kSharedPalettes)
        palettes_.erase(palettes_.begin());
    return palettes_.emplace_back(palette);
}

void FocusRingStyle::CaptureUnfocused(QWidget* container, QWidget* control)
{
    const qreal ratio = control->devicePixelRatio();
    capturedPixels_ = QImage((QSizeF(control->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    capturedPixels_.setDevicePixelRatio(ratio);
    capturedPixels_.fill(container->palette().color(container->backgroundRole()));
    {
        const QScopedValueRollback<bool> capturing(capturing_, true);
        container->render(&capturedPixels_, QPoint(), QRegion(control->geometry()),
                          QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    captured_ = control;
    capturedPalette_ = control->palette().cacheKey();
}

FocusRing::FocusRing(QWidget* window) : QObject(window)
{
    QStyle* current = QApplication::style();
    if (qobject_cast<FocusRingStyle*>(current) == nullptr)
        QApplication::setStyle(new FocusRingStyle(current->name()));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void FocusRing::FocusChanged(QWidget* now)
{
    if (QWidget* left = raised_; left != nullptr && left != now) {
        if (above_ != nullptr)
            left->stackUnder(above_);
        raised_ = nullptr;
    }
    QWidget* window = static_cast<QWidget*>(parent());
    if (now == nullptr || now == window || now->window() != window || now == raised_)
        return;
    QWidget* container = now->parentWidget();
    const QObjectList& siblings = container->children();
    above_ = nullptr;
    for (qsizetype i = siblings.indexOf(now) + 1; i < siblings.size(); ++i) {
        if (auto* sibling = qobject_cast<QWidget*>(siblings.at(i))) {
            above_ = sibling;
            break;
        }
    }
    if (auto* style = qobject_cast<FocusRingStyle*>(now->style()))
        style->CaptureUnfocused(container, now);
    raised_ = now;
    now->raise();
}
