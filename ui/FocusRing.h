#pragma once

#include <QImage>
#include <QObject>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>

#include <vector>

class QWidget;

// The keyboard focus made plain on every key and on the display, in any
// style and palette: the control with the focus is drawn as it is without
// the focus and then ringed, its outer two pixels painted black where the
// control has a light pixel and white where it has a dark one. Every pixel
// of the ring then differs from the same pixel without the focus by a
// contrast ratio of at least 4.5:1 (relative luminance; the two choices are
// equally good at a luminance of 0.179). Nothing else changes: without the
// focus every control looks as the style draws it.
class FocusRingStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Over a fresh copy of the style named key.
    explicit FocusRingStyle(const QString& key);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

    // Fusion draws a group's frame from a picture, which it loads from a
    // file at every paint; Qt finds it in the pixmap cache after the first
    // load. That first load had Qt's image reader load every image plug-in
    // installed (and libjpeg with one) to ask each whether it reads PNG,
    // before it took its own PNG reader: 2.3% of the start-up's instructions.
    // This puts the same pixmap, read with that reader alone, where Qt's
    // load looks first, and returns it (null where it is not to be had).
    static QPixmap CacheFusionGroupFrame();

    // Keeps how control, a child of container, looks in its place without
    // the focus, neighbours overlapping it included, for its ring to be
    // chosen against once it has the focus and is raised above them.
    void CaptureUnfocused(QWidget* container, QWidget* control);

private:
    // Fusion draws each key face afresh for each size, rounded outlines and
    // gradients, and the keys come in eight sizes: a face wider than a
    // narrow one is drawn here from the narrow face of its height, the same
    // pixels. False where it draws nothing (not Fusion, a scale, a
    // transformation, a flat key, or one too narrow or too wide).
    bool DrawWideFace(const QStyleOptionButton& option, QPainter* painter, const QWidget* widget) const;
    // The face of option's state in a size, drawn once: by Fusion at the
    // narrow width, else made from the narrow face of its height. Null when
    // there is no memory for it.
    QPixmap Face(const QStyleOptionButton& option, QSize size, const QWidget* widget) const;

    // One palette object for each set of colours the keys were drawn in.
    const QPalette& SharedPalette(const QPalette& palette) const;

    template <typename Option, typename Draw>
    void DrawRinged(const Option& option, QPainter* painter, const QWidget* widget, Draw draw) const;

    // The last control CaptureUnfocused kept, as it was then.
    QPointer<const QWidget> captured_;
    QImage capturedPixels_;
    qint64 capturedPalette_ = 0;
    // While CaptureUnfocused draws, controls are drawn unringed.
    bool capturing_ = false;
    mutable std::vector<QPalette> palettes_;
    mutable bool groupFrameCached_ = false;
    struct KeyFace {
        QSize Size;
        QStyle::State States;
        QStyleOptionButton::ButtonFeatures Features;
        Qt::LayoutDirection Direction;
        qint64 Palette;
        QPixmap Pixels;
    };
    mutable std::vector<KeyFace> faces_;
    const bool fusion_;
};

// The focus ring on one window's controls, made with the window as its
// parent, before or after the controls: it puts a FocusRingStyle over the
// application's style unless one is there already (Qt polishes a control
// with the style it finds when the control is first shown), so the boxes'
// buttons are ringed too. While a control of the window has the focus it is
// drawn above its siblings, so that no neighbour overlapping it by a pixel
// hides part of its ring; it goes back to its place among them when the
// focus leaves it.
class FocusRing : public QObject {
public:
    explicit FocusRing(QWidget* window);

private:
    void FocusChanged(QWidget* now);

    QPointer<QWidget> raised_;
    // The sibling raised_ was drawn under, to go back beneath.
    QPointer<QWidget> above_;
};
