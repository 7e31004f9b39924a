#include "MessageBoxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr qsizetype kWholeTextLimit = 1000;
constexpr qsizetype kShownHead = 500;
constexpr qsizetype kShownTail = 100;

// The width a title bar needs to show title whole: the text in the bold
// system title font, most window managers' choice, and room for the
// window's icon and its buttons (a close button, and the minimize and
// maximize that some window managers draw whatever a window asks), each
// about two lines of that font square.
int TitleBarWidth(const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

// Where a QLabel draws its plain text: inside its margin and, for text on
// the left, its indent.
QRect LabelTextArea(const QLabel& label)
{
    QRect area = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (label.indent() > 0 && (label.alignment() & Qt::AlignLeft))
        area.setLeft(area.left() + label.indent());
    return area;
}

// QMessageBox with the whole title shown, no minimize or maximize offered,
// and a text line too wide for the box (a long number has no place to
// break) drawn shortened in its middle with "…" instead of cut off by the
// box's edge. The text itself, which screen readers read and Ctrl+C copies,
// stays whole.
class CalculatorBox : public QMessageBox {
public:
    explicit CalculatorBox(QWidget* parent) : QMessageBox(parent)
    {
        // Modal for the whole application. QMessageBox's setWindowModality
        // sets the window flags anew, so it comes first. The flags name the
        // title and the close button alone, so that a window system that
        // draws every button it is not told otherwise leaves out minimize
        // and maximize (openbox still offers minimize).
        setWindowModality(Qt::ApplicationModal);
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        label_ = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label_ != nullptr)
            label_->installEventFilter(this);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        FitTitle();
        QMessageBox::showEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != label_ || event->type() != QEvent::Paint)
            return QMessageBox::eventFilter(watched, event);
        return PaintShortened(*label_);
    }

private:
    // QMessageBox sizes itself, whenever it shows and again on changes of
    // text or font, to the least width its layout allows: the row of
    // buttons, which spans the box, is to leave the title room.
    void FitTitle()
    {
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"));
        if (buttons == nullptr || layout() == nullptr)
            return;
        int need = TitleBarWidth(windowTitle());
        if (const QScreen* shown = screen())
            need = std::min(need, shown->availableGeometry().width());
        const QMargins margins = layout()->contentsMargins();
        buttons->setMinimumWidth(std::max(0, need - margins.left() - margins.right()));
    }

    // Draws the label's lines when one of them must be shortened; returns
    // false, leaving the label to draw itself, when none must.
    static bool PaintShortened(QLabel& label)
    {
        const QRect area = LabelTextArea(label);
        bool shortened = false;
        const QStringList lines = BoxLines(label.text(), label.font(), area.width(), label.wordWrap(), &shortened);
        if (!shortened)
            return false;
        const QFontMetrics metrics(label.font());
        QPainter painter(&label);
        painter.setPen(label.palette().color(label.foregroundRole()));
        int top = area.top() + (area.height() - static_cast<int>(lines.size()) * metrics.height()) / 2;
        for (const QString& line : lines) {
            painter.drawText(area.left(), top + metrics.ascent(), line);
            top += metrics.height();
        }
        return true;
    }

    QLabel* label_ = nullptr;
};

// Common to both boxes: caption, plain text (a display holding "<b>" must not
// turn into markup), one "OK" button that Enter and Escape also press. The
// button is not QMessageBox::Ok, which Qt's translations caption "Tamam".
std::unique_ptr<QMessageBox> MakeBox(const QString& text, QWidget* parent)
{
    std::unique_ptr<QMessageBox> box = std::make_unique<CalculatorBox>(parent);
    box->setWindowTitle(ApplicationTitle());
    box->setTextFormat(Qt::PlainText);
    box->setText(BoxPresentationText(text));
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

} // namespace

QString ApplicationTitle(const QString& programFileName)
{
    const QString name = programFileName.section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QString BoxPresentationText(const QString& text)
{
    if (text.size() <= kWholeTextLimit)
        return text;
    qsizetype head = kShownHead;
    qsizetype tail = text.size() - kShownTail;
    // Never split a surrogate pair at either cut.
    if (text.at(head - 1).isHighSurrogate())
        --head;
    if (text.at(tail).isLowSurrogate())
        ++tail;
    return text.left(head) + QChar(0x2026) + text.mid(tail);
}

QStringList BoxLines(const QString& text, const QFont& font, int width, bool wrap, bool* shortened)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        if (!wrap) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            lines << QString();
    }
    bool any = false;
    for (QString& line : lines) {
        // A line keeps the blank it was broken at, which takes no room.
        while (line.endsWith(u' '))
            line.chop(1);
        if (metrics.horizontalAdvance(line) > width) {
            line = metrics.elidedText(line, Qt::ElideMiddle, width);
            any = true;
        }
    }
    if (shortened != nullptr)
        *shortened = any;
    return lines;
}

std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& message, QWidget* parent)
{
    auto box = MakeBox(QString::fromStdString(message) + u'.', parent);
    box->setIcon(QMessageBox::Critical);
    return box;
}

std::unique_ptr<QMessageBox> MakeInformationBox(const std::string& message)
{
    // QMessageBox breaks lines at word boundaries once the text is wider than
    // min(half the screen, 500 px).
    auto box = MakeBox(QString::fromStdString(message), nullptr);
    box->setIcon(QMessageBox::NoIcon);
    return box;
}

void ExecBox(QMessageBox& box)
{
    const QPointer<QWidget> opener = QApplication::focusWidget();
    box.exec();
    // Without a window manager no window would have the keyboard once the
    // box has gone, and every later key would be lost. With one, this asks
    // for what it does anyway.
    if (opener) {
        opener->activateWindow();
        opener->setFocus(Qt::OtherFocusReason);
    }
}
