#pragma once

// The ways a user puts text into the display, for the tests that check
// every one of them alike.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <utility>

enum class Insertion { CtrlV, ShiftInsert, ContextMenu, Drop };
Q_DECLARE_METATYPE(Insertion)

// Each route with the name a test row gives it.
inline constexpr std::pair<Insertion, const char*> kInsertions[] = {
    {Insertion::CtrlV, "Ctrl+V"},
    {Insertion::ShiftInsert, "Shift+Insert"},
    {Insertion::ContextMenu, "context menu"},
    {Insertion::Drop, "drop"},
};

// Puts text into edit through path: the clipboard for the first three (the
// caller has placed the caret or the selection), a drop at (5, 5) for the
// last. Returns false when the route's menu item or drop was not taken.
inline bool Insert(QLineEdit* edit, Insertion path, const QString& text)
{
    if (path == Insertion::Drop) {
        QMimeData data;
        data.setText(text);
        // A drop reaches a widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &drop);
        return drop.isAccepted();
    }
    QGuiApplication::clipboard()->setText(text);
    switch (path) {
    case Insertion::CtrlV:
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return true;
    case Insertion::ShiftInsert:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    default: {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(edit, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
            return a->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste");
        });
        const bool found = paste != actions.end();
        if (found)
            (*paste)->trigger();
        menu->close();
        return found;
    }
    }
}
