#pragma once

#include <QAbstractButton>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "MessageBoxes.h"

// What a box looked like when it would have been shown.
struct ShownBox {
    QString Title;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
    QStringList Buttons;
    bool OkIsDefault = false;
    bool OkIsEscape = false;
    QWidget* Parent = nullptr;
    Qt::WindowModality Modality = Qt::NonModal;
};

inline ShownBox DescribeBox(const QMessageBox& box)
{
    ShownBox shown;
    shown.Title = box.windowTitle();
    shown.Icon = box.icon();
    shown.Text = box.text();
    shown.Format = box.textFormat();
    const QList<QAbstractButton*> buttons = box.buttons();
    for (const QAbstractButton* button : buttons)
        shown.Buttons << button->text();
    if (buttons.size() == 1) {
        shown.OkIsDefault = box.defaultButton() == buttons.front();
        shown.OkIsEscape = box.escapeButton() == buttons.front();
    }
    shown.Parent = box.parentWidget();
    shown.Modality = box.windowModality();
    return shown;
}

// Stands in for QMessageBox::exec, so no person has to close a box.
struct BoxRecorder {
    QList<ShownBox> Shown;

    BoxShower Shower()
    {
        return [this](QMessageBox& box) { Shown.append(DescribeBox(box)); };
    }
};

// The properties both boxes share: one "OK" button that is default and
// escape, plain text, modal for the whole application.
inline bool HasOneOkButton(const ShownBox& box)
{
    return box.Buttons == QStringList{QStringLiteral("OK")} && box.OkIsDefault && box.OkIsEscape &&
           box.Format == Qt::PlainText && box.Modality == Qt::ApplicationModal;
}
