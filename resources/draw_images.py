#!/usr/bin/env python3
"""Draws the plugin's four images and writes them as PNG files beside this
script:

  background.png  101  210 x 206  the editor face (pixel art)
  logo.png        102  2048 x 304 the wide logo
  crate.png       103  256 x 256  the square logo
  knob.png        104  26 x 806   the knob film strip, 31 frames of 26 x 26

Only the standard library is used; PNGs are written with zlib. Run it again
after a change and commit the images with it: the build embeds the committed
files.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# ---------------------------------------------------------------- PNG output

def write_png(path, width, height, pixels):
    """pixels: list of (r, g, b, a) tuples, row by row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter: none
        row = pixels[y * width:(y + 1) * width]
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ------------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, width, height, color=(0, 0, 0, 0)):
        self.w = width
        self.h = height
        self.px = [color] * (width * height)

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            if len(c) == 3 or c[3] == 255:
                self.px[y * self.w + x] = tuple(c[:3]) + (255,)
            else:
                self.px[y * self.w + x] = over(self.px[y * self.w + x], c)

    def get(self, x, y):
        return self.px[y * self.w + x]

    def fill(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.fill(x0, y0, x1, y0 + t, c)
        self.fill(x0, y1 - t, x1, y1, c)
        self.fill(x0, y0, x0 + t, y1, c)
        self.fill(x1 - t, y0, x1, y1, c)

    def bevel_box(self, x0, y0, x1, y1, face, light, dark, edge):
        """A framed box: outer edge, a light top-left and a dark bottom-right
        inner line, and the face inside."""
        self.fill(x0, y0, x1, y1, face)
        self.frame(x0, y0, x1, y1, edge)
        self.fill(x0 + 1, y0 + 1, x1 - 1, y0 + 2, light)
        self.fill(x0 + 1, y0 + 1, x0 + 2, y1 - 1, light)
        self.fill(x0 + 1, y1 - 2, x1 - 1, y1 - 1, dark)
        self.fill(x1 - 2, y0 + 1, x1 - 1, y1 - 1, dark)

    def inset_box(self, x0, y0, x1, y1, face, light, dark, edge):
        self.bevel_box(x0, y0, x1, y1, face, dark, light, edge)


def over(dst, src):
    a = src[3] / 255.0
    da = dst[3] / 255.0
    oa = a + da * (1 - a)
    if oa <= 0:
        return (0, 0, 0, 0)
    ch = [round((src[i] * a + dst[i] * da * (1 - a)) / oa) for i in range(3)]
    return (ch[0], ch[1], ch[2], round(oa * 255))


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(round(c0[i] + (c1[i] - c0[i]) * t) for i in range(len(c0)))


# --------------------------------------------------------------- pixel font

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    " ": ["00000"] * 7,
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
}


def text_width(text, scale=1, spacing=1):
    return len(text) * (5 + spacing) * scale - spacing * scale


def draw_text(cv, x, y, text, c, scale=1, spacing=1, shadow=None):
    for i, ch in enumerate(text):
        glyph = FONT[ch]
        gx = x + i * (5 + spacing) * scale
        for row, bits in enumerate(glyph):
            for col, bit in enumerate(bits):
                if bit == "1":
                    if shadow:
                        cv.fill(gx + col * scale + 1, y + row * scale + 1,
                                gx + (col + 1) * scale + 1, y + (row + 1) * scale + 1, shadow)
        for row, bits in enumerate(glyph):
            for col, bit in enumerate(bits):
                if bit == "1":
                    cv.fill(gx + col * scale, y + row * scale, gx + (col + 1) * scale, y + (row + 1) * scale, c)


# ------------------------------------------------------------------ palette

EDGE = (16, 17, 24)
PANEL = (46, 49, 64)
PANEL_LIGHT = (78, 83, 104)
PANEL_DARK = (28, 30, 40)
SCREEN = (20, 34, 38)
SCREEN_LIGHT = (52, 92, 96)
GLOW = (120, 230, 210)
GLOW_DIM = (60, 130, 120)
TEXT = (232, 226, 208)
ACCENT = (236, 164, 72)


# -------------------------------------------------------- 101: editor face

