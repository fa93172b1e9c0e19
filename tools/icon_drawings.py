"""The program's own pictures, drawn on a 16 x 16 grid as SVG shapes.

Every drawing is a function that returns a list of SVG elements (texts). Drawings are made
from a few shapes in a small set of colours, one colour pair per family of elements, so
that the pictures of one kind look alike wherever they appear (explorer, palette, tabs,
menus). `tools/gen_icons.py` names which drawing serves which picture.
"""

from __future__ import annotations

# (fill, outline) per family.
INK = "#3b4252"
CLASS = ("#fff1b8", "#9a7b12")
INTERFACE = ("#d6ecff", "#2f6fb0")
ENUMERATION = ("#dff5d8", "#3c8a2e")
SIGNAL = ("#ffe0c2", "#b3641e")
EXCEPTION = ("#ffd6d6", "#b02a2a")
COMPONENT = ("#e6dcff", "#5b3fa6")
NODE = ("#d9e4ee", "#4a6378")
USECASE = ("#e8f4ff", "#2f6fb0")
STATE = ("#e3f5ea", "#2e7d4f")
ACTIVITY = ("#fdf0e0", "#a0601a")
PACKAGE = ("#f3dcb0", "#8b5a2b")
PROJECT = ("#cfe3ff", "#2b5797")
INSTANCE = ("#f0f0f0", "#555c66")
NOTE = ("#fffbd6", "#8c8440")
ATTRIBUTE = ("#bfe6ef", "#2a7f94")
OPERATION = ("#f4cde2", "#a63d78")
EVENT = ("#fff0f0", "#c0392b")
PAPER = ("#ffffff", "#6b7785")
ACCENT = "#2b5797"
GOOD = "#2e8b3d"
BAD = "#c0392b"
GOLD = ("#f2c94c", "#9a7410")


def _attrs(**attrs: object) -> str:
    parts = []
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{value}"')
    return " ".join(parts)


def rect(x, y, w, h, fill="none", stroke=INK, rx=None, width=1, dash=None):
    return f"<rect {_attrs(x=x, y=y, width=w, height=h, rx=rx, fill=fill, stroke=stroke, stroke_width=width, stroke_dasharray=dash)}/>"


def line(x1, y1, x2, y2, stroke=INK, width=1, dash=None, cap=None):
    return f"<line {_attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width, stroke_dasharray=dash, stroke_linecap=cap)}/>"


def circle(cx, cy, r, fill="none", stroke=INK, width=1, dash=None):
    return f"<circle {_attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=width, stroke_dasharray=dash)}/>"


def ellipse(cx, cy, rx, ry, fill="none", stroke=INK, width=1, dash=None):
    return f"<ellipse {_attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke, stroke_width=width, stroke_dasharray=dash)}/>"


def path(d, fill="none", stroke=INK, width=1, dash=None, join="round", cap="round"):
    return f"<path {_attrs(d=d, fill=fill, stroke=stroke, stroke_width=width, stroke_dasharray=dash, stroke_linejoin=join, stroke_linecap=cap)}/>"


def poly(points, fill="none", stroke=INK, width=1):
    text = " ".join(f"{x},{y}" for x, y in points)
    return f"<polygon {_attrs(points=text, fill=fill, stroke=stroke, stroke_width=width, stroke_linejoin='round')}/>"


def group(elements, transform):
    return f'<g transform="{transform}">' + "".join(elements) + "</g>"


def shrink(elements, scale=0.62, dx=0.0, dy=0.0):
    """A drawing made smaller, for a glyph inside another picture."""
    return [group(elements, f"translate({dx} {dy}) scale({scale})")]


# ---- element pictures ------------------------------------------------------------------

def unknown():
    return [rect(2.5, 2.5, 11, 11, "#eeeeee", "#888888", rx=1.5), circle(8, 8, 1.5, "#888888", "none")]


def folder():
    f, s = PACKAGE
    return [path("M1.5 4.5 V13.5 H14.5 V5.5 H7.5 L6 3.5 H2.5 Z", f, s)]


def folder_open():
    f, s = PACKAGE
    return [path("M1.5 4.5 V13.5 H12.5 L14.5 7.5 H4.5 L2.5 13 M1.5 4.5 L2.5 3.5 H6 L7.5 5.5 H12.5 V7.5", f, s)]


def document():
    f, s = PAPER
    return [path("M3.5 1.5 H10 L12.5 4 V14.5 H3.5 Z", f, s), path("M10 1.5 V4 H12.5", "none", s),
            line(5.5, 7.5, 10.5, 7.5, s), line(5.5, 9.5, 10.5, 9.5, s), line(5.5, 11.5, 9, 11.5, s)]


def unit_file():
    return document() + [rect(5.5, 5.5, 5, 3, PACKAGE[0], PACKAGE[1])]


def package():
    f, s = PACKAGE
    return [path("M1.5 3.5 H7 V5.5 H14.5 V13.5 H1.5 Z", f, s), line(1.5, 5.5, 7, 5.5, s)]


def project():
    f, s = PROJECT
    return [path("M1.5 3.5 H7 V5.5 H14.5 V13.5 H1.5 Z", f, s), line(1.5, 5.5, 7, 5.5, s),
            rect(4.5, 7.5, 3, 2, "#ffffff", s), rect(9.5, 9.5, 3, 2, "#ffffff", s),
            path("M6 9.5 V10.5 H9.5", "none", s)]


def model():
    return package() + [path("M8 7 L11 12 H5 Z", "#ffffff", PACKAGE[1])]


def subsystem():
    s = PACKAGE[1]
    return package() + [path("M8 7.5 V9.5 M5.5 12 V9.5 H10.5 V12", "none", s)]


