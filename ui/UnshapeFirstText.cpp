/*
 * Waits on a line edit, through an event filter and its textChanged signal, until user input,
 * changed text or a direct Apply call comes first, then switches the font once and removes itself.
 */
#include "UnshapeFirstText.h"

#include <QEvent>
#include <QFont>
#include <QLineEdit>

#include <utility>

UnshapeFirstText::UnshapeFirstText(QLineEdit* display) : QObject(display), display_(display)
{
    display->installEventFilter(this);
    // Text from anywhere else, after its first layout.
    connect(display, &QLineEdit::textChanged, this, &UnshapeFirstText::Apply);
}

void UnshapeFirstText::Apply()
{
    // deleteLater waits for the event loop, so another call can still arrive; the flag makes it do
    // nothing.
    if (std::exchange(applied_, true))
        return;
    QFont font = display_->font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    display_->setFont(font);
    display_->removeEventFilter(this);
    disconnect(display_, nullptr, this, nullptr);
    deleteLater();
}

bool UnshapeFirstText::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        Apply();
        break;
    default:
        break;
    }
    // False passes the event on, so the display still handles it.
    return false;
}