def draw_background():
    W, H = 210, 206
    cv = Canvas(W, H, PANEL + (255,))
    # Panel with a subtle vertical shading and a pixel dither.
    for y in range(H):
        base = mix(PANEL_LIGHT, PANEL, y / 60.0) if y < 60 else PANEL
        for x in range(W):
            c = base
            if (x + y) % 2 == 0 and y > 60:
                c = mix(PANEL, PANEL_DARK, 0.18)
            cv.set(x, y, c)
    cv.frame(0, 0, W, H, EDGE)
    cv.fill(1, 1, W - 1, 2, PANEL_LIGHT)
    cv.fill(1, 1, 2, H - 1, PANEL_LIGHT)
    cv.fill(1, H - 2, W - 1, H - 1, PANEL_DARK)
    cv.fill(W - 2, 1, W - 1, H - 1, PANEL_DARK)

    # The name in two framed boxes across the top.
    boxes = [(8, 7, 112, 33, "LUMEN"), (116, 7, 202, 33, "FOLD")]
    for x0, y0, x1, y1, word in boxes:
        cv.inset_box(x0, y0, x1, y1, (30, 24, 30), PANEL_LIGHT, PANEL_DARK, EDGE)
        tw = text_width(word, 2, 1)
        tx = x0 + (x1 - x0 - tw) // 2
        draw_text(cv, tx, y0 + 6, word, ACCENT, scale=2, shadow=(90, 40, 20))

    # The display area: a framed screen with a caption line and an empty
    # rounded square.
    sx0, sy0, sx1, sy1 = 8, 40, 202, 149
    cv.inset_box(sx0, sy0, sx1, sy1, SCREEN, PANEL_LIGHT, PANEL_DARK, EDGE)
    for y in range(sy0 + 2, sy1 - 2, 3):  # scan lines
        cv.fill(sx0 + 2, y, sx1 - 2, y + 1, mix(SCREEN, (0, 0, 0), 0.35))
    cap = "OSCILLATOR"
    draw_text(cv, sx0 + 8, sy0 + 7, cap, GLOW)
    cv.fill(sx0 + 8, sy0 + 17, sx1 - 8, sy0 + 18, GLOW_DIM)
    draw_text(cv, sx1 - 8 - text_width("SINE - SQUARE"), sy0 + 7, "SINE - SQUARE", GLOW_DIM)
    # Rounded square, outlined, centred in the area below the caption.
    size = 64
    rx0 = (sx0 + sx1) // 2 - size // 2
    ry0 = (sy0 + 18 + sy1) // 2 - size // 2
    rx1, ry1 = rx0 + size, ry0 + size
    radius = 8
    for y in range(ry0, ry1):
        for x in range(rx0, rx1):
            # distance outside the inner rectangle shrunk by the radius
            cx = min(max(x + 0.5, rx0 + radius), rx1 - radius)
            cy = min(max(y + 0.5, ry0 + radius), ry1 - radius)
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if radius - 2 <= d <= radius:
                cv.set(x, y, GLOW)
            elif d < radius - 2:
                pass

    # The bottom strip: the knob's well at the left, the quantity's name to
    # its right.
    bx0, by0, bx1, by1 = 8, 153, 202, 198
    cv.bevel_box(bx0, by0, bx1, by1, PANEL, PANEL_LIGHT, PANEL_DARK, EDGE)
    kx, ky, ks = 22, 162, 26
    cx, cy = kx + ks / 2.0, ky + ks / 2.0
    for y in range(by0 + 1, by1 - 1):
        for x in range(bx0 + 1, 60):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d <= 16.5:
                # the well: a dark dish, lighter towards its lower rim
                t = (y + 0.5 - (cy - 16)) / 32.0
                c = mix((14, 15, 20), (60, 64, 80), t * t)
                if d > 15.5:
                    c = EDGE
                cv.set(x, y, c)
    # tick marks around the well: from -135 to +135 degrees
    for i in range(11):
        ang = math.radians(-135 + 27 * i)
        for r in (18.0, 19.0):
            x = int(math.floor(cx + r * math.sin(ang)))
            y = int(math.floor(cy - r * math.cos(ang)))
            if by0 + 1 <= y < by1 - 1:
                cv.set(x, y, ACCENT if i in (0, 10) else TEXT)
    draw_text(cv, 64, 171, "SQUARENESS", TEXT, shadow=PANEL_DARK)
    draw_text(cv, 140, 171, "", TEXT)
    # a small row of indicator pixels at the right end of the strip
    for i in range(4):
        cv.fill(172 + i * 6, 172, 176 + i * 6, 176, mix(GLOW_DIM, GLOW, i / 3.0))
    return cv


# ------------------------------------------------------ 104: knob film strip