def unit_mark():
    f, s = PAPER
    return [path("M10.5 8.5 H13.5 L15.5 10.5 V15.5 H10.5 Z", f, ACCENT)]


def lock_mark():
    f, s = GOLD
    return [path("M11.5 11 V9.8 A1.9 1.9 0 0 1 15.3 9.8 V11", "none", s),
            rect(10.5, 11, 5.5, 4.5, f, s, rx=0.8)]


def klass():
    f, s = CLASS
    return [rect(2.5, 2.5, 11, 11, f, s), line(2.5, 6, 13.5, 6, s), line(2.5, 9.5, 13.5, 9.5, s)]


def interface():
    f, s = INTERFACE
    return [circle(8, 5.5, 3.5, f, s, width=1.2), line(8, 9, 8, 14.5, s, width=1.2)]


def enumeration():
    f, s = ENUMERATION
    return [rect(2.5, 2.5, 11, 11, f, s), line(2.5, 6, 13.5, 6, s),
            circle(5, 8.5, 0.8, s, "none"), line(6.5, 8.5, 11.5, 8.5, s),
            circle(5, 11, 0.8, s, "none"), line(6.5, 11, 11.5, 11, s)]


def signal():
    f, s = SIGNAL
    return [path("M1.5 4.5 H11 L14.5 8 L11 11.5 H1.5 Z", f, s)]


def exception():
    f, s = EXCEPTION
    return [path("M1.5 4.5 H11 L14.5 8 L11 11.5 H1.5 Z", f, s), path("M7.5 5.5 L5.5 8.5 H8 L6.5 11", "none", s)]


def component():
    f, s = COMPONENT
    return [rect(4.5, 2.5, 10, 11, f, s), rect(2.5, 4.5, 4, 2, "#ffffff", s), rect(2.5, 9.5, 4, 2, "#ffffff", s)]


def component_instance():
    return component() + [line(7, 15, 14.5, 15, COMPONENT[1])]


def node():
    f, s = NODE
    return [path("M1.5 5.5 L4.5 2.5 H14.5 V11.5 L11.5 14.5", f, s), rect(1.5, 5.5, 10, 9, f, s),
            path("M11.5 5.5 L14.5 2.5", "none", s)]


def node_instance():
    f, s = NODE
    return [path("M1.5 5.5 L4.5 2.5 H14.5 V11.5 L11.5 14.5", f, s), rect(1.5, 5.5, 10, 9, f, s),
            path("M11.5 5.5 L14.5 2.5", "none", s), line(3.5, 12, 9.5, 12, s)]


def usecase():
    f, s = USECASE
    return [ellipse(8, 8, 6.5, 4.5, f, s, width=1.1)]


def actor():
    return [circle(8, 3.5, 2, "#ffffff", INK), path("M8 5.5 V10 M4 7.5 H12 M8 10 L4.5 14.5 M8 10 L11.5 14.5", "none", INK, width=1.1)]


def activity_graph():
    f, s = ACTIVITY
    return [rect(1.5, 1.5, 13, 13, "#ffffff", s, rx=2), rect(3.5, 3.5, 9, 3.5, f, s, rx=1.75),
            line(8, 7, 8, 9.5, s), path("M6.5 8.5 L8 10 L9.5 8.5", "none", s), circle(8, 12, 1.5, s, "none")]


def state_machine():
    f, s = STATE
    return [rect(1.5, 1.5, 7, 5, f, s, rx=1.5), rect(7.5, 9.5, 7, 5, f, s, rx=1.5),
            path("M5 6.5 V12 H7.5 M6 11 L7.5 12 L6 13", "none", s)]


def state():
    f, s = STATE
    return [rect(1.5, 3.5, 13, 9, f, s, rx=3)]


def composite_state():
    f, s = STATE
    return [rect(1.5, 1.5, 13, 13, f, s, rx=2.5), line(1.5, 5, 14.5, 5, s),
            rect(3.5, 7, 4, 3, "#ffffff", s, rx=1), rect(8.5, 10, 4, 3, "#ffffff", s, rx=1)]


def submachine_state():
    f, s = STATE
    return [rect(1.5, 2.5, 13, 11, f, s, rx=3), path("M4 10.5 H6 M6 9 V12 M6 10.5 H8.5 M8.5 9 V12 M8.5 10.5 H11", "none", s),
            line(4, 6, 12, 6, s)]


def collaboration():
    return [ellipse(8, 8, 6.5, 4.5, "#fffdf5", INK, dash="2 1.3")]


def collaboration_instance_set():
    return [ellipse(8, 7, 6.5, 4.5, "#fffdf5", INK, dash="2 1.3"), line(3, 14, 13, 14, INK)]


def interaction():
    return [rect(1.5, 1.5, 5, 3, "#ffffff", INK), rect(9.5, 1.5, 5, 3, "#ffffff", INK),
            line(4, 4.5, 4, 14.5, INK, dash="1.5 1"), line(12, 4.5, 12, 14.5, INK, dash="1.5 1"),
            path("M4 8.5 H11.5 M10 7.5 L11.5 8.5 L10 9.5", "none", ACCENT),
            path("M12 11.5 H4.5 M6 10.5 L4.5 11.5 L6 12.5", "none", ACCENT, dash="1.5 1")]


def interaction_instance_set():
    return [rect(1.5, 1.5, 5, 3, "#ffffff", INK), rect(9.5, 1.5, 5, 3, "#ffffff", INK),
            line(2.5, 3.8, 5.5, 3.8, INK, width=0.6), line(10.5, 3.8, 13.5, 3.8, INK, width=0.6),
            line(4, 4.5, 4, 14.5, INK, dash="1.5 1"), line(12, 4.5, 12, 14.5, INK, dash="1.5 1"),
            path("M4 9 H11.5 M10 8 L11.5 9 L10 10", "none", ACCENT)]


