#!/usr/bin/env python3
"""Draws the stand-in art of data/sprites/ (flat shapes and gradients, no
pictures of anything real), so screenshots read like the game's screens. Run it
again after changing a shape; the PNGs are committed."""
import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "data" / "sprites"


def png(name, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    (OUT / f"{name}.png").write_bytes(data)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return [round(a[i] + (b[i] - a[i]) * t) for i in range(len(a))]


def road_scene(top, horizon, ground):
    # sky to the horizon, then the road in perspective with lane marks
    def pixel(x, y, w=160, h=90):
        hy = h * 0.55
        if y < hy:
            return mix(top, horizon, y / hy) + [255]
        t = (y - hy) / (h - hy)
        half = 0.04 + 0.46 * t  # the road's half width, as a fraction of the picture
        u = (x + 0.5) / w - 0.5
        if abs(u) < half:
            c = mix([40, 42, 54], [58, 60, 74], t)
            lane = abs(abs(u) - half / 3) < 0.006 + 0.01 * t and int((1 / (t + 0.08)) * 3) % 2 == 0
            edge = abs(abs(u) - half) < 0.004 + 0.012 * t
            if lane or edge:
                c = [236, 200, 70]
            return c + [255]
        return mix(ground, [20, 24, 28], t) + [255]
    return pixel


def rounded(w, h, r, fill, border, bw):
    def pixel(x, y):
        cx = min(max(x + 0.5, r), w - r)
        cy = min(max(y + 0.5, r), h - r)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        if d > r:
            return [0, 0, 0, 0]
        inner = d > r - bw or x < bw or y < bw or x >= w - bw or y >= h - bw
        shade = mix(fill[:3], [max(0, c - 40) for c in fill[:3]], y / h)
        return (border if inner else shade + [fill[3]])
    return pixel


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    png("MenuBackground", 160, 90, road_scene([13, 27, 42], [27, 73, 101], [30, 52, 40]))
    png("LoadingBackground", 160, 90, road_scene([20, 14, 36], [92, 48, 84], [34, 30, 44]))
    png("SplashLogo", 160, 90, road_scene([8, 8, 12], [120, 40, 30], [24, 20, 20]))
    # white: the scene tints it (a dark blue-black panel)
    png("LanguagePanel", 32, 32, rounded(32, 32, 4, [255, 255, 255, 255], [255, 255, 255, 255], 1))
    png("ButtonLanguage", 96, 32, rounded(96, 32, 10, [226, 120, 40, 255], [255, 214, 150, 255], 2))
    png("ButtonSprite", 96, 32, rounded(96, 32, 10, [226, 120, 40, 255], [255, 214, 150, 255], 2))
    png("ButtonMenu", 120, 20, rounded(120, 20, 8, [32, 120, 200, 235], [170, 220, 255, 255], 2))
    png("LoadingFill", 64, 8, lambda x, y: mix([90, 200, 90], [240, 210, 60], x / 63) + [255])
    def ring(x, y):
        d = math.hypot(x - 15.5, y - 15.5)
        a = (math.atan2(y - 15.5, x - 15.5) + math.pi) / (2 * math.pi)
        return [255, 255, 255, round(255 * a)] if 10 <= d <= 15 else [0, 0, 0, 0]
    png("BusySpinner", 32, 32, ring)


if __name__ == "__main__":
    main()
