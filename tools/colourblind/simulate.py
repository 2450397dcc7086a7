#!/usr/bin/env python3
"""Writes how a screenshot looks to a player with a red-green colour deficiency, to check that nothing in
the game is told apart by colour alone. Standard library only (8-bit RGB/RGBA PNGs, as the game writes).

  tools/colourblind/simulate.py SHOT.png OUT.png [--kind deuteranopia|protanopia|tritanopia]
"""
import argparse
import struct
import sys
import zlib

# Full-severity dichromacy in linear RGB (Machado, Oliveira and Fernandes 2009).
MATRICES = {
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("shot")
    ap.add_argument("out")
    ap.add_argument("--kind", choices=sorted(MATRICES), default="deuteranopia")
    args = ap.parse_args()
    try:
        width, height, channels, rows = read_png(args.shot)
    except (OSError, ValueError, zlib.error) as e:
        print(f"simulate: {e}", file=sys.stderr)
        return 1
    to_linear = [((v / 255) / 12.92 if v <= 10 else ((v / 255 + 0.055) / 1.055) ** 2.4) for v in range(256)]
    # Linear back to 8-bit sRGB through a 4096-step table.
    to_srgb = []
    for i in range(4097):
        x = i / 4096
        s = 12.92 * x if x <= 0.0031308 else 1.055 * x ** (1 / 2.4) - 0.055
        to_srgb.append(max(0, min(255, round(s * 255))))
    (a, b, c), (d, e, f), (g, h, k) = MATRICES[args.kind]
    out = []
    for line in rows:
        o = bytearray(width * 3)
        for x in range(width):
            r, gr, bl = (to_linear[line[x * channels + j]] for j in range(3))
            for j, v in enumerate((a * r + b * gr + c * bl, d * r + e * gr + f * bl, g * r + h * gr + k * bl)):
                o[x * 3 + j] = to_srgb[int(max(0.0, min(1.0, v)) * 4096)]
        out.append(o)
    write_png(args.out, width, height, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
