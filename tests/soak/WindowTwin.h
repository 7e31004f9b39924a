#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "BoxRecorder.h"
#include "KeyRules.h"
#include "Unit1.h"

// The real window and a window-less engine with a fake display, fed the same
// steps (the step language of CheckedEngine::Step) and compared after each:
// display bytes, registers and the box each key showed. The engine side also
// checks the key rules.
class WindowTwin {
public:
    WindowTwin();

    // Applies the step to both; returns how they differ, or "" when they agree.
    QString Step(const std::string& step);
    // Replaces the display by pasting text over it with Ctrl+V, and gives
    // the engine whatever the window made of it.
    void Paste(const QString& text);
    // Both sides back to the registers of a new window, no box recorded.
    void ResetRegisters();

    // Every this many boxes, one is shown for real with exec() and closed by
    // pressing Enter on the active modal widget; 0 records them all.
    int RealBoxEvery = 0;

    TForm1 Window;
    CheckedEngine Engine;
    BoxRecorder Boxes;
    // The window's part of the last step: the click and the repaint after it.
    std::int64_t LastStepNanoseconds = 0;

private:
    QString Compare(const std::string& step, bool pressed, qsizetype boxesBefore);
    int boxesSeen_ = 0;
};

// Whether a box shows text as the window presents long texts: whole up to
// 1000 characters, else its first 500, "…" and its last 100 (one fewer at a
// cut that would split a surrogate pair).
bool PresentsText(const QString& shown, const QString& text);
