#!/usr/bin/env python3
"""Packs the committed hicolor PNGs into hesap-makinesi.ico, the icon of the
Windows program (app/hesap-makinesi.rc). Each size is stored as the PNG it
is, which Windows reads since Vista; run again after make-icons.sh."""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent
app_id = "io.github.hesapmakinesi.HesapMakinesi"
sizes = [16, 32, 48, 64, 256]

images = []
for size in sizes:
    data = (here / f"hicolor/{size}x{size}/apps/{app_id}.png").read_bytes()
    # The IHDR chunk, which PNG puts first, holds the width and the height.
    width, height = struct.unpack(">II", data[16:24])
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and (width, height) == (size, size), size
    images.append(data)

# ICONDIR, then one ICONDIRENTRY a size (256 is written as 0), then the data.
out = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
for size, data in zip(sizes, images):
    out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
out += b"".join(images)
(here / "hesap-makinesi.ico").write_bytes(out)
