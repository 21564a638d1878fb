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


def road_scene(top, horizon, ground, w=160, h=90):
    # sky to the horizon, then the road in perspective with lane marks
    def pixel(x, y):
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


# --- anti-aliased shapes: layers composited over each other, 4x4 samples a pixel


def layered(w, h, layers, ss=4):
    """Each layer is (inside(x, y), colour(x, y) -> [r, g, b, a]) in pixel units."""
    def pixel(x, y):
        acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
        for sy in range(ss):
            for sx in range(ss):
                px, py = x + (sx + 0.5) / ss, y + (sy + 0.5) / ss
                r = g = b = a = 0.0
                for inside, colour in layers:
                    if not inside(px, py):
                        continue
                    c = colour(px, py)
                    ca = c[3] / 255.0
                    r, g, b = c[0] * ca + r * (1 - ca), c[1] * ca + g * (1 - ca), c[2] * ca + b * (1 - ca)
                    a = ca + a * (1 - ca)
                acc[0] += r; acc[1] += g; acc[2] += b; acc[3] += a
        n = ss * ss
        a = acc[3] / n
        if a <= 0:
            return [0, 0, 0, 0]
        return [round(acc[i] / n / a) for i in range(3)] + [round(255 * a)]
    return pixel


def rrect(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def disc(cx, cy, r0, r1=None):
    # a disc of radius r0, or the ring between r0 and r1
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        return d <= r0 if r1 is None else r0 <= d <= r1
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def stroke(points, width):
    # a thick polyline with round joints
    def inside(x, y):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            if math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2:
                return True
        return False
    return inside


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def solid(c, a=255):
    return lambda x, y: list(c) + [a]


def vertical(top, bottom, y0, y1, a=255):
    return lambda x, y: mix(top, bottom, (y - y0) / max(1e-6, y1 - y0)) + [a]


def lighter(c, k):
    return mix(c, [255, 255, 255], k)


def darker(c, k):
    return mix(c, [0, 0, 0], k)


def button_layers(w, h, base, r=None, alpha=255):
    # a rim, a face shaded top to bottom and a soft shine over its upper half
    r = min(h / 2 - 0.5, w / 2 - 0.5) if r is None else r
    rim = rrect(0.5, 0.5, w - 0.5, h - 0.5, r)
    face = rrect(2.5, 2.5, w - 2.5, h - 2.5, max(1, r - 2))
    shine = both(face, lambda x, y: y < h * 0.48)
    return [(rim, solid(lighter(base, 0.55), alpha)),
            (face, vertical(lighter(base, 0.1), darker(base, 0.3), 2, h - 2, alpha)),
            (shine, solid([255, 255, 255], 40))]


def button(w, h, base, r=None, alpha=255):
    return layered(w, h, button_layers(w, h, base, r, alpha))


def panel(w, h, fill, rim, r, alpha=240):
    return layered(w, h, [(rrect(0.5, 0.5, w - 0.5, h - 0.5, r), solid(rim, 255)),
                          (rrect(2.5, 2.5, w - 2.5, h - 2.5, r - 2),
                           vertical(lighter(fill, 0.08), darker(fill, 0.25), 2, h - 2, alpha))])


def backdrop(w, h, centre, edge):
    # a soft radial light in the middle of a dark screen
    def pixel(x, y):
        d = math.hypot((x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2))
        return mix(centre, edge, d / 1.2) + [255]
    return pixel


def gift_box(base, ribbon):
    # a box with a lid, a ribbon across both and two loops on top
    w = h = 48
    return layered(w, h, [
        (disc(18, 11, 4, 7.5), solid(ribbon)),
        (disc(30, 11, 4, 7.5), solid(ribbon)),
        (rrect(8, 22, 40, 44, 2), vertical(base, darker(base, 0.3), 22, 44)),
        (rrect(5, 15, 43, 23, 2), vertical(lighter(base, 0.25), base, 15, 23)),
        (lambda x, y: 21 <= x <= 27 and 15 <= y <= 44, vertical(lighter(ribbon, 0.2), darker(ribbon, 0.15), 15, 44)),
    ])


def cash(stack):
    # `stack` green bills piled up, the top one with a round mark
    w = h = 32
    layers = []
    for i in range(stack):
        y = 22 - i * 6
        layers.append((rrect(3, y, 29, y + 8, 2), solid(darker([70, 170, 90], 0.25))))
        layers.append((rrect(4, y + 1, 28, y + 7, 1.5), vertical([120, 210, 120], [70, 160, 80], y, y + 8)))
    top = 22 - (stack - 1) * 6
    layers.append((disc(16, top + 4, 2.2), solid([220, 250, 210])))
    return layered(w, h, layers)


def chest():
    w = h = 32
    gold = [232, 180, 60]
    return layered(w, h, [
        (rrect(3, 8, 29, 28, 4), solid(darker([150, 90, 40], 0.3))),
        (rrect(4, 9, 28, 27, 3), vertical([190, 120, 60], [130, 75, 35], 9, 27)),
        (lambda x, y: 4 <= x <= 28 and 15 <= y <= 17, solid(gold)),
        (rrect(13, 13, 19, 21, 1.5), solid(gold)),
        (disc(16, 17, 1.2), solid([90, 50, 20])),
    ])


def padlock():
    w = h = 32
    body = [226, 184, 70]
    return layered(w, h, [
        (both(disc(16, 13, 6, 9.5), lambda x, y: y <= 14), solid([190, 196, 206])),
        (lambda x, y: (6.5 <= x <= 10 or 22 <= x <= 25.5) and 13 <= y <= 17, solid([190, 196, 206])),
        (rrect(4, 14, 28, 30, 3.5), solid(darker(body, 0.4))),
        (rrect(5.5, 15.5, 26.5, 28.5, 2.5), vertical(lighter(body, 0.2), darker(body, 0.15), 15, 29)),
        (disc(16, 20.5, 2.6), solid([90, 64, 24])),
        (polygon([(14.8, 21), (17.2, 21), (17.8, 26), (14.2, 26)]), solid([90, 64, 24])),
    ])


def check_mark():
    w = h = 32
    green = [60, 180, 90]
    return layered(w, h, [
        (disc(16, 16, 15.2), solid([235, 255, 235])),
        (disc(16, 16, 13.6), vertical(lighter(green, 0.15), darker(green, 0.2), 2, 30)),
        (stroke([(9, 16.5), (14, 21.5), (23, 11)], 4.2), solid([255, 255, 255])),
    ])


def close_button():
    w = h = 48
    red = [212, 58, 52]
    return layered(w, h, [
        (disc(24, 24, 23.2), solid([255, 200, 190])),
        (disc(24, 24, 21), vertical(lighter(red, 0.1), darker(red, 0.3), 3, 45)),
        (both(disc(24, 24, 21), lambda x, y: y < 22), solid([255, 255, 255], 36)),
        (stroke([(16, 16), (32, 32)], 5), solid([255, 255, 255])),
        (stroke([(32, 16), (16, 32)], 5), solid([255, 255, 255])),
    ])


def video_button(base):
    # a button with a play triangle at its left end (the caption takes the middle)
    w, h = 96, 32
    return layered(w, h, button_layers(w, h, base) + [
        (rrect(8, 8, 26, 24, 3), solid([255, 255, 255], 230)),
        (polygon([(14, 11.5), (14, 20.5), (21.5, 16)]), solid(darker(base, 0.2))),
    ])


def arrow_button(w, h, base, left):
    # a button shaped as an arrow; the caption sits in its body
    def flip(pts):
        return [(w - x, y) for x, y in pts] if left else pts
    outer = flip([(1, 6), (w * 0.62, 6), (w * 0.62, 1), (w - 1, h / 2), (w * 0.62, h - 1), (w * 0.62, h - 6), (1, h - 6)])
    inner = flip([(3.5, 8.5), (w * 0.62 + 2.5, 8.5), (w * 0.62 + 2.5, 6), (w - 4.5, h / 2), (w * 0.62 + 2.5, h - 6),
                  (w * 0.62 + 2.5, h - 8.5), (3.5, h - 8.5)])
    return layered(w, h, [(polygon(outer), solid(lighter(base, 0.55))),
                          (polygon(inner), vertical(lighter(base, 0.1), darker(base, 0.3), 2, h - 2)),
                          (both(polygon(inner), lambda x, y: y < h * 0.48), solid([255, 255, 255], 40))])


def glow():
    w = h = 64
    def pixel(x, y):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32
        rays = 0.5 + 0.5 * math.cos(8 * math.atan2(y + 0.5 - 32, x + 0.5 - 32))
        a = max(0.0, 1 - d) ** 1.5 * (0.55 + 0.45 * rays)
        return [255, 236, 150, round(255 * min(1.0, a))]
    return pixel


def picker_handle():
    w = h = 32
    return layered(w, h, [(disc(16, 16, 10.5, 15.5), solid([30, 30, 36])),
                          (disc(16, 16, 12, 14), solid([255, 255, 255]))])


def option_frame():
    # a bright frame over a chosen option, open in the middle for its caption
    w, h = 64, 32
    return layered(w, h, [(both(rrect(0.5, 0.5, w - 0.5, h - 0.5, 8),
                                lambda x, y: not rrect(3.5, 3.5, w - 3.5, h - 3.5, 5)(x, y)),
                           solid([255, 214, 80])),
                          (rrect(3.5, 3.5, w - 3.5, h - 3.5, 5), solid([255, 214, 80], 46))])


def social_button(base):
    # told apart by colour; the caption names the page
    return button(96, 32, base)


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

    # panels and windows
    png("PanelWindow", 192, 128, panel(192, 128, [28, 40, 64], [96, 140, 200], 12))
    png("PopupWindow", 160, 96, panel(160, 96, [40, 32, 64], [150, 120, 210], 12))
    png("SocialPanel", 64, 128, panel(64, 128, [20, 28, 44], [80, 110, 160], 10, 220))
    png("ProfilePanel", 128, 96, panel(128, 96, [20, 28, 44], [80, 110, 160], 10, 220))
    png("RewardsBackground", 160, 90, backdrop(160, 90, [40, 110, 140], [8, 18, 36]))
    png("GiftsBackground", 160, 90, backdrop(160, 90, [110, 50, 120], [20, 8, 30]))
    png("Map", 80, 48, road_scene([40, 90, 150], [150, 190, 220], [60, 110, 60], 80, 48))

    # buttons
    png("MenuButton", 96, 32, button(96, 32, [30, 150, 150]))
    png("ButtonGreen", 96, 32, button(96, 32, [50, 170, 70]))
    png("ButtonBlue", 96, 32, button(96, 32, [40, 110, 210]))
    png("ButtonRed", 96, 32, button(96, 32, [200, 50, 50]))
    png("ButtonDialog", 96, 32, button(96, 32, [60, 120, 200]))
    png("ButtonOption", 64, 32, button(64, 32, [60, 72, 96], 8))
    png("AdButton", 96, 32, button(96, 32, [220, 170, 40]))
    png("LoginButton", 96, 32, button(96, 32, [50, 150, 90]))
    png("LogoutButton", 96, 32, button(96, 32, [150, 70, 70]))
    png("SocialButton", 96, 32, button(96, 32, [80, 90, 180]))
    png("ProfileButton", 96, 32, button(96, 32, [150, 90, 170]))
    png("VideoButton", 96, 32, video_button([150, 60, 190]))
    png("ButtonVideo", 96, 32, video_button([150, 60, 190]))
    png("ButtonLeft", 48, 40, arrow_button(48, 40, [40, 110, 210], True))
    png("ButtonRight", 48, 40, arrow_button(48, 40, [40, 110, 210], False))
    png("ButtonClose", 48, 48, close_button())
    png("FacebookIcon", 96, 32, social_button([50, 90, 170]))
    png("InstagramIcon", 96, 32, social_button([190, 70, 130]))
    png("YoutubeIcon", 96, 32, social_button([190, 50, 50]))
    png("TwitterIcon", 96, 32, social_button([40, 150, 210]))

    # controls and marks
    png("OptionSelected", 64, 32, option_frame())
    png("SliderTrack", 96, 16, layered(96, 16, [(rrect(0.5, 3.5, 95.5, 12.5, 4.5), solid([20, 24, 34], 230)),
                                                (rrect(1.5, 4.5, 94.5, 11.5, 3.5), vertical([50, 58, 76], [80, 90, 110], 4, 12))]))
    png("InputField", 96, 24, layered(96, 24, [(rrect(0.5, 0.5, 95.5, 23.5, 5), solid([150, 170, 200])),
                                               (rrect(2, 2, 94, 22, 3.5), vertical([14, 18, 28], [30, 36, 50], 2, 22))]))
    png("PickerHandle", 32, 32, picker_handle())
    png("Lock", 32, 32, padlock())
    png("Selected", 32, 32, check_mark())
    png("GiftGlow", 64, 64, glow())
    png("Gift-Small", 48, 48, gift_box([70, 150, 210], [250, 220, 90]))
    png("Gift-Medium", 48, 48, gift_box([190, 70, 150], [250, 220, 90]))
    png("Gift-Large", 48, 48, gift_box([220, 80, 60], [250, 235, 140]))
    png("Cash-Small", 32, 32, cash(1))
    png("Cash-Medium", 32, 32, cash(2))
    png("Cash-Large", 32, 32, cash(3))
    png("Cash-Chest", 32, 32, chest())
    # white: the scene tints these (a preset's colour, the picked colour on the add
    # button, a red notice dot)
    png("Swatch", 32, 32, layered(32, 32, [(rrect(0.5, 0.5, 31.5, 31.5, 6), solid([190, 190, 190])),
                                           (rrect(2.5, 2.5, 29.5, 29.5, 4.5), solid([255, 255, 255]))]))
    png("ButtonSmall", 32, 32, layered(32, 32, [(rrect(0.5, 0.5, 31.5, 31.5, 8), solid([150, 150, 150])),
                                                (rrect(2.5, 2.5, 29.5, 29.5, 6), vertical([255, 255, 255], [215, 215, 215], 2, 30))]))
    png("RedDot", 16, 16, layered(16, 16, [(disc(8, 8, 7.5), solid([255, 255, 255]))]))


if __name__ == "__main__":
    main()
