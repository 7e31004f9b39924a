#include "Unit1.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "Accessibility.h"
#include "DecimalMark.h"
#include "Dispatch.h"
#include "FocusRing.h"
#include "KeyAnnouncement.h"
#include "Picture.h"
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

// The row of Button<control>, for Button<control>Click; every handler has
// one.
const KeyRow& Row(int control)
{
    return *FindKeyRow(control);
}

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
    new FocusRing(this);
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
    // Outside GroupBox1, which holds the controls of the layout alone.
    announcer_ = new Announcer(this);
    FormCreate();
    // The layout is fixed: the window manager is told the size is too, so
    // it offers neither resizing nor maximizing (Qt's Windows plugin then
    // drops the maximize box; the thin dialog frame offers no resize edge
    // there, and the flag means nothing to X11 or Wayland).
    setFixedSize(size());
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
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
    {
        // The line edit lays its empty text out in the application's font as
        // it is made, before it takes the window's: a second font matched and
        // opened at every start, 5% of its instructions, for nothing. Made
        // while the application's font is the window's, it finds that one
        // ready. QGuiApplication's setFont, not QApplication's, which would
        // also drop the desktop's fonts for menus and boxes.
        const QFont applicationFont = QGuiApplication::font();
        desktopFont_ = applicationFont == QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        QGuiApplication::setFont(font());
        Edit1 = new DisplayField(GroupBox1);
        QGuiApplication::setFont(applicationFont);
    }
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
    // Button<N>Click by N, found in one pass over the slots: a look-up by
    // name for each key scanned them all 47 times.
    std::unordered_map<int, QMetaMethod> handlers;
    for (int i = staticMetaObject.methodOffset(); i < staticMetaObject.methodCount(); ++i) {
        const QMetaMethod method = staticMetaObject.method(i);
        const QByteArray name = method.name();
        if (method.methodType() == QMetaMethod::Slot && method.parameterCount() == 0 && name.startsWith("Button") &&
            name.endsWith("Click")) {
            bool number = false;
            const int control = name.mid(6, name.size() - 11).toInt(&number);
            if (number)
                handlers.emplace(control, method);
        }
    }
    QWidget* previous = Edit1;
    for (const KeyRow& row : kKeyTable) {
        auto* key = new QPushButton(QString::fromUtf8(row.Caption), GroupBox1);
        key->setObjectName(QStringLiteral("Button%1").arg(row.Control));
        key->setGeometry(row.Left, row.Top, row.Width, row.Height);
        // The accessible name is the caption already.
        if (row.Description)
            key->setAccessibleDescription(QString::fromUtf8(row.Description));
        const auto handler = handlers.find(row.Control);
        connect(key, QMetaMethod::fromSignal(&QAbstractButton::clicked), this,
                handler != handlers.end() ? handler->second : QMetaMethod());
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

// The count of boxes shown only grows: each key compares its own reading
// before and after, so a key run inside a box's nested event loop leaves the
// outer key's reading alone.
void TForm1::RunKey(const KeyRow& row)
{
    const int boxesBefore = boxesShown_;
    DispatchKey(row.Operation, State, *this, this, [this](QMessageBox& box) { ShowBox(box); });
    if (const std::optional<QString> text = KeyAnnouncement(boxesBefore, boxesShown_, Edit1->text()))
        announcer_->Announce(*text);
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        decimalMark_ = ReadDecimalMark();
    // What Qt does on a theme change for an application font nobody set.
    if (event->type() == QEvent::ThemeChange && desktopFont_)
        QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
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
    setFixedSize(QSize(kWidth, kHeight) - margins);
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
void TForm1::Button1Click() { RunKey(Row(1)); }
void TForm1::Button2Click() { RunKey(Row(2)); }
void TForm1::Button3Click() { RunKey(Row(3)); }
void TForm1::Button4Click() { RunKey(Row(4)); }
void TForm1::Button5Click() { RunKey(Row(5)); }
void TForm1::Button6Click() { RunKey(Row(6)); }
void TForm1::Button7Click() { RunKey(Row(7)); }
void TForm1::Button8Click() { RunKey(Row(8)); }
void TForm1::Button9Click() { RunKey(Row(9)); }
void TForm1::Button10Click() { RunKey(Row(10)); }
void TForm1::Button11Click() { RunKey(Row(11)); }
void TForm1::Button12Click() { RunKey(Row(12)); }
void TForm1::Button13Click() { RunKey(Row(13)); }
void TForm1::Button14Click() { RunKey(Row(14)); }
void TForm1::Button15Click() { RunKey(Row(15)); }
void TForm1::Button16Click() { RunKey(Row(16)); }
void TForm1::Button17Click() { RunKey(Row(17)); }
void TForm1::Button18Click() { RunKey(Row(18)); }
void TForm1::Button19Click() { RunKey(Row(19)); }
void TForm1::Button20Click() { RunKey(Row(20)); }
void TForm1::Button21Click() { RunKey(Row(21)); }
void TForm1::Button22Click() { RunKey(Row(22)); }
void TForm1::Button23Click() { RunKey(Row(23)); }
void TForm1::Button24Click() { RunKey(Row(24)); }
void TForm1::Button25Click() { RunKey(Row(25)); }
void TForm1::Button26Click() { RunKey(Row(26)); }
void TForm1::Button27Click() { RunKey(Row(27)); }
void TForm1::Button28Click() { RunKey(Row(28)); }
void TForm1::Button29Click() { RunKey(Row(29)); }
void TForm1::Button30Click() { RunKey(Row(30)); }
void TForm1::Button31Click() { RunKey(Row(31)); }
void TForm1::Button32Click() { RunKey(Row(32)); }
void TForm1::Button33Click() { RunKey(Row(33)); }
void TForm1::Button34Click() { RunKey(Row(34)); }
void TForm1::Button35Click() { RunKey(Row(35)); }
void TForm1::Button36Click() { RunKey(Row(36)); }
void TForm1::Button37Click() { RunKey(Row(37)); }
void TForm1::Button38Click() { RunKey(Row(38)); }
void TForm1::Button39Click() { RunKey(Row(39)); }
void TForm1::Button40Click() { RunKey(Row(40)); }
void TForm1::Button41Click() { RunKey(Row(41)); }
void TForm1::Button42Click() { RunKey(Row(42)); }
void TForm1::Button43Click() { RunKey(Row(43)); }
void TForm1::Button44Click() { RunKey(Row(44)); }
void TForm1::Button45Click() { RunKey(Row(45)); }
void TForm1::Button46Click() { RunKey(Row(46)); }
void TForm1::Button48Click() { RunKey(Row(48)); }
// clang-format on
