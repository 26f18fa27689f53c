#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

"""Asks the running program over the accessibility bus what a screen reader
such as Orca asks it, and checks the answers. Run by atspi-session.sh, which
starts the program (VELMORA_PID) on a private X server and buses, from
ctest, which gives the window's title in VELMORA_WINDOW_TITLE. The checks
run in order, and the first that fails ends the run: a program that hangs
answers nothing more.
"""
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# The title window/form1.ui gives, as the build read it there
# (window/CMakeLists.txt).
TITLE = os.environ["VELMORA_WINDOW_TITLE"]
# The shown line edits by their names, with the texts they start with.
FIELDS = {
    "Peso in chilogrammi": "60",
    "Altezza in centimetri": "170",
    "Sesso": "sesso",
    "Peso ideale secondo Broca": "",
    "Peso ideale secondo Lorenz": "",
    "Indice di massa corporea": "",
}
RESULTS = ["Peso ideale secondo Broca", "Peso ideale secondo Lorenz", "Indice di massa corporea"]
TEXTS = ["60", "170", ""]


class Failure(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failure(what)


def wait_for(condition, what, seconds=20):
    """Delivers the bus's events until condition() holds; fails naming what
    never happened once the seconds are up."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        found = condition()
        if found:
            return found
        if time.monotonic() > end:
            raise Failure(f"within {seconds} s, {what}")
        time.sleep(0.02)


def application():
    def shown():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "velmora" and app.childCount > 0:
                return app
        return None
    return wait_for(shown, "velmora never showed its window on the accessibility bus", 30)


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)


def field(window, name):
    found = [node for node in nodes(window)
             if node.name == name and node.getRole() == pyatspi.ROLE_TEXT]
    expect(len(found) == 1, f"{len(found)} text fields named {name!r}")
    return found[0]


def key(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def focus(node):
    node.queryComponent().grabFocus()
    wait_for(lambda: node.getState().contains(pyatspi.STATE_FOCUSED),
             f"{node.name!r} never took the focus")


def set_text(node, text):
    node.queryEditableText().setTextContents(text)
    wait_for(lambda: node.queryText().getText(0, -1) == text,
             f"{node.name!r} never held {text!r}: it holds {node.queryText().getText(0, -1)!r}")


def message_boxes(app):
    return [node for node in app if node is not None and node.getRole() == pyatspi.ROLE_ALERT]


def window_is_a_frame_with_its_title(app):
    window = app[0]
    expect(window.getRole() == pyatspi.ROLE_FRAME,
           f"the window's role is {window.getRoleName()!r}, not a frame")
    expect(window.name == TITLE, f"the window is named {window.name!r}")


def fields_are_named_and_read_whole(app):
    for name, text in FIELDS.items():
        node = field(app[0], name)
        whole = node.queryText().getText(0, -1)
        expect(whole == text, f"{name!r} reads {whole!r}, not {text!r}")
        expect(node.getState().contains(pyatspi.STATE_EDITABLE), f"{name!r} is not editable")


def tab_through_results(app):
    """Tabs from the height field through the three result fields, each Tab
    once the last one's focus has been heard, as a person listening to Orca
    presses them; returns what was heard, (field, event), in order."""
    heard = []

    def listen(event):
        if event.type == "object:text-caret-moved" or event.detail1 == 1:
            heard.append((event.source.name, event.type))

    focus(field(app[0], "Altezza in centimetri"))
    pyatspi.Registry.registerEventListener(listen, "object:state-changed:focused",
                                           "object:text-caret-moved")
    try:
        for name in RESULTS:
            key("Tab")
            wait_for(lambda: (name, "object:state-changed:focused") in heard,
                     f"Tab into {name!r} was never heard gaining the focus: heard {heard}")
    finally:
        pyatspi.Registry.deregisterEventListener(listen, "object:state-changed:focused",
                                                 "object:text-caret-moved")
    return heard


def tab_into_empty_results_reports_focus_first(app):
    """Orca follows a caret that moves into a field in silence, and then takes
    the focus there as old news: each result field must be heard gaining the
    focus before any caret move of its own."""
    heard = tab_through_results(app)
    for name in RESULTS:
        own = [event for source, event in heard if source == name]
        expect(own and own[0] == "object:state-changed:focused",
               f"Tab into {name!r}: heard {own}")


def attribute_runs_cover_the_text(app):
    """Orca reads a line as the runs of equal attributes it is made of: a run
    that stops short cuts the number short."""
    for name in FIELDS:
        node = field(app[0], name)
        for text in TEXTS:
            set_text(node, text)
            for offset in range(len(text) + 1):
                _, start, end = node.queryText().getAttributeRun(offset, False)
                expect((start, end) == (0, len(text)),
                       f"{name!r} holding {text!r}: the run at {offset} is {start}..{end}")


def words_and_lines_are_the_whole_number(app):
    """Up to the end of the text, where the caret stands after typing."""
    boundaries = {"word": pyatspi.TEXT_BOUNDARY_WORD_START,
                  "line": pyatspi.TEXT_BOUNDARY_LINE_START}
    for name in FIELDS:
        node = field(app[0], name)
        for text in TEXTS:
            set_text(node, text)
            for offset in range(len(text) + 1):
                for piece, boundary in boundaries.items():
                    found = node.queryText().getTextAtOffset(offset, boundary)
                    expect(tuple(found) == (text, 0, len(text)),
                           f"{name!r} holding {text!r}: the {piece} at {offset} is {found}")


def answer_the_advice_box(app):
    """Presses the button with 60 kg and 170 cm, answers the advice box with
    Return once it has the keyboard; returns how the box was described."""
    window = app[0]
    set_text(field(window, "Peso in chilogrammi"), "60")
    set_text(field(window, "Altezza in centimetri"), "170")
    button = [node for node in nodes(window) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON][0]
    focus(button)
    key("space")
    boxes = wait_for(lambda: message_boxes(app), "no message box opened on pressing the button")
    expect(len(boxes) == 1, f"{len(boxes)} message boxes open after pressing the button")
    description = boxes[0].description
    wait_for(lambda: boxes[0].getState().contains(pyatspi.STATE_ACTIVE),
             "the advice box never took the keyboard")
    key("Return")
    wait_for(lambda: not message_boxes(app), "the advice box did not close on Return")
    return description


def advice_box_carries_the_results(app):
    expected = ("Peso ideale secondo Broca: 70 kg. Peso ideale secondo Lorenz: 65 kg. "
                "Indice di massa corporea: 20.")
    description = answer_the_advice_box(app)
    expect(description == expected, f"the advice box is described as {description!r}")


def keyboard_comes_back_after_a_box(app):
    """With no window manager to give it back, the window takes the keyboard
    itself once a box closes: the next key typed goes into the weight field,
    which the assessment empties and focuses."""
    window = program_window()
    answer_the_advice_box(app)
    weight = field(app[0], "Peso in chilogrammi")
    wait_for(lambda: weight.getState().contains(pyatspi.STATE_FOCUSED),
             f"the weight field never took the focus; the keyboard is with X window {x_focus()}")
    expect(x_focus() == window, f"the keyboard is with X window {x_focus()}, not {window}")
    key("7")
    wait_for(lambda: weight.queryText().getText(0, -1) == "7",
             f"typing 7 after the box left {weight.queryText().getText(0, -1)!r}")


def program_window():
    """The X window of the program's main window."""
    # Its whole title, as a POSIX regular expression: the boxes' is shorter.
    title = "^" + re.sub(r"[][.*+?{}()|^$\\]", r"\\\g<0>", TITLE) + "$"
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                            os.environ["VELMORA_PID"], "--name", title],
                           check=True, capture_output=True, text=True, timeout=20)
    return found.stdout.split()[0]


def x_focus():
    """The X window that has the keyboard, as the X server says."""
    return subprocess.run(["xdotool", "getwindowfocus", "-f"], check=True, capture_output=True,
                          text=True, timeout=20).stdout.strip()


CHECKS = [
    window_is_a_frame_with_its_title,
    fields_are_named_and_read_whole,
    tab_into_empty_results_reports_focus_first,
    attribute_runs_cover_the_text,
    words_and_lines_are_the_whole_number,
    advice_box_carries_the_results,
    keyboard_comes_back_after_a_box,
]


def main():
    # A program that hangs answers no call: fail in seconds, not minutes.
    Atspi.set_timeout(5000, 30000)
    app = application()
    # No window manager gives it the keyboard.
    subprocess.run(["xdotool", "windowfocus", "--sync", program_window()], check=True)
    for check in CHECKS:
        try:
            check(app)
        except (Failure, GLib.Error) as failure:
            print(f"FAIL {check.__name__}: {failure}")
            return 1
        print(f"PASS {check.__name__}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
