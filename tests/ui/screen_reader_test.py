"""Drives the running program the way a screen reader does, through the accessibility bus.

Finds every field by its accessible name, types a wire diameter through the editable-text
interface and reads the new number of turns and the layer line back from the tree; hears the
layer line change; finds the mark of a text that is not a number in the field's description;
reads a fault box and presses its OK button.

    screen_reader_test.py APPLICATION-NAME WINDOW-ID
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP, WINDOW = sys.argv[1], sys.argv[2]

FIELDS = {
    "Indukčnosť L [µH]": "Indukčnosť",
    "Počet závitov N": "Počet závitov",
    "Priemer vodiča fi [mm]": "Priemer drôtu",
    "Dĺžka V [mm]": "Dĺžka cievky",
    "Vnútorný priemer D [mm]": "Vnútorný priemer cievky",
    "Stredný priemer Ds [mm]": "Stredný priemer cievky",
    "Hrúbka t [mm]": "Hrúbka cievky",
    "Celkový priemer D' [mm]": "Celkový priemer cievky",
}
MODES = ["Indukčnosť cievky L [µH]", "Počet závitov cievky N"]
NOT_A_NUMBER = " – text nie je číslo"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def pump(seconds, until=lambda: False):
    """Runs the event loop until `until()` holds or `seconds` have passed; returns `until()`."""
    loop = GLib.MainLoop()
    deadline = time.monotonic() + seconds

    def tick():
        if until() or time.monotonic() >= deadline:
            loop.quit()
            return False
        return True

    GLib.timeout_add(20, tick)
    loop.run()
    return until()


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def find_app():
    found = []

    def look():
        found[:] = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == APP]
        return bool(found)

    check(pump(30, look), f"no application named {APP!r} on the accessibility bus")
    return found[0]


def text(node):
    return node.queryText().getText(0, -1)


def alerts(app):
    return [w for w in app if w is not None and w.getRole() == pyatspi.ROLE_ALERT]


app = find_app()
nodes = list(descendants(app))

fields = {}
for node in nodes:
    if node.getRole() == pyatspi.ROLE_TEXT:
        check(node.name not in fields, f"two fields named {node.name!r}")
        fields[node.name] = node
check(set(fields) == set(FIELDS), f"fields named {sorted(fields)}, wanted {sorted(FIELDS)}")
for name, hint in FIELDS.items():
    check(fields[name].description == hint,
          f"{name!r} is described as {fields[name].description!r}, wanted {hint!r}")
print("found the eight fields by name:", ", ".join(FIELDS))

modes = [n.name for n in nodes if n.getRole() == pyatspi.ROLE_RADIO_BUTTON]
check(modes == MODES, f"mode buttons named {modes}")
layers = [n for n in nodes if n.getRole() == pyatspi.ROLE_LABEL and n.name == "Počet vrstiev"]
check(len(layers) == 1, "no layer line")
layer_line = layers[0]

wire, turns = fields["Priemer vodiča fi [mm]"], fields["Počet závitov N"]
check(wire.getState().contains(pyatspi.STATE_EDITABLE), "the wire diameter is not editable")

heard = []


def on_name_change(event):
    if event.source.getRole() == pyatspi.ROLE_LABEL:
        heard.append(event.source.name)


pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
# The program learns of the new listener over the bus.
pump(1)

wire.queryEditableText().setTextContents("0.51")
check(pump(10, lambda: text(turns) == "194" and "Počet vrstiev 6" in heard),
      f"after typing 0.51: turns {text(turns)!r}, heard {heard}")
check(layer_line.name == "Počet vrstiev 6", f"layer line {layer_line.name!r}")
print("typed wire 0.51; read N =", text(turns), "and heard", heard)

wire.queryEditableText().setTextContents("1..5")
marked = "Priemer drôtu" + NOT_A_NUMBER
check(pump(5, lambda: wire.description == marked), f"1..5 described as {wire.description!r}")
check(text(turns) == "194", "a text that is not a number changed the results")
wire.queryEditableText().setTextContents("0.5")
check(pump(5, lambda: wire.description == "Priemer drôtu"), "the mark stayed on 0.5")
print("the mark of 1..5 was heard and went with 0.5")

# An overflowing diameter brings up the fault box. Its last keystroke comes from the keyboard:
# a box opened inside a call over the bus would hold that call until the box is closed.
wire.queryEditableText().setTextContents("400")
subprocess.run(["xdotool", "windowfocus", "--sync", WINDOW], check=True)
check(wire.queryComponent().grabFocus(), "cannot move the focus to the wire diameter")
subprocess.run(["xdotool", "key", "--clearmodifiers", "Home", "1", "e"], check=True)
check(pump(10, lambda: bool(alerts(app))), "no fault box on the accessibility bus")
box = alerts(app)[0]
box_texts = [n.name for n in descendants(box) if n.getRole() == pyatspi.ROLE_LABEL]
check("Floating point overflow." in box_texts, f"the fault box reads {box_texts}")
buttons = [n for n in descendants(box) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
check(len(buttons) == 1 and buttons[0].name.replace("&", "") == "OK",
      f"the fault box's buttons: {[b.name for b in buttons]}")
action = buttons[0].queryAction()
press = [i for i in range(action.nActions) if action.getName(i) == "Press"]
check(press, "the OK button cannot be pressed")
action.doAction(press[0])
check(pump(10, lambda: not alerts(app)), "the fault box stayed after OK")
print("read the fault box:", repr(box.name), box_texts, "and pressed OK")
sys.exit(0)
