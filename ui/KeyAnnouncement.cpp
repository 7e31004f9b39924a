/*
 * Any difference between the two box counts yields nothing, before the display is shortened.
 */
#include "KeyAnnouncement.h"

#include "MessageBoxes.h"

std::optional<QString> KeyAnnouncement(int boxesBefore, int boxesAfter, const QString& display)
{
    if (boxesAfter != boxesBefore || display.isEmpty())
        return std::nullopt;
    return BoxPresentationText(display);
}
