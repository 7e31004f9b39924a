<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: hesap-makinesi [OPTION]...
A desktop calculator with Turkish key captions: arithmetic and scientific
keys in extended precision, and conversion between bases 2, 8, 10 and 16.

  -h, --help           print this help and exit
  -v, --version        print the name and version and exit

Qt&apos;s standard options also work, among them:
  -platform NAME       open the window through this Qt platform plugin
                       (xcb, wayland, offscreen, ...)
  -style NAME          draw the window in this widget style (fusion, ...)
  -stylesheet FILE     apply this Qt style sheet
  -display DISPLAY     the X11 display to open the window on

The locale (LC_ALL, LC_NUMERIC, LANG) decides the decimal separator;
LANGUAGE, LC_ALL, LC_MESSAGES and LANG the language of these messages.
See hesap-makinesi(1) for the keys.
</source>
        <translation>Kullanım: hesap-makinesi [SEÇENEK]...
Tuş yazıları Türkçe olan bir masaüstü hesap makinesi: genişletilmiş
duyarlıkta aritmetik ve bilimsel tuşlar, 2, 8, 10 ve 16 tabanları arasında
dönüşüm.

  -h, --help           bu yardımı yazar ve çıkar
  -v, --version        adı ve sürümü yazar ve çıkar

Qt&apos;nin standart seçenekleri de geçerlidir, örneğin:
  -platform AD         pencereyi bu Qt platform eklentisiyle açar
                       (xcb, wayland, offscreen, ...)
  -style AD            pencereyi bu arayüz biçemiyle çizer (fusion, ...)
  -stylesheet DOSYA    bu Qt biçem sayfasını uygular
  -display EKRAN       pencerenin açılacağı X11 ekranı

Ondalık ayırıcıyı yerel ayar (LC_ALL, LC_NUMERIC, LANG), bu iletilerin
dilini LANGUAGE, LC_ALL, LC_MESSAGES ve LANG belirler.
Tuşlar için bkz. hesap-makinesi(1).
</translation>
    </message>
    <message>
        <source>hesap-makinesi: %1
Try &apos;hesap-makinesi --help&apos; for the options.
</source>
        <translation>hesap-makinesi: %1
Seçenekler için &apos;hesap-makinesi --help&apos; yazın.
</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>bilinmeyen seçenek &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>beklenmeyen argüman &apos;%1&apos;</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>&apos;%1&apos; seçeneği bir değer ister</translation>
    </message>
    <message>
        <source>hesap-makinesi: cannot write to standard output
</source>
        <translation>hesap-makinesi: standart çıktıya yazılamıyor
</translation>
    </message>
    <message>
        <source>Usage: hesap-makinesi [OPTION]...
A desktop calculator with Turkish key captions: arithmetic and scientific
keys in extended precision, and conversion between bases 2, 8, 10 and 16.

  -h, --help           print this help and exit
  -v, --version        print the name and version and exit

Qt&apos;s standard options also work, among them:
  -style NAME          draw the window in this widget style
                       (windowsvista, windows, fusion)
  -stylesheet FILE     apply this Qt style sheet
  -platform windows:darkmode=1
                       a dark title bar while Windows is in dark mode

Windows&apos; regional settings (Control Panel, Region) decide the decimal
separator; LANGUAGE, LC_ALL, LC_MESSAGES or LANG where one is set, else
Windows&apos; display language, the language of these messages.
</source>
        <translation>Kullanım: hesap-makinesi [SEÇENEK]...
Tuş yazıları Türkçe olan bir masaüstü hesap makinesi: genişletilmiş
duyarlıkta aritmetik ve bilimsel tuşlar, 2, 8, 10 ve 16 tabanları arasında
dönüşüm.

  -h, --help           bu yardımı yazar ve çıkar
  -v, --version        adı ve sürümü yazar ve çıkar

Qt&apos;nin standart seçenekleri de geçerlidir, örneğin:
  -style AD            pencereyi bu arayüz biçemiyle çizer
                       (windowsvista, windows, fusion)
  -stylesheet DOSYA    bu Qt biçem sayfasını uygular
  -platform windows:darkmode=1
                       Windows koyu moddayken başlık çubuğunu koyu çizer

Ondalık ayırıcıyı Windows&apos;un bölge ayarları (Denetim Masası, Bölge),
bu iletilerin dilini tanımlıysa LANGUAGE, LC_ALL, LC_MESSAGES ya da LANG,
değilse Windows&apos;un görüntü dili belirler.
</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>no display to open the window on (set DISPLAY or WAYLAND_DISPLAY, or pass -platform)</source>
        <translation>pencerenin açılacağı bir ekran yok (DISPLAY ya da WAYLAND_DISPLAY değişkenini ayarlayın ya da -platform verin)</translation>
    </message>
    <message>
        <source>no platform plugin named %1</source>
        <translation>%1 adında bir platform eklentisi yok</translation>
    </message>
    <message>
        <source>cannot start the platform %1</source>
        <translation>%1 platformu başlatılamıyor</translation>
    </message>
    <message>
        <source>cannot open an X display: DISPLAY is not set</source>
        <translation>bir X ekranı açılamıyor: DISPLAY ayarlı değil</translation>
    </message>
    <message>
        <source>cannot open the X display %1</source>
        <translation>%1 X ekranı açılamıyor</translation>
    </message>
    <message>
        <source>cannot open the X display %1: %2</source>
        <translation>%1 X ekranı açılamıyor: %2</translation>
    </message>
    <message>
        <source>cannot open the X display %1: no answer within %2 seconds</source>
        <translation>%1 X ekranı açılamıyor: %2 saniye içinde yanıt gelmedi</translation>
    </message>
    <message>
        <source>cannot open the Wayland display %1</source>
        <translation>%1 Wayland ekranı açılamıyor</translation>
    </message>
    <message>
        <source>cannot open the Wayland display %1: XDG_RUNTIME_DIR is not set</source>
        <translation>%1 Wayland ekranı açılamıyor: XDG_RUNTIME_DIR ayarlı değil</translation>
    </message>
</context>
</TS>