def draw_knob_strip():
    S, N = 26, 31
    cv = Canvas(S, S * N)
    SS = 4  # supersampling per axis
    cx = cy = S / 2.0
    R = 11.5
    for f in range(N):
        angle = math.radians(-135 + 270.0 * f / (N - 1))
        px, py = math.sin(angle), -math.cos(angle)
        for y in range(S):
            for x in range(S):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(SS):
                    for sx in range(SS):
                        fx = x + (sx + 0.5) / SS
                        fy = y + (sy + 0.5) / SS
                        dx, dy = fx - cx, fy - cy
                        d = math.hypot(dx, dy)
                        if d > R:
                            continue
                        # body: red with light from the top left
                        light = (-dx * 0.55 - dy * 0.8) / R
                        base = mix((150, 22, 24), (238, 70, 58), 0.5 + 0.5 * light)
                        if d > R - 1.3:
                            base = (88, 10, 14)  # rim
                        elif d < R - 3.2 and d > R - 4.2:
                            base = mix(base, (255, 140, 120), 0.25)  # a faint ring
                        # pointer: a dark bar from near the centre to the rim
                        along = dx * px + dy * py
                        across = abs(dx * py - dy * px)
                        if 2.0 <= along <= R - 1.6 and across <= 1.25:
                            base = (30, 14, 16)
                        c = base
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 1.0
                n = SS * SS
                cover = acc[3] / n
                if cover > 0:
                    col = tuple(round(acc[i] / acc[3]) for i in range(3))
                    cv.px[(f * S + y) * S + x] = col + (round(cover * 255),)
    return cv


# ------------------------------------------------------------- 102, 103 logos

def draw_logo():
    W, H = 2048, 304
    cv = Canvas(W, H)
    text = "LUMENFOLD"
    scale = 32
    spacing = 1
    tw = text_width(text, scale, spacing)
    th = 7 * scale
    tx = (W - tw) // 2
    ty = (H - th) // 2
    # a glow band behind the letters
    for y in range(H):
        t = 1.0 - abs(y - H / 2.0) / (H / 2.0)
        band = mix((20, 34, 38), (46, 90, 96), t * t)
        for x in range(W):
            cv.px[y * W + x] = band + (255,)
    for y in range(ty - 8, ty + th + 8):
        cv.fill(0, y, W, y + 1, mix((46, 90, 96), (70, 140, 140), 0.3))
    draw_text(cv, tx, ty, text, EDGE, scale=scale, spacing=spacing)
    inner = [(r, g, b) for r, g, b in [ACCENT]]
    for i, ch in enumerate(text):
        glyph = FONT[ch]
        gx = tx + i * (5 + spacing) * scale
        for row, bits in enumerate(glyph):
            for col, bit in enumerate(bits):
                if bit == "1":
                    c = mix(ACCENT, (255, 220, 150), 1.0 - row / 6.0)
                    cv.fill(gx + col * scale + 3, ty + row * scale + 3,
                            gx + (col + 1) * scale - 3, ty + (row + 1) * scale - 3, c)
    return cv


def draw_crate():
    W = H = 256
    cv = Canvas(W, H)
    m = 16
    # a wooden crate in pixel art: planks, a frame and a diagonal brace
    cv.fill(m, m, W - m, H - m, (150, 98, 48))
    for i, y in enumerate(range(m, H - m, 28)):
        cv.fill(m, y, W - m, y + 2, (96, 60, 28))
        for x in range(m + (i % 2) * 40, W - m, 80):
            cv.fill(x, y + 2, x + 2, y + 28, (110, 70, 34))
    t = 22
    cv.fill(m, m, W - m, m + t, (188, 128, 66))
    cv.fill(m, H - m - t, W - m, H - m, (188, 128, 66))
    cv.fill(m, m, m + t, H - m, (188, 128, 66))
    cv.fill(W - m - t, m, W - m, H - m, (188, 128, 66))
    for s in range(-12, 13):
        for k in range(m + t, W - m - t):
            x, y = k, k + s
            if m + t <= y < H - m - t:
                cv.set(x, y, (176, 118, 60))
    cv.frame(m, m, W - m, H - m, EDGE, 4)
    cv.frame(m + t, m + t, W - m - t, H - m - t, (70, 44, 20), 3)
    for x, y in [(m + 11, m + 11), (W - m - 11, m + 11), (m + 11, H - m - 11), (W - m - 11, H - m - 11)]:
        cv.fill(x - 4, y - 4, x + 4, y + 4, (60, 60, 70))
        cv.fill(x - 2, y - 2, x + 2, y + 2, (150, 150, 160))
    return cv


def main():
    images = [
        ("background.png", draw_background()),
        ("logo.png", draw_logo()),
        ("crate.png", draw_crate()),
        ("knob.png", draw_knob_strip()),
    ]
    for name, cv in images:
        write_png(os.path.join(HERE, name), cv.w, cv.h, cv.px)
        print(f"{name}: {cv.w} x {cv.h}")


if __name__ == "__main__":
    main()