def action_state():
    f, s = ACTIVITY
    return [rect(1.5, 4.5, 13, 7, f, s, rx=3.5)]


def subactivity_state():
    f, s = ACTIVITY
    return action_state() + [path("M5 8 H7 M7 6.5 V9.5 M7 8 H9 M9 6.5 L10.5 6.5 M9 9.5 H10.5", "none", s)]


def decision():
    f, s = ACTIVITY
    return [poly([(8, 1.5), (14.5, 8), (8, 14.5), (1.5, 8)], f, s)]


def initial_state():
    return [circle(8, 8, 4.5, INK, "none")]


def synchronization():
    return [rect(1.5, 6.5, 13, 3, INK, "none")]


def junction_point():
    return [circle(8, 8, 3, INK, "none"), line(1.5, 8, 5, 8, INK), line(11, 8, 14.5, 8, INK)]


def choice_point():
    return [circle(8, 8, 5, "#ffffff", INK, width=1.2)]


def _letter_h(star=False):
    d = "M6 5 V11 M10 5 V11 M6 8 H10"
    elements = [circle(8, 8, 6, "#ffffff", INK), path(d, "none", INK, width=1.2)]
    if star:
        elements.append(path("M12 3.5 V6.5 M10.7 4.2 L13.3 5.8 M13.3 4.2 L10.7 5.8", "none", INK, width=0.8))
    return elements


def shallow_history():
    return _letter_h()


def deep_history():
    return _letter_h(star=True)


def final_state():
    return [circle(8, 8, 5.5, "#ffffff", INK), circle(8, 8, 3, INK, "none")]


def partition():
    f, s = ACTIVITY
    return [rect(1.5, 1.5, 13, 13, "#ffffff", s), line(8, 1.5, 8, 14.5, s), line(1.5, 4.5, 14.5, 4.5, s)]


def attribute():
    f, s = ATTRIBUTE
    return [rect(4.5, 5.5, 9, 6, f, s, rx=1)]


def operation():
    f, s = OPERATION
    return [poly([(9, 4), (14, 8.5), (9, 13), (4, 8.5)], f, s)]


def visibility(kind):
    """UML's visibility marks, + # - ~, at the left."""
    marks = {
        "public": [path("M2.5 6.5 V11.5 M0 9 H5", "none", GOOD, width=1.4)],
        "protected": [path("M1.5 7 V11.5 M3.5 7 V11.5 M0.5 8.3 H4.5 M0.5 10.2 H4.5", "none", "#c98a00", width=1)],
        "private": [path("M0.5 9 H4.5", "none", BAD, width=1.6)],
        "package": [path("M0.3 9.6 C1 7.8 2 7.8 2.5 9 C3 10.2 4 10.2 4.7 8.4", "none", ACCENT, width=1.2)],
    }
    return marks[kind]


def parameter():
    f, s = OPERATION
    return [rect(2.5, 4.5, 11, 7, "#ffffff", s, rx=1), path("M4.5 8 H10.5 M8.5 6 L10.5 8 L8.5 10", "none", s)]


def template_parameter():
    return [rect(2.5, 4.5, 11, 7, "#ffffff", CLASS[1], dash="2 1"), circle(8, 8, 1.2, CLASS[1], "none")]


def enumeration_literal():
    f, s = ENUMERATION
    return [circle(8, 8, 3, f, s, width=1.2), line(8, 5, 8, 11, s, width=0.8)]


def transition():
    return [path("M2 12 C5 3 10 3 14 6 M11 4.2 L14 6 L11 7.5", "none", INK, width=1.1)]


def self_transition():
    return [rect(1.5, 8.5, 8, 6, STATE[0], STATE[1], rx=2),
            path("M7 8.5 C7 3 14 3 13 9 C12.7 11 11.5 11.5 9.5 11.5 M11 10.3 L9.5 11.5 L11 12.8", "none", INK)]


def _action(symbol):
    f, s = ACTIVITY
    return [rect(0.5, 4.5, 15, 7, f, s, rx=3.5)] + symbol


def call_action():
    return _action([path("M4 8 H10.5 M8.5 6 L10.5 8 L8.5 10 M12 5.8 V10.2", "none", ACTIVITY[1])])


def send_action():
    return _action([path("M3.5 6 H10 L12.5 8 L10 10 H3.5 Z", "#ffffff", ACTIVITY[1])])


def create_action():
    return _action([path("M8 5.5 V10.5 M5.5 8 H10.5", "none", GOOD, width=1.5)])


def destroy_action():
    return _action([path("M6 6 L10 10 M10 6 L6 10", "none", BAD, width=1.5)])


def return_action():
    return _action([path("M11.5 6 V8.5 H5 M6.8 6.7 L5 8.5 L6.8 10.3", "none", ACTIVITY[1])])


def uninterpreted_action():
    return _action([line(4.5, 8, 11.5, 8, ACTIVITY[1]), line(4.5, 6.2, 9, 6.2, ACTIVITY[1], width=0.6),
                    line(4.5, 9.8, 10, 9.8, ACTIVITY[1], width=0.6)])


def entry_action():
    return _action([path("M3 8 H8.5 M6.5 6 L8.5 8 L6.5 10 M10.5 5.8 V10.2", "none", GOOD, width=1.2)])


def do_action():
    return _action([path("M10.5 8 A2.5 2.5 0 1 1 9.8 6.2 M10.3 4.9 L9.8 6.3 L8.4 5.8", "none", ACCENT, width=1.1)])


