// hm_wine_probe: what tests/windows/Desktop.sh asks Windows and Qt
// themselves on wine's desktop, where X sees only wine's windows.
//
//   hm_wine_probe frame TITLE
//     "X Y WIDTH HEIGHT CX CY CWIDTH CHEIGHT": the frame the user sees of
//     the visible top-level window titled TITLE and its client area, in
//     screen pixels, as Windows gives them to programs; 1 when there is none.
//   hm_wine_probe reference OUT.png CONTROL=CAPTION...
//     Shows the calculator's window as the program does, on the real
//     platform, and saves the grab of its client area: the pixels the
//     program's window should show through X. Each CONTROL (Button<N>) must
//     be captioned CAPTION, with no glyph of it missing from every font Qt
//     can fall back on (glyph 0, the box a font draws for a character it
//     lacks); 1 otherwise.

#include <windows.h>
#include <dwmapi.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>

#include <cstdio>
#include <cstring>
#include <string>

#include "Unit1.h"

namespace {

int PrintFrame(const char* title)
{
    const std::wstring wide = QString::fromUtf8(title).toStdWString();
    const HWND window = FindWindowW(nullptr, wide.c_str());
    RECT frame;
    RECT client;
    POINT origin{0, 0};
    if (window == nullptr || !IsWindowVisible(window) || !GetWindowRect(window, &frame) ||
        !GetClientRect(window, &client) || !ClientToScreen(window, &origin)) {
        std::fprintf(stderr, "hm_wine_probe: no visible window titled %s\n", title);
        return 1;
    }
    // Since Windows 10 the resize border left, right and below is invisible,
    // and the frame the user sees, which Qt's frameGeometry() is, lies inside
    // it. DWM says where; wine has no DWM, so the border is taken off as Qt
    // reckons it.
    RECT visible;
    if (FAILED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible))) {
        const UINT dpi = GetDpiForWindow(window);
        const int border = GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
        visible = {frame.left + border, frame.top, frame.right - border, frame.bottom - border};
    }
    std::printf("%ld %ld %ld %ld %ld %ld %ld %ld\n", visible.left, visible.top, visible.right - visible.left,
                visible.bottom - visible.top, origin.x, origin.y, client.right, client.bottom);
    return 0;
}

bool HasMissingGlyph(const QPushButton& key)
{
    QTextLayout layout(key.text(), key.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0)
                return true;
        }
    }
    return false;
}

int SaveReference(int argc, char** argv)
{
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "hm_wine_probe: the window did not become active\n");
        return 1;
    }
    // Framed, resized to its frame and placed again (TForm1::FitFrame).
    QTest::qWait(500);
    // Qt's arguments come from the wide command line; argv is in the ANSI
    // code page, which has no room for every caption.
    const QStringList arguments = QCoreApplication::arguments();
    int status = 0;
    for (const QString& argument : arguments.mid(3)) {
        const QString name = argument.section(u'=', 0, 0);
        const QString caption = argument.section(u'=', 1);
        const auto* key = form.findChild<QPushButton*>(name);
        if (key == nullptr) {
            std::fprintf(stderr, "hm_wine_probe: no key %s\n", qPrintable(name));
            status = 1;
        } else if (key->text() != caption) {
            std::fprintf(stderr, "hm_wine_probe: %s is captioned '%s', expected '%s'\n", qPrintable(name),
                         key->text().toUtf8().constData(), caption.toUtf8().constData());
            status = 1;
        } else if (HasMissingGlyph(*key)) {
            std::fprintf(stderr, "hm_wine_probe: a glyph of %s's caption '%s' is in no font\n", qPrintable(name),
                         caption.toUtf8().constData());
            status = 1;
        }
    }
    if (!form.grab().save(arguments.at(2))) {
        std::fprintf(stderr, "hm_wine_probe: cannot write %s\n", qPrintable(arguments.at(2)));
        status = 1;
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "frame") == 0)
        return PrintFrame(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "reference") == 0)
        return SaveReference(argc, argv);
    std::fprintf(stderr, "usage: hm_wine_probe frame TITLE | reference OUT.png CONTROL=CAPTION...\n");
    return 2;
}
