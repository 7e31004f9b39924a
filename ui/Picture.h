#pragma once

#include <QByteArray>
#include <QImage>

// The window's picture, a JPEG compiled into the program.
QByteArray EmbeddedPicture();

// Decodes JPEG data with libjpeg-turbo into an RGB image. Damaged or
// truncated data (any libjpeg error or warning) gives a null image; nothing is
// printed and the process goes on.
QImage DecodeJpeg(const QByteArray& jpeg);
