#pragma once

#include <QString>

class QKeyEvent;
struct KeyRow;

// The window's keyboard: what a key press does, from the event and the
// display as it stands, whichever control has the focus. The window carries
// the answer out; nothing here touches a widget.

// The display at the moment of the press.
struct DisplayState {
    const QString& Text;
    int Cursor = 0;
    int SelectionStart = 0;
    int SelectionLength = 0; // 0: nothing selected
    bool Focused = false;    // the display has the focus, not a key
};

struct KeyboardAction {
    enum Kind {
        Leave,     // to the focused control, as without this keyboard
        Ignore,    // eaten: a held shortcut other than "=" does not repeat
        Press,     // run Key's operation, as a click on it does
        ToDisplay, // the display takes the focus and the event
        Copy,      // the selection, or the whole display when none
        // The display takes the focus, and the DecimalMark is typed into it.
        DecimalMark,
    };
    Kind What = Leave;
    const KeyRow* Key = nullptr; // for Press: a row of kKeyTable
};

// The shortcut characters, the sign rule and the keys that reach the
// display from a focused key:
// - "+" "-" "*" "/" "^" "%" "!" "=" press "+" "-" "x" "/" "^" "%" "x!" "="
//   (the key table's Shortcuts); Return and Enter (main and keypad) press
//   "=", Escape "Temizle" (their KeyRole). A key on the screen cannot be
//   held to repeat, so a held shortcut acts once (a sign is typed once);
//   "=" and Enter repeat, as pressing "=" again repeats the operation.
// - "+" and "-" stay text where they begin the number being typed: when the
//   display would be empty without its selection, or right after an "E" or
//   "e" before the caret (before the selection, when there is one). So
//   "-5", "1E-3" and "2E+5" are typed; "8-3" presses "-" after the "8".
// - Copy (Ctrl+C, Ctrl+Insert) is the window's, wherever the focus is.
// - From a focused key, digits, "," ".", "A"-"F", "a"-"f", Backspace,
//   Delete, the arrows, Home, End and the editing shortcuts go to the
//   display; Space, Tab and every other character stay with the key.
// - The keypad's decimal key types the DecimalMark into the display,
//   whether the layout gives it "." (US) or "," (Turkish); the main keys'
//   "." and "," are typed as they come, as a Turkish "." may group
//   thousands.
// - Every other character typed into the display is typed as before.
KeyboardAction KeyboardActionFor(const QKeyEvent& event, const DisplayState& display);

// Whether a "+" or "-" typed now would begin the number being typed.
bool SignBelongsToNumber(const DisplayState& display);

// The start of pasted or dropped text that goes into the display: up to its
// first line break (LF, CR LF or CR), as single-line fields of other
// toolkits keep it. "123\n" -> "123", "1\r\n2" -> "1", "12" -> "12".
QString FirstLine(const QString& text);