def exit_action():
    return _action([path("M5 5.8 V10.2 M6.5 8 H12.5 M10.5 6 L12.5 8 L10.5 10", "none", BAD, width=1.2)])


def signal_event():
    f, s = EVENT
    return [path("M9.5 1.5 L4 9 H8 L6.5 14.5 L12 7 H8 Z", f, s)]


def call_event():
    f, s = EVENT
    return [circle(8, 8, 6, f, s), path("M4.5 8 H11 M9 6 L11 8 L9 10", "none", s, width=1.1)]


def time_event():
    f, s = EVENT
    return [circle(8, 8, 6, f, s), path("M8 4 V8 L11 9.5", "none", s, width=1.1)]


def change_event():
    f, s = EVENT
    return [poly([(8, 2), (14.5, 13.5), (1.5, 13.5)], f, s)]


def classifier_role():
    f, s = CLASS
    return [rect(1.5, 3.5, 13, 9, f, s), path("M5 10.5 L7 5.5 M8 8 H12", "none", s)]


def object_():
    f, s = INSTANCE
    return [rect(1.5, 3.5, 13, 9, f, s), line(4, 9.5, 12, 9.5, s), line(4, 6.5, 12, 6.5, s, width=0.6)]


def dependency():
    return [path("M2 14 L13.5 2.5", "none", INK, dash="2 1.5"), path("M9 3 L13.5 2.5 L13 7", "none", INK)]


def association():
    return [line(2, 14, 14, 2, INK, width=1.2)]


def directed_association():
    return [line(2, 14, 13.5, 2.5, INK, width=1.2), path("M9 3 L13.5 2.5 L13 7", "none", INK, width=1.2)]


def aggregation():
    return [line(2, 14, 9, 7, INK, width=1.2), poly([(9, 7), (9.3, 3), (13.5, 2.5), (13, 6.7)], "#ffffff", INK)]


def composition():
    return [line(2, 14, 9, 7, INK, width=1.2), poly([(9, 7), (9.3, 3), (13.5, 2.5), (13, 6.7)], INK, INK)]


def generalization():
    return [line(2, 14, 10, 6, INK, width=1.2), poly([(8, 4.5), (14, 2), (11.5, 8)], "#ffffff", INK)]


def realization():
    return [line(2, 14, 10, 6, INK, dash="2 1.5"), poly([(8, 4.5), (14, 2), (11.5, 8)], "#ffffff", INK)]


def association_class():
    f, s = CLASS
    return [line(1.5, 5.5, 14.5, 5.5, INK, width=1.2), line(8, 5.5, 8, 9.5, INK, dash="1.5 1"),
            rect(4.5, 9.5, 7, 5, f, s)]


def link():
    f, s = INSTANCE
    return [rect(0.5, 10.5, 4, 4, f, s), rect(11.5, 1.5, 4, 4, f, s), line(4.5, 10.5, 11.5, 5.5, INK, width=1.2)]


def self_link():
    f, s = INSTANCE
    return [rect(1.5, 7.5, 7, 7, f, s), path("M5 7.5 C5 2 14 2 13 8 C12.5 11 10 11 8.5 11", "none", INK, width=1.2)]


def association_role():
    f, s = CLASS
    return [rect(0.5, 10.5, 4, 4, f, s), rect(11.5, 1.5, 4, 4, f, s), line(4.5, 10.5, 11.5, 5.5, INK, width=1.2),
            line(6.5, 6, 9.5, 4, INK, width=0.8)]


def self_association_role():
    f, s = CLASS
    return [rect(1.5, 7.5, 7, 7, f, s), path("M5 7.5 C5 2 14 2 13 8 C12.5 11 10 11 8.5 11", "none", INK, width=1.2),
            line(11, 2.5, 14, 4.5, INK, width=0.8)]


def _message(arrow, reverse=False, dashed=False):
    y = 8
    x1, x2 = (14, 2) if reverse else (2, 14)
    head = f"M{x2 - 3 if not reverse else x2 + 3} {y - 2.5} L{x2} {y} L{x2 - 3 if not reverse else x2 + 3} {y + 2.5}"
    fill = INK if arrow == "filled" else "none"
    body = [line(x1, y, x2 + (-1 if not reverse else 1) * (2 if arrow == "filled" else 0), y, INK, width=1.2,
                 dash="2 1.3" if dashed else None)]
    if arrow == "filled":
        return body + [path(head + " Z", fill, INK)]
    return body + [path(head, "none", INK, width=1.2)]


def message():
    return _message("filled")


def forward_message():
    return [line(2, 13, 14, 13, INK, width=1)] + shrink(_message("filled"), 1.0, 0, -4)


def reverse_message():
    return [line(2, 13, 14, 13, INK, width=1)] + shrink(_message("filled", reverse=True), 1.0, 0, -4)


def self_message():
    return [line(3, 1.5, 3, 14.5, INK, dash="1.5 1"),
            path("M3 4.5 H11.5 V10.5 H4 M6 8.5 L4 10.5 L6 12.5", "none", INK, width=1.2)]


def stimulus():
    f, s = INSTANCE
    return [line(1.5, 11, 14.5, 11, s), path("M2 6 H11 M9 4 L12 6 L9 8 Z", INK, INK)]


def forward_stimulus():
    return [line(2, 13, 14, 13, INK, width=1)] + shrink(_message("open"), 1.0, 0, -4)


def reverse_stimulus():
    return [line(2, 13, 14, 13, INK, width=1)] + shrink(_message("open", reverse=True), 1.0, 0, -4)


