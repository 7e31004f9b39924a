#include "Unit1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "Accessibility.h"
#include "Dispatch.h"
#include "FocusRing.h"
#include "KeyAnnouncement.h"
#include "Picture.h"
#include "StartUp.h"
#include "UnshapeFirstText.h"

namespace {

// Sizes of the window as laid out, before FormCreate shrinks it.
constexpr QSize kDesignSize(585, 512);
constexpr QPoint kPosition(414, 135);
constexpr int kHeight = 300;
constexpr int kWidth = 460;

QFont WindowFont()
{
    // Requested by name: Windows has it, and on Linux fontconfig substitutes
    // a close sans-serif face.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

// Button<N>Click at index N, for connecting each key to its handler.
constexpr auto kClicks = [] {
    std::array<void (TForm1::*)(), kHighestControl + 1> clicks{};
    clicks[1] = &TForm1::Button1Click;
    clicks[2] = &TForm1::Button2Click;
    clicks[3] = &TForm1::Button3Click;
    clicks[4] = &TForm1::Button4Click;
    clicks[5] = &TForm1::Button5Click;
    clicks[6] = &TForm1::Button6Click;
    clicks[7] = &TForm1::Button7Click;
    clicks[8] = &TForm1::Button8Click;
    clicks[9] = &TForm1::Button9Click;
    clicks[10] = &TForm1::Button10Click;
    clicks[11] = &TForm1::Button11Click;
    clicks[12] = &TForm1::Button12Click;
    clicks[13] = &TForm1::Button13Click;
    clicks[14] = &TForm1::Button14Click;
    clicks[15] = &TForm1::Button15Click;
    clicks[16] = &TForm1::Button16Click;
    clicks[17] = &TForm1::Button17Click;
    clicks[18] = &TForm1::Button18Click;
    clicks[19] = &TForm1::Button19Click;
    clicks[20] = &TForm1::Button20Click;
    clicks[21] = &TForm1::Button21Click;
    clicks[22] = &TForm1::Button22Click;
    clicks[23] = &TForm1::Button23Click;
    clicks[24] = &TForm1::Button24Click;
    clicks[25] = &TForm1::Button25Click;
    clicks[26] = &TForm1::Button26Click;
    clicks[27] = &TForm1::Button27Click;
    clicks[28] = &TForm1::Button28Click;
    clicks[29] = &TForm1::Button29Click;
    clicks[30] = &TForm1::Button30Click;
    clicks[31] = &TForm1::Button31Click;
    clicks[32] = &TForm1::Button32Click;
    clicks[33] = &TForm1::Button33Click;
    clicks[34] = &TForm1::Button34Click;
    clicks[35] = &TForm1::Button35Click;
    clicks[36] = &TForm1::Button36Click;
    clicks[37] = &TForm1::Button37Click;
    clicks[38] = &TForm1::Button38Click;
    clicks[39] = &TForm1::Button39Click;
    clicks[40] = &TForm1::Button40Click;
    clicks[41] = &TForm1::Button41Click;
    clicks[42] = &TForm1::Button42Click;
    clicks[43] = &TForm1::Button43Click;
    clicks[44] = &TForm1::Button44Click;
    clicks[45] = &TForm1::Button45Click;
    clicks[46] = &TForm1::Button46Click;
    clicks[48] = &TForm1::Button48Click;
    return clicks;
}();

// Where a window of frame size `frame` goes: at kPosition when it fits in
// `available`, else moved just enough to lie in it; one larger than
// `available` keeps its top-left corner, with the title bar, on it.
QPoint FittedPosition(const QSize& frame, const QRect& available)
{
    const int x = std::max(available.left(), std::min(kPosition.x(), available.right() + 1 - frame.width()));
    const int y = std::max(available.top(), std::min(kPosition.y(), available.bottom() + 1 - frame.height()));
    return {x, y};
}

#ifdef Q_OS_WIN
// Qt on Windows hands QEvent::LocaleChange to the application alone and
// passes it to no widget (QApplication::event, Qt 6.4); this passes it on
// to the window.
class LocaleChangeRelay : public QObject {
public:
    explicit LocaleChangeRelay(QWidget* window) : QObject(window), window_(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(window_, &change);
        }
        return false;
    }

private:
    QWidget* window_;
};
#endif

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    // Before any control exists: Qt keeps the first interface it makes for
    // each, and setting a name or the focus may already make one.
    InstallAccessibleInterfaces();
    // Before any control exists, so that none is polished twice.
    InstallFocusRing();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(WindowFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    resize(kDesignSize);

    CreateGroupBox();
    CreateDisplay();
    CreatePicture();
    CreateKeys();
    RaiseFocusedChild(GroupBox1);
    // Outside GroupBox1, which holds the controls of the layout alone.
    announcer_ = new Announcer(this);
    FormCreate();
#ifdef Q_OS_WIN
    new LocaleChangeRelay(this);
#endif
    // No frame is known yet; FitFrame places the window again once it is.
    PlaceOnScreen(size());
}

void TForm1::FormCreate()
{
    resize(width(), kHeight);
    resize(kWidth, height());
}

void TForm1::CreateGroupBox()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Hesap Makinesi"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(0, 0, 449, 265);
    // The Link colour is the palette's nearest thing to a hot-light colour.
    QPalette palette = GroupBox1->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Link));
    GroupBox1->setPalette(palette);
    GroupBox1->setAutoFillBackground(true);
}

