#pragma once

#include <QPalette>
#include <QProxyStyle>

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

private:
    // One palette object for each set of colours the keys were drawn in.
    const QPalette& SharedPalette(const QPalette& palette) const;

    mutable std::vector<QPalette> palettes_;
};

// Puts a FocusRingStyle over the application's style, once; a later call,
// with the ring already there, does nothing. The boxes' buttons are ringed
// too.
void InstallFocusRing();

// While a child of container has the focus it is drawn above its siblings,
// so that no neighbour overlapping it by a pixel hides part of its ring; it
// goes back to its place among them when the focus leaves it.
void RaiseFocusedChild(QWidget* container);