def self_stimulus():
    return [rect(0.5, 1.5, 5, 3, INSTANCE[0], INSTANCE[1]), line(3, 4.5, 3, 14.5, INK, dash="1.5 1"),
            path("M3 6.5 H11.5 V11.5 H4 M6 9.5 L4 11.5 L6 13.5", "none", INK, width=1.1)]


def include():
    return dependency() + [circle(5, 7, 1.3, GOOD, "none")]


def extend():
    return dependency() + [circle(5, 7, 1.3, ACCENT, "none")]


def _diagram(glyph):
    f, s = PAPER
    return [rect(1.5, 1.5, 13, 13, f, s, rx=1), rect(1.5, 1.5, 13, 2.5, ACCENT, ACCENT)] + shrink(glyph, 0.62, 3, 4.6)


def class_diagram():
    return _diagram(klass())


def usecase_diagram():
    return _diagram(usecase() + [line(1, 15, 15, 15, INK)])


def sequence_diagram():
    return _diagram(interaction_instance_set())


def sequence_role_diagram():
    return _diagram(interaction())


def collaboration_diagram():
    return _diagram(link())


def collaboration_role_diagram():
    return _diagram(association_role())


def statechart_diagram():
    return _diagram(state_machine())


def activity_diagram():
    return _diagram(action_state() + [circle(8, 2, 1.5, INK, "none"), line(8, 3.5, 8, 4.5, INK)])


def component_diagram():
    return _diagram(component())


def deployment_diagram():
    return _diagram(node())


# ---- palette ----------------------------------------------------------------------------

def select_tool():
    return [path("M4 1.5 V13 L6.8 10.3 L9 14.8 L10.8 14 L8.6 9.5 H12.5 Z", "#ffffff", INK, width=1)]


def lock_tool():
    f, s = GOLD
    return [path("M5 7 V5 A3 3 0 0 1 11 5 V7", "none", s, width=1.4), rect(3.5, 7, 9, 7.5, f, s, rx=1.2),
            circle(8, 10.3, 1, s, "none"), line(8, 11, 8, 12.5, s)]


def text_tool():
    return [path("M3 3.5 H13 M8 3.5 V13.5 M6 13.5 H10 M3 3.5 V5 M13 3.5 V5", "none", INK, width=1.4)]


def note():
    f, s = NOTE
    return [path("M2.5 1.5 H10.5 L13.5 4.5 V14.5 H2.5 Z", f, s), path("M10.5 1.5 V4.5 H13.5", "none", s),
            line(4.5, 7.5, 11.5, 7.5, s, width=0.7), line(4.5, 9.5, 11.5, 9.5, s, width=0.7),
            line(4.5, 11.5, 9.5, 11.5, s, width=0.7)]


def note_link():
    f, s = NOTE
    return [path("M1.5 1.5 H6.5 L8.5 3.5 V8.5 H1.5 Z", f, s), line(8.5, 8.5, 14.5, 14.5, INK, dash="1.5 1.2")]


def swimlane():
    return partition()


# ---- commands ---------------------------------------------------------------------------

def new_file():
    f, s = PAPER
    return [path("M3.5 1.5 H10 L12.5 4 V14.5 H3.5 Z", f, s), path("M10 1.5 V4 H12.5", "none", s),
            path("M11.5 8.5 V14.5 M8.5 11.5 H14.5", "none", GOOD, width=1.6)]


def open_file():
    f, s = PACKAGE
    return [path("M1.5 3.5 H6 L7.5 5 H12.5 V7.5", f, s), path("M1.5 3.5 V13.5 H12 L14.5 7.5 H4 L1.5 13.5", f, s)]


def save_file():
    f, s = PROJECT
    return [path("M1.5 1.5 H12 L14.5 4 V14.5 H1.5 Z", f, s), rect(4.5, 1.5, 7, 4.5, "#ffffff", s),
            rect(3.5, 9, 9, 5.5, "#ffffff", s), line(9, 2.5, 9, 5, s, width=1.2)]


def save_as():
    return save_file() + [path("M9 13.5 L14.5 8 L15.5 9 L10 14.5 H9 Z", "#f2c94c", INK, width=0.8)]


def close_file():
    return document() + [path("M9 9 L14 14 M14 9 L9 14", "none", BAD, width=1.6)]


def print_():
    f, s = NODE
    return [rect(4.5, 1.5, 7, 4, "#ffffff", s), rect(1.5, 5.5, 13, 6, f, s, rx=1),
            rect(4.5, 9.5, 7, 5, "#ffffff", s), line(6, 11.5, 10, 11.5, s, width=0.7),
            circle(12.5, 7.5, 0.7, GOOD, "none")]


def page_setup():
    f, s = PAPER
    return [rect(2.5, 1.5, 11, 13, f, s), rect(4.5, 3.5, 7, 9, "none", ACCENT, dash="1.2 1")]


def export_diagram():
    return [rect(1.5, 2.5, 13, 11, "#ffffff", PAPER[1]), path("M1.5 11 L5.5 7 L8.5 10 L10.5 8 L14.5 12", "none", GOOD, width=1.1),
            circle(11, 5.5, 1.3, "#f2c94c", "none")]


def cut():
    return [circle(4.5, 12, 2.2, "#ffffff", INK, width=1.2), circle(11.5, 12, 2.2, "#ffffff", INK, width=1.2),
            path("M6 10.3 L11.5 1.5 M10 10.3 L4.5 1.5", "none", INK, width=1.2)]


