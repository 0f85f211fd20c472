#!/usr/bin/env python3
"""Draws the pictures of the device selection window and the application as SVG files.

Run from anywhere:  python3 tools/pictures/generate_pictures.py
It rewrites resources/pictures/. The SVG files are committed, so building the program never
runs this script.

Resource names (file name without extension; the program looks them up ignoring letter case):
  Chip<NAME>, Chip<NAME>Hot, Chip<NAME>Disabled
      picture of a chip button in its normal, hot (mouse over) and disabled state, 48 x 40.
      NAME is the button's caption without "/..." (KSC526/528 -> KSC526, KSC560/B -> KSC560).
      Hidden buttons show the picture of the chip they select: KSC420S, KSC420D, VXT602 and
      420SAA use ChipKSC420, VXT601 uses ChipKSC414, the development KSC424 uses ChipKSC424.
  MainOtpix    banner of the device selection window, 400 x 64
  MainKelvra   maker's logo, 160 x 48
  OtpixIcon    application icon, 256 x 256
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "pictures")

# Button caption -> (package drawn, sensing kind). The package is the chip's first package.
CHIPS = {
    "KSC412": ("sot", "touch"), "KSC414": ("sot", "touch"), "KSC416": ("sot", "touch"),
    "KSC418": ("dfn6", "touch"), "KSC420": ("sot", "touch"), "KSC420C": ("sot", "prox"),
    "KSC424": ("sot", "prox"), "KSC910": ("so8", "water"), "KSC410": ("dfn6", "touch"),
    "KSC526": ("dfn8", "sar"), "KSC530": ("dfn8", "touch"), "KSC510": ("dfn6", "sar"),
    "KSC532": ("dfn6", "sar"), "KSC430": ("so8", "touch"), "KSC440": ("so8", "prox"),
    "KSC442": ("so14", "touch"), "KSC534": ("msop", "prox"), "KSC544": ("msop", "prox"),
    "KSC550": ("msop", "touch"), "KSC820": ("msop", "touch"), "KSC930": ("so8", "water"),
    "KSC432": ("so8", "touch"), "KSC536": ("msop", "prox"), "KSC552": ("msop", "prox"),
    "KSC514": ("msop", "sar"), "KSC560": ("dfn8", "prox"), "KSC540": ("qfn", "touch"),
    "KSC520": ("qfn", "prox"), "KSC556": ("qfn", "prox"), "KSC620": ("qfn", "touch"),
    "KSC630": ("qfn", "touch"),
}
# Channel group of each button: the accent colour of its picture.
GROUPS = {
    1: ["KSC412", "KSC414", "KSC416", "KSC418", "KSC420", "KSC420C", "KSC424", "KSC910", "KSC410",
        "KSC526", "KSC530", "KSC510", "KSC532"],
    2: ["KSC430", "KSC440", "KSC442", "KSC534", "KSC544", "KSC550", "KSC820", "KSC930"],
    3: ["KSC432", "KSC536", "KSC552", "KSC514", "KSC560"],
    4: ["KSC540", "KSC520", "KSC556", "KSC620", "KSC630"],
}
ACCENT = {1: "#1F6FB2", 2: "#2E8B57", 3: "#D9822B", 4: "#7B4BA8"}

# Colours per state: package body, body edge, pins, marking, accent strength.
STATES = {
    "": dict(body="#2B2F36", edge="#15181C", pin="#B8BEC6", mark="#D7DCE2", glow=None, grey=False),
    "Hot": dict(body="#3A404A", edge="#0E1114", pin="#E3E7EC", mark="#FFFFFF", glow="#FFD54A", grey=False),
    "Disabled": dict(body="#9A9DA1", edge="#85888C", pin="#C9CBCE", mark="#E4E5E6", glow=None, grey=True),
}


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            % (width, height, width, height) + body + "</svg>\n")


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=1):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s/>\n' % (x, y, w, h, rx, fill, s)


def pins_side(n, x0, y0, length, across, vertical, colour):
    """n pins spread along one side; vertical: the pins stick out left or right."""
    out, pitch = "", length / n
    for k in range(n):
        c = (k + 0.5) * pitch
        if vertical:
            out += rect(x0, y0 + c - 1.1, across, 2.2, colour)
        else:
            out += rect(x0 + c - 1.1, y0, 2.2, across, colour)
    return out


def package(kind, st):
    """The chip package, drawn centred in the left 30 x 40 of the picture."""
    body, edge, pin = st["body"], st["edge"], st["pin"]
    if kind in ("sot", "so8", "so14", "msop"):
        per_side = {"sot": 3, "so8": 4, "so14": 7, "msop": 5}[kind]
        w, h = {"sot": (12, 18), "so8": (14, 22), "so14": (14, 30), "msop": (12, 22)}[kind]
        x, y = 16 - w / 2, 20 - h / 2
        out = pins_side(per_side, x - 4, y + 1, h - 2, 4, True, pin)
        out += pins_side(per_side, x + w, y + 1, h - 2, 4, True, pin)
        out += rect(x, y, w, h, body, 1.5, edge)
        out += '<circle cx="%g" cy="%g" r="1.3" fill="%s"/>\n' % (x + 3, y + 3, st["mark"])
        return out
    side, per_side = {"dfn6": (14, 3), "dfn8": (16, 4), "qfn": (22, 5)}[kind]
    x, y = 16 - side / 2, 20 - side / 2
    out = rect(x, y, side, side, body, 1.5, edge)
    # Exposed pads along the edges, drawn inside the outline as on the underside view.
    for k in range(per_side):
        c = (k + 0.5) * (side - 4) / per_side + 2
        out += rect(x + 0.8, y + c - 0.9, 2.4, 1.8, pin) + rect(x + side - 3.2, y + c - 0.9, 2.4, 1.8, pin)
        if kind == "qfn":
            out += rect(x + c - 0.9, y + 0.8, 1.8, 2.4, pin) + rect(x + c - 0.9, y + side - 3.2, 1.8, 2.4, pin)
    out += rect(x + side / 2 - side / 6, y + side / 2 - side / 6, side / 3, side / 3, st["pin"], 0.8)
    out += '<circle cx="%g" cy="%g" r="1.1" fill="%s"/>\n' % (x + 4.2, y + 4.2, st["mark"])
    return out


def sensing(kind, colour):
    """The sensing symbol in the right 18 x 40: a finger pad, waves, a drop or a body outline."""
    out = '<g fill="none" stroke="%s" stroke-width="1.6" stroke-linecap="round">\n' % colour
    if kind == "touch":
        # A fingertip resting on a round electrode.
        out += '<ellipse cx="39" cy="27" rx="7" ry="2.6"/>\n'
        out += '<path d="M35.5 26 L35.5 15 A3.5 3.5 0 0 1 42.5 15 L42.5 26" fill="%s" fill-opacity="0.25"/>\n' % colour
        out += '<path d="M37.2 15.5 A1.8 1.8 0 0 1 40.8 15.5" stroke-width="1.2"/>\n'
    elif kind == "prox":
        out += '<circle cx="39" cy="26" r="2.4" fill="%s"/>\n' % colour
        out += ('<path d="M34.5 21 A6.5 6.5 0 0 1 43.5 21"/>\n<path d="M32 17 A10 10 0 0 1 46 17"/>\n'
                '<path d="M29.5 13 A13.5 13.5 0 0 1 48.5 13"/>\n')
    elif kind == "sar":
        # A body approaching the sensor: a head and shoulders beside radiating arcs.
        out += '<circle cx="44" cy="15" r="2.6" fill="%s"/>\n' % colour
        out += '<path d="M39.5 27 A4.5 5 0 0 1 48.5 27"/>\n'
        out += '<path d="M33 17 A5 5 0 0 1 33 25"/>\n<path d="M30 14 A9 9 0 0 1 30 28"/>\n'
    else:  # water-tolerant or level sensing
        out += '<path d="M39 11 C39 11 33 19 33 23 A6 6 0 0 0 45 23 C45 19 39 11 39 11 Z" fill="%s" fill-opacity="0.25"/>\n' % colour
        out += '<path d="M36.5 24 A2.5 2.5 0 0 0 39 26.5"/>\n'
    return out + "</g>\n"


def channel_marks(group, colour):
    """One small bar per channel (four for the 4+ group) along the bottom edge."""
    out = ""
    for k in range(group):
        out += rect(31 + k * 4.4, 34, 3.2, 3, colour, 0.8)
    return out


def chip_picture(name, state):
    pkg, kind = CHIPS[name]
    st = STATES[state]
    group = next(g for g, names in GROUPS.items() if name in names)
    colour = "#9EA1A5" if st["grey"] else ACCENT[group]
    body = ""
    if st["glow"]:
        body += rect(1, 1, 46, 38, "#FFF8DC", 6, st["glow"], 1.5)
    body += package(pkg, st) + sensing(kind, colour) + channel_marks(group, colour)
    return svg(48, 40, body)


def banner():
    body = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#0E3A5F"/><stop offset="1" stop-color="#1F6FB2"/>'
            '</linearGradient></defs>\n')
    body += rect(0, 0, 400, 64, "url(#sky)", 6)
    # A row of fuses, the last two burned open.
    for k in range(6):
        x = 326 + k * 11
        burned = k >= 4
        body += rect(x, 18, 7, 28, "none", 2, "#CFE3F5", 1.2)
        if burned:
            body += '<path d="M%g 20 L%g 29 M%g 35 L%g 44" stroke="#FFB347" stroke-width="1.6"/>\n' % (
                x + 3.5, x + 3.5, x + 3.5, x + 3.5)
        else:
            body += rect(x + 2.5, 20, 2, 24, "#CFE3F5")
    body += ('<text x="20" y="40" font-family="Verdana, DejaVu Sans, sans-serif" font-size="30" '
             'font-weight="bold" fill="#FFFFFF">Otpix</text>\n')
    body += ('<text x="122" y="30" font-family="Verdana, DejaVu Sans, sans-serif" font-size="11" '
             'fill="#CFE3F5">OTP configuration for</text>\n')
    body += ('<text x="122" y="45" font-family="Verdana, DejaVu Sans, sans-serif" font-size="11" '
             'fill="#CFE3F5">Kelvra touch &amp; proximity sensors</text>\n')
    return svg(400, 64, body)


def logo():
    body = '<g fill="none" stroke="#1F6FB2" stroke-width="3" stroke-linecap="round">\n'
    body += '<path d="M10 8 L10 40"/>\n<path d="M10 24 L24 8"/>\n<path d="M10 24 L24 40"/>\n'
    body += '<path d="M30 14 A12 12 0 0 1 30 34" stroke-width="2.2"/>\n'
    body += '<path d="M36 9 A18 18 0 0 1 36 39" stroke-width="2.2" stroke-opacity="0.6"/>\n</g>\n'
    body += ('<text x="50" y="32" font-family="Verdana, DejaVu Sans, sans-serif" font-size="22" '
             'font-weight="bold" letter-spacing="2" fill="#0E3A5F">KELVRA</text>\n')
    return svg(160, 48, body)


def icon():
    body = rect(8, 8, 240, 240, "#0E3A5F", 44)
    body += pins_side(5, 36, 68, 120, 26, True, "#B8BEC6")
    body += pins_side(5, 194, 68, 120, 26, True, "#B8BEC6")
    body += rect(62, 56, 132, 144, "#2B2F36", 12, "#CFE3F5", 3)
    body += '<circle cx="82" cy="76" r="7" fill="#CFE3F5"/>\n'
    # A fuse link, burned open in the middle, with the spark of the burn.
    body += '<path d="M128 92 L128 118 M128 140 L128 166" stroke="#CFE3F5" stroke-width="10" stroke-linecap="round"/>\n'
    body += '<path d="M128 121 L118 130 L136 129 L126 139" fill="none" stroke="#FFB347" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>\n'
    return svg(256, 256, body)


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        if old.endswith(".svg"):
            os.remove(os.path.join(OUT, old))
    files = {"MainOtpix": banner(), "MainKelvra": logo(), "OtpixIcon": icon()}
    for name in CHIPS:
        for state in STATES:
            files["Chip%s%s" % (name, state)] = chip_picture(name, state)
    for name, text in files.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="ascii", newline="\n") as fh:
            fh.write(text)
    print("%d pictures written to %s" % (len(files), os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
