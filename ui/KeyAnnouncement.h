#pragma once

#include <QString>

#include <optional>

// What a screen reader is told once a key has run, decided here alone.
//
// A screen reader does not speak a display that changes without the user
// typing into it, so a key's result is announced, with two exceptions:
// - a key that showed a box says nothing more: the box was heard;
// - an empty display (after an operator or "Temizle") says nothing: the
//   key's own name was heard already.
// What is announced is the display as the boxes show it (BoxPresentationText:
// beyond 1000 characters its first 500, "…" and its last 100), so a long
// display does not keep the screen reader reading.
//
// boxesBefore and boxesAfter are the window's count of boxes shown, read by
// the key itself just before and just after its operation: a key run inside
// a box's nested event loop takes its own pair and leaves the outer key's
// alone.
std::optional<QString> KeyAnnouncement(int boxesBefore, int boxesAfter, const QString& display);