def copy():
    f, s = PAPER
    return [rect(1.5, 1.5, 8, 10, f, s), rect(6.5, 4.5, 8, 10, f, s),
            line(8.5, 7.5, 12.5, 7.5, s, width=0.7), line(8.5, 9.5, 12.5, 9.5, s, width=0.7),
            line(8.5, 11.5, 11, 11.5, s, width=0.7)]


def copy_diagram():
    return [rect(1.5, 1.5, 8, 10, "#ffffff", PAPER[1])] + shrink(class_diagram(), 0.6, 6, 5.5)


def paste():
    f, s = PACKAGE
    return [rect(2.5, 2.5, 10, 12, f, s, rx=1), rect(5.5, 1.5, 4, 2.5, "#ffffff", s),
            rect(7.5, 6.5, 7, 8, "#ffffff", PAPER[1])]


def delete():
    return [path("M3.5 3.5 L12.5 12.5 M12.5 3.5 L3.5 12.5", "none", BAD, width=2.2)]


def delete_from_model():
    return klass() + [path("M8 8 L14.5 14.5 M14.5 8 L8 14.5", "none", BAD, width=1.8)]


def undo():
    return [path("M5 5.5 H10 A3.5 3.5 0 0 1 10 12.5 H6", "none", ACCENT, width=1.6),
            path("M7.5 2.5 L4.5 5.5 L7.5 8.5", "none", ACCENT, width=1.6)]


def redo():
    return [path("M11 5.5 H6 A3.5 3.5 0 0 0 6 12.5 H10", "none", ACCENT, width=1.6),
            path("M8.5 2.5 L11.5 5.5 L8.5 8.5", "none", ACCENT, width=1.6)]


def find():
    return [circle(6.5, 6.5, 4.5, "#eaf3ff", INK, width=1.3), line(9.8, 9.8, 14.5, 14.5, INK, width=2, cap="round")]


def select_all():
    return [rect(1.5, 1.5, 13, 13, "none", ACCENT, dash="2 1.3"), rect(4.5, 4.5, 3, 3, CLASS[0], CLASS[1]),
            rect(8.5, 8.5, 3, 3, CLASS[0], CLASS[1])]


def collection_editor():
    f, s = PAPER
    return [rect(1.5, 1.5, 13, 13, f, s), circle(4, 5, 0.9, ACCENT, "none"), line(6, 5, 12.5, 5, s),
            circle(4, 8, 0.9, ACCENT, "none"), line(6, 8, 12.5, 8, s), circle(4, 11, 0.9, ACCENT, "none"),
            line(6, 11, 12.5, 11, s)]


def constraints():
    return [path("M5.5 2.5 C3.5 2.5 4.5 7 2.5 8 C4.5 9 3.5 13.5 5.5 13.5", "none", ACCENT, width=1.4),
            path("M10.5 2.5 C12.5 2.5 11.5 7 13.5 8 C11.5 9 12.5 13.5 10.5 13.5", "none", ACCENT, width=1.4)]


def tagged_values():
    f, s = GOLD
    return [path("M1.5 8 L7.5 2 H14 V8.5 L8 14.5 Z", f, s), circle(11.3, 4.7, 1.2, "#ffffff", s)]


def profiles():
    f, s = PAPER
    return [rect(4.5, 1.5, 10, 11, f, s), rect(1.5, 4.5, 10, 10, f, s),
            path("M5 7.5 L3.5 9.5 L5 11.5 M6.8 7.5 L5.3 9.5 L6.8 11.5 M8 7.5 L9.5 9.5 L8 11.5 M9.8 7.5 L11.3 9.5 L9.8 11.5",
                 "none", ACCENT, width=0.8)]


def verification():
    return [rect(1.5, 1.5, 13, 13, "#ffffff", PAPER[1], rx=1), path("M4 8.5 L7 11.5 L12.5 4.5", "none", GOOD, width=2)]


def font():
    return [path("M2.5 13.5 L7 2.5 L11.5 13.5 M4.3 9.5 H9.7", "none", INK, width=1.5), line(11, 13.5, 15, 13.5, INK)]


def line_color():
    return [path("M3 11 L11 3 L13 5 L5 13 H3 Z", "#ffffff", INK), rect(1.5, 13.5, 13, 2, BAD, "none")]


def fill_color():
    return [path("M3 7 L8 2 L13 7 L8 12 Z", "#ffffff", INK), path("M13 8 C14.5 10 14.5 11.5 13.5 11.5 C12.5 11.5 12.5 10 13 8", ACCENT, ACCENT, width=0.6),
            rect(1.5, 13.5, 13, 2, "#f2c94c", "none")]


def line_style():
    return [path("M2 13.5 V8 H14 V2.5", "none", INK, width=1.3)]


def rectilinear():
    return line_style()


def oblique():
    return [path("M2 13.5 L7 6 L14 2.5", "none", INK, width=1.3)]


def stereotype_display():
    return [path("M4 4 L1.5 8 L4 12 M7 4 L4.5 8 L7 12 M9 4 L11.5 8 L9 12 M12 4 L14.5 8 L12 12", "none", ACCENT, width=1.2)]


def auto_resize():
    return [rect(3.5, 3.5, 9, 9, CLASS[0], CLASS[1]), path("M1 1 L4.5 4.5 M15 15 L11.5 11.5 M1 1 H3.5 M1 1 V3.5 M15 15 H12.5 M15 15 V12.5", "none", INK)]


def _compartments(mark_row, mark):
    f, s = CLASS
    elements = [rect(1.5, 1.5, 13, 13, f, s), line(1.5, 5, 14.5, 5, s), line(1.5, 9.5, 14.5, 9.5, s)]
    y = {1: 7.25, 2: 12}[mark_row]
    if mark == "hide":
        elements.append(line(3.5, y, 12.5, y, BAD, width=1.6))
    else:
        elements.append(line(3.5, y, 12.5, y, GOOD, width=1.6))
    return elements


