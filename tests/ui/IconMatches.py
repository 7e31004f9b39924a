"""Whether the window icon an X server holds (xprop's 32-bit numbers for
_NET_WM_ICON) is the program's own: the sizes it carries, and the pixels of
each against the PNG of that size in the icon folder.

Usage: IconMatches.py <xprop output> <hicolor folder> <app id> <size>...
Prints the sizes found; exits 1 when they are not exactly the sizes given or
their pixels are not the PNGs'."""
import struct
import sys
import zlib


def png_rgba(path):
    """Width, height and rows of (r, g, b, a) from an 8-bit RGBA PNG."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        previous = line
    return width, height, rows


def main():
    text, folder, app_id = open(sys.argv[1]).read(), sys.argv[2], sys.argv[3]
    wanted = sorted(int(size) for size in sys.argv[4:])
    numbers = [int(n) for n in text.split("=", 1)[1].replace(",", " ").split()] if "=" in text else []
    icons, pos = {}, 0
    while pos + 2 <= len(numbers):
        width, height = numbers[pos], numbers[pos + 1]
        icons[width] = (height, numbers[pos + 2:pos + 2 + width * height])
        pos += 2 + width * height
    print("sizes:", " ".join(str(size) for size in sorted(icons)) or "none")
    png = lambda size: f"{folder}/{size}x{size}/apps/{app_id}.png"
    if sorted(icons) != wanted:
        return 1
    for size in sorted(icons):
        _, _, rows = png_rgba(png(size))
        _, pixels = icons[size]
        # Compared premultiplied, as Qt keeps pixmaps, and on average, which
        # allows for Qt's rounding and tells the program's icon from any
        # other.
        total = 0
        for y in range(size):
            for x in range(size):
                r, g, b, a = rows[y][x]
                argb = pixels[y * size + x]
                got = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
                want = (r * a // 255, g * a // 255, b * a // 255, a)
                got = tuple(c * got[3] // 255 for c in got[:3]) + (got[3],)
                total += sum(abs(got[i] - want[i]) for i in range(4))
        mean = total / (size * size * 4)
        print(f"{size}x{size}: mean difference {mean:.2f} a channel")
        if mean > 4:
            return 1
    return 0


sys.exit(main())