void TForm1::CreateDisplay()
{
    Edit1 = new DisplayField(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(kDisplayPlace.Left, kDisplayPlace.Top, kDisplayPlace.Width, kDisplayPlace.Height);
    // The engine's limit, kDisplayLimit bytes, as a count of characters
    // (UTF-16 units): typed or pasted text of that many characters may be
    // more bytes than a key accepts, and then only keys that shorten the
    // display work on it.
    Edit1->setMaxLength(static_cast<int>(kDisplayLimit));
    // Every insertion of pasted or dropped text is cut to fit first.
    Edit1->installEventFilter(this);
    unshape_ = new UnshapeFirstText(Edit1);
    Edit1->setAccessibleName(QStringLiteral("Gösterge"));
    // Typing starts in the display, so Enter can finish a typed calculation.
    Edit1->setFocus();
}

void TForm1::CreatePicture()
{
    Image1 = new QLabel(GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(80, 200, 73, 41);
    // A label centres vertically by default; the picture hangs from its
    // top-left corner and the label clips the rest.
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LoadPicture(EmbeddedPicture());
}

void TForm1::CreateKeys()
{
    QWidget* previous = Edit1;
    for (const KeyRow& row : kKeyTable) {
        auto* key = new QPushButton(QString::fromUtf8(row.Caption), GroupBox1);
        key->setObjectName(QStringLiteral("Button%1").arg(row.Control));
        key->setGeometry(row.Left, row.Top, row.Width, row.Height);
        // The accessible name is the caption already.
        if (row.Description)
            key->setAccessibleDescription(QString::fromUtf8(row.Description));
        operations_[static_cast<std::size_t>(row.Control)] = row.Operation;
        connect(key, &QPushButton::clicked, this, kClicks[static_cast<std::size_t>(row.Control)]);
        // The keyboard works the same whichever key has the focus.
        key->installEventFilter(this);
        // The rows are in tab order, after Edit1.
        setTabOrder(previous, key);
        previous = key;
    }
}

QPushButton* TForm1::Button(int control) const
{
    return GroupBox1->findChild<QPushButton*>(QStringLiteral("Button%1").arg(control), Qt::FindDirectChildrenOnly);
}

void TForm1::LoadPicture(const QByteArray& jpeg)
{
    const QImage picture = DecodeJpeg(jpeg);
    if (picture.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(picture));
}

std::string TForm1::GetText() const
{
    return Edit1->text().toStdString();
}

void TForm1::ReplaceText(const std::string& text)
{
    if (unshape_)
        unshape_->Apply();
    Edit1->setText(QString::fromStdString(text));
}

void TForm1::ShowInformation(const std::string& message)
{
    const auto box = MakeInformationBox(message);
    ShowBox(*box);
}

void TForm1::ShowBox(QMessageBox& box)
{
    ++boxesShown_;
    show_(box);
}

void TForm1::SetBoxShower(BoxShower show)
{
    show_ = std::move(show);
}

void TForm1::ClickKey(int control)
{
    (this->*kClicks[static_cast<std::size_t>(control)])();
}

// The count of boxes shown only grows: each key compares its own reading
// before and after, so a key run inside a box's nested event loop leaves the
// outer key's reading alone.
void TForm1::RunKey(int control)
{
    const int boxesBefore = boxesShown_;
    DispatchKey(operations_[static_cast<std::size_t>(control)], State, *this, this,
                [this](QMessageBox& box) { ShowBox(box); });
    if (const std::optional<QString> text = KeyAnnouncement(boxesBefore, boxesShown_, Edit1->text()))
        announcer_->Announce(*text);
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        decimalMark_ = ReadDecimalMark();
    QWidget::changeEvent(event);
}

bool TForm1::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (AnnouncesRegionalSettings(eventType, message))
        decimalMark_ = ReadDecimalMark();
    return QWidget::nativeEvent(eventType, message, result);
}

bool TForm1::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)
        FitFrame();
    return QWidget::event(event);
}