def suppress_attributes():
    return _compartments(1, "hide")


def suppress_operations():
    return _compartments(2, "hide")


def suppress_literals():
    f, s = ENUMERATION
    return [rect(1.5, 1.5, 13, 13, f, s), line(1.5, 5, 14.5, 5, s), line(3.5, 9.5, 12.5, 9.5, BAD, width=1.6)]


def show_parent_name():
    f, s = CLASS
    return [rect(1.5, 4.5, 13, 10, f, s), path("M3.5 2.5 H8 M3 7.5 H13", "none", ACCENT, width=1.2)]


def show_operation_signature():
    return [path("M2 8 H6 M6.5 4.5 C5 6 5 10 6.5 11.5 M9.5 4.5 C11 6 11 10 9.5 11.5 M12 8 H14.5", "none", OPERATION[1], width=1.3)]


def show_property():
    return [path("M5 3 C3.5 3 4 7 2.5 8 C4 9 3.5 13 5 13 M11 3 C12.5 3 12 7 13.5 8 C12 9 12.5 13 11 13", "none", INK, width=1.1),
            line(6.5, 8, 9.5, 8, ACCENT, width=1.4)]


def show_compartment_visibility():
    f, s = CLASS
    return [rect(1.5, 1.5, 13, 13, f, s), line(1.5, 5, 14.5, 5, s)] + shrink(visibility("public"), 1.0, 2, -0.5) + \
        [line(8, 8.5, 12.5, 8.5, s), line(8, 11.5, 12.5, 11.5, s)] + shrink(visibility("private"), 1.0, 2, 2.5)


def show_compartment_stereotype():
    f, s = CLASS
    return [rect(1.5, 1.5, 13, 13, f, s), line(1.5, 5, 14.5, 5, s),
            path("M5 7 L3.5 9 L5 11 M11 7 L12.5 9 L11 11", "none", ACCENT, width=1), line(6.5, 9, 9.5, 9, s)]


def zoom_in():
    return find() + [path("M4.5 6.5 H8.5 M6.5 4.5 V8.5", "none", ACCENT, width=1.3)]


def zoom_out():
    return find() + [path("M4.5 6.5 H8.5", "none", ACCENT, width=1.3)]


def fit_in_window():
    return [rect(1.5, 1.5, 13, 13, "none", INK, dash="2 1.3"), path("M4 6 V4 H6 M10 4 H12 V6 M12 10 V12 H10 M6 12 H4 V10", "none", ACCENT, width=1.3)]


def refresh():
    return [path("M13 7 A5 5 0 1 0 11.5 11.5", "none", GOOD, width=1.6), path("M13.5 3 V7.2 H9.3", "none", GOOD, width=1.6)]


def layout_diagram():
    f, s = CLASS
    return [rect(5.5, 1.5, 5, 3.5, f, s), rect(1.5, 11, 5, 3.5, f, s), rect(9.5, 11, 5, 3.5, f, s),
            path("M8 5 V8 M4 11 V8 H12 V11", "none", INK)]


def bring_to_front():
    return [rect(1.5, 1.5, 8, 8, "#dddddd", "#888888"), rect(6.5, 6.5, 8, 8, CLASS[0], CLASS[1])]


def send_to_back():
    return [rect(6.5, 6.5, 8, 8, CLASS[0], CLASS[1]), rect(1.5, 1.5, 8, 8, "#dddddd", "#888888")]


def _aligned(shapes, guide):
    return [line(*guide, ACCENT, width=1.2)] + [rect(*shape, CLASS[0], CLASS[1]) for shape in shapes]


def align_left():
    return _aligned([(2.5, 2.5, 9, 4), (2.5, 9.5, 6, 4)], (1.5, 1, 1.5, 15))


def align_right():
    return _aligned([(4.5, 2.5, 9, 4), (7.5, 9.5, 6, 4)], (14.5, 1, 14.5, 15))


def align_middle():
    return _aligned([(3.5, 2.5, 9, 4), (5, 9.5, 6, 4)], (8, 1, 8, 15))


def align_top():
    return _aligned([(2.5, 2.5, 4, 9), (9.5, 2.5, 4, 6)], (1, 1.5, 15, 1.5))


def align_bottom():
    return _aligned([(2.5, 4.5, 4, 9), (9.5, 7.5, 4, 6)], (1, 14.5, 15, 14.5))


def align_center():
    return _aligned([(2.5, 3.5, 4, 9), (9.5, 5, 4, 6)], (1, 8, 15, 8))


def space_horizontally():
    return [rect(1.5, 4.5, 3, 7, CLASS[0], CLASS[1]), rect(6.5, 4.5, 3, 7, CLASS[0], CLASS[1]),
            rect(11.5, 4.5, 3, 7, CLASS[0], CLASS[1]), line(1, 14, 15, 14, ACCENT)]


def space_vertically():
    return [rect(4.5, 1.5, 7, 3, CLASS[0], CLASS[1]), rect(4.5, 6.5, 7, 3, CLASS[0], CLASS[1]),
            rect(4.5, 11.5, 7, 3, CLASS[0], CLASS[1]), line(14, 1, 14, 15, ACCENT)]


def close_diagram():
    return class_diagram()[:2] + [path("M5 7 L11 13 M11 7 L5 13", "none", BAD, width=1.6)]


def select_in_explorer():
    return [path("M2.5 2.5 V13.5 M2.5 5.5 H5.5 M2.5 10.5 H5.5", "none", INK)] + \
        [rect(5.5, 3.5, 4, 4, PACKAGE[0], PACKAGE[1]), rect(5.5, 8.5, 4, 4, CLASS[0], ACCENT, width=1.4)] + \
        [path("M11 10.5 H15 M13 8.5 L15 10.5 L13 12.5", "none", ACCENT)]


def options():
    return [circle(8, 8, 2, "#ffffff", INK),
            path("M8 1.5 V4 M8 12 V14.5 M1.5 8 H4 M12 8 H14.5 M3.4 3.4 L5.2 5.2 M10.8 10.8 L12.6 12.6 M12.6 3.4 L10.8 5.2 M5.2 10.8 L3.4 12.6",
                 "none", INK, width=1.6),
            circle(8, 8, 4.3, "none", INK, width=1.2)]


def add_in_manager():
    f, s = COMPONENT
    return [path("M2.5 5.5 H6 V4 A1.5 1.5 0 0 1 9 4 V5.5 H12.5 V9 H11 A1.5 1.5 0 0 0 11 12 H12.5 V14.5 H2.5 Z", f, s)]


def help_contents():
    return [circle(8, 8, 6.5, "#eaf3ff", ACCENT), path("M5.8 6 A2.2 2.2 0 1 1 8.8 8 C8 8.4 8 9 8 10", "none", ACCENT, width=1.5),
            circle(8, 12, 0.9, ACCENT, "none")]


def web():
    return [circle(8, 8, 6.5, "#eaf3ff", ACCENT), ellipse(8, 8, 3, 6.5, "none", ACCENT),
            line(1.5, 8, 14.5, 8, ACCENT), path("M2.7 4.8 H13.3 M2.7 11.2 H13.3", "none", ACCENT, width=0.8)]


def about():
    return [circle(8, 8, 6.5, "#eaf3ff", ACCENT), line(8, 7, 8, 12, ACCENT, width=1.6), circle(8, 4.5, 1, ACCENT, "none")]


def import_():
    return package() + [path("M11 0.5 V5 M9 3 L11 5 L13 3", "none", GOOD, width=1.3)]


def export():
    return package() + [path("M11 5 V0.5 M9 2.5 L11 0.5 L13 2.5", "none", ACCENT, width=1.3)]


def units():
    return unit_file()


def recent_files():
    return document()[:2] + [circle(10.5, 10.5, 4, "#ffffff", ACCENT), path("M10.5 8 V10.5 H12.5", "none", ACCENT)]


def exit_program():
    return [rect(1.5, 1.5, 8, 13, "#ffffff", PAPER[1]), path("M6 8 H14.5 M12 5.5 L14.5 8 L12 10.5", "none", BAD, width=1.5)]


def storage_order():
    """Siblings in the order they are kept: numbered rows."""
    return [path("M2 3.5 H3.5 V6.5 M2 6.5 H5", "none", ACCENT, width=1.2),
            path("M2 9.5 H4.5 V11 H2 V13.5 H5", "none", ACCENT, width=1.2),
            line(7, 5, 14.5, 5, INK, width=1.4), line(7, 11.5, 14.5, 11.5, INK, width=1.4)]


def alphabetic_order():
    """Siblings by name: A over Z with a downward arrow."""
    return [path("M1.5 7 L3.5 1.5 L5.5 7 M2.3 5 H4.7", "none", ACCENT, width=1.2),
            path("M1.8 9 H5.3 L1.8 14.5 H5.3", "none", ACCENT, width=1.2),
            path("M11 2 V14 M8 11 L11 14 L14 11", "none", INK, width=1.4)]


def filter_kinds():
    """A funnel over element kinds."""
    return [path("M1.5 2.5 H14.5 L9.5 8.5 V13.5 L6.5 14.5 V8.5 Z", "#eaf3ff", ACCENT, width=1.2)]


def move_up():
    return [path("M8 14 V3 M4 7 L8 3 L12 7", "none", ACCENT, width=1.6)]


def move_down():
    return [path("M8 2 V13 M4 9 L8 13 L12 9", "none", ACCENT, width=1.6)]


def map_button():
    """The diagram map: a small page with the visible part framed, 11 x 11."""
    return [rect(0.5, 0.5, 10, 10, "#ffffff", INK), rect(3.5, 3.5, 5, 4, "none", "#000080", width=1)]


def splash():
    """The start-up picture, 420 x 260: the product's name over a small class diagram."""
    elements = [
        rect(0, 0, 420, 260, "#1f3b63", "none"),
        rect(0, 196, 420, 64, "#17304f", "none"),
        rect(250, 30, 120, 80, CLASS[0], CLASS[1], width=2),
        line(250, 56, 370, 56, CLASS[1], width=2),
        line(250, 82, 370, 82, CLASS[1], width=2),
        rect(280, 150, 110, 40, INTERFACE[0], INTERFACE[1], width=2, rx=6),
        line(310, 110, 325, 150, "#d6ecff", width=2),
        poly([(304, 112), (310, 100), (316, 112)], "#1f3b63", "#d6ecff", width=2),
        ellipse(335, 226, 60, 20, USECASE[0], USECASE[1], width=2),
        circle(80, 205, 9, "none", "#d6ecff", width=2),
        path("M80 214 V232 M66 221 H94 M80 232 L68 250 M80 232 L92 250", "none", "#d6ecff", width=2),
    ]
    return elements


def visibility_public():
    return visibility("public")


def visibility_protected():
    return visibility("protected")


def visibility_private():
    return visibility("private")


def visibility_package():
    return visibility("package")


def find_mark():
    return [circle(12, 12, 2.5, "#eaf3ff", INK), line(13.8, 13.8, 15.5, 15.5, INK, width=1.4)]