// Where the window system puts a frame round the window, the frame is to be
// 460 x 300; the margins are known only once the window is shown and framed,
// so the client area shrinks then, once, and the frame is placed anew.
// Without a frame (X11 with no window manager) the client area stays
// 460 x 300. Tried by hand under twm, which frames the window after mapping
// it: frame 460 x 300 at 414,135, client 456 x 269.
void TForm1::FitFrame()
{
    if (frameFitted_ || !isVisible())
        return;
    const QSize margins = frameGeometry().size() - size();
    if (margins.isNull())
        return;
    frameFitted_ = true;
    resize(QSize(kWidth, kHeight) - margins);
    PlaceOnScreen(QSize(kWidth, kHeight));
}

// On the screen's available area at the current scale (logical pixels), as
// the window system gives it; a top-level's move() places its frame.
void TForm1::PlaceOnScreen(const QSize& frame)
{
    const QScreen* screen = QGuiApplication::screenAt(kPosition);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr)
        move(FittedPosition(frame, screen->availableGeometry()));
}

// One line a key, as in the key table.
// clang-format off
void TForm1::Button1Click() { RunKey(1); }
void TForm1::Button2Click() { RunKey(2); }
void TForm1::Button3Click() { RunKey(3); }
void TForm1::Button4Click() { RunKey(4); }
void TForm1::Button5Click() { RunKey(5); }
void TForm1::Button6Click() { RunKey(6); }
void TForm1::Button7Click() { RunKey(7); }
void TForm1::Button8Click() { RunKey(8); }
void TForm1::Button9Click() { RunKey(9); }
void TForm1::Button10Click() { RunKey(10); }
void TForm1::Button11Click() { RunKey(11); }
void TForm1::Button12Click() { RunKey(12); }
void TForm1::Button13Click() { RunKey(13); }
void TForm1::Button14Click() { RunKey(14); }
void TForm1::Button15Click() { RunKey(15); }
void TForm1::Button16Click() { RunKey(16); }
void TForm1::Button17Click() { RunKey(17); }
void TForm1::Button18Click() { RunKey(18); }
void TForm1::Button19Click() { RunKey(19); }
void TForm1::Button20Click() { RunKey(20); }
void TForm1::Button21Click() { RunKey(21); }
void TForm1::Button22Click() { RunKey(22); }
void TForm1::Button23Click() { RunKey(23); }
void TForm1::Button24Click() { RunKey(24); }
void TForm1::Button25Click() { RunKey(25); }
void TForm1::Button26Click() { RunKey(26); }
void TForm1::Button27Click() { RunKey(27); }
void TForm1::Button28Click() { RunKey(28); }
void TForm1::Button29Click() { RunKey(29); }
void TForm1::Button30Click() { RunKey(30); }
void TForm1::Button31Click() { RunKey(31); }
void TForm1::Button32Click() { RunKey(32); }
void TForm1::Button33Click() { RunKey(33); }
void TForm1::Button34Click() { RunKey(34); }
void TForm1::Button35Click() { RunKey(35); }
void TForm1::Button36Click() { RunKey(36); }
void TForm1::Button37Click() { RunKey(37); }
void TForm1::Button38Click() { RunKey(38); }
void TForm1::Button39Click() { RunKey(39); }
void TForm1::Button40Click() { RunKey(40); }
void TForm1::Button41Click() { RunKey(41); }
void TForm1::Button42Click() { RunKey(42); }
void TForm1::Button43Click() { RunKey(43); }
void TForm1::Button44Click() { RunKey(44); }
void TForm1::Button45Click() { RunKey(45); }
void TForm1::Button46Click() { RunKey(46); }
void TForm1::Button48Click() { RunKey(48); }
// clang-format on
