#!/usr/bin/env python3
"""Typing as a new user types, with real keys and clicks, read back on the accessibility bus as a
screen reader reads it: a click in a "0" box does not keep the 0, a locked box and a slip are told
in the status bar, October's initial reading leads into its days, and a page shown again waits on
its next reading."""

import datetime
import os
import warnings

from accessibility_test import AccessibilityBus, day_name, walk
from harness import Display, Program, Skip, test_main, wait_until

LOCKED = "Relevé verrouillé : « Corriger » pour le modifier"
SLIP = "2 janvier, soir : le relevé (1020) est inférieur au relevé du matin (10130)"


def scenario(args):
    warnings.simplefilter("ignore", DeprecationWarning)
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
    except (ImportError, ValueError) as error:
        raise Skip(f"no AT-SPI client library: {error}")
    with Display() as display:
        bus = AccessibilityBus(display)
        try:
            os.environ.update(DBUS_SESSION_BUS_ADDRESS=bus.address, DISPLAY=display.name)
            env = {"DBUS_SESSION_BUS_ADDRESS": bus.address, "QT_ACCESSIBILITY": "1",
                   "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
            with Program(display, args.installed, extra_env=env) as program:
                Atspi.init()
                type_slips(program, args.artifacts, Atspi, GLib)
        finally:
            bus.close()
            wait_until(lambda: not bus.stray(), 10, "the accessibility bus processes to end")


def type_slips(program, artifacts, Atspi, GLib):
    program.start()
    program.focus()
    desktop = Atspi.get_desktop(0)
    app = wait_until(lambda: next((a for a in (desktop.get_child_at_index(i) for i in range(
        desktop.get_child_count())) if a and a.get_process_id() == program.process.pid), None),
        20, "the program on the accessibility bus")
    found = {"boxes": [], "status": []}
    walk(Atspi, app, found)
    boxes = {box.get_name(): box for box in found["boxes"]}
    told = []  # what the status bar told the screen reader
    listener = Atspi.EventListener.new(lambda event: told.append(event.source.get_name()))
    listener.register("object:property-change:accessible-name")

    def focus_on(name):
        wait_until(lambda: boxes[name].get_state_set().contains(Atspi.StateType.FOCUSED), 10, name)

    def told_in_status_bar(text):
        def heard():
            GLib.MainContext.default().iteration(False)
            return found["status"][0].get_child_at_index(3).get_name() == text and text in told
        wait_until(heard, 10, text or "the notice withdrawn")

    year = datetime.date.today().year
    morning = lambda day: day_name(year, 0, day, "matin")  # noqa: E731
    focus_on("Janvier, kilométrage initial")
    program.type("10000")
    program.key("Tab")
    focus_on(morning(1))
    # A click before the "0" of the focused box: the first digit replaces it all the same.
    box = boxes[morning(1)].get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    program.xdo("mousemove", "--sync", str(box.x + 3), str(box.y + box.height // 2))
    program.xdo("click", "1")
    for reading in ("10010", "10100"):
        program.type(reading)
        program.key("Tab")
    assert boxes[morning(1)].get_text_iface().get_text(0, -1) == "10010"
    program.key("shift+Tab")  # back into the locked evening
    focus_on(day_name(year, 0, 1, "soir"))
    program.type("5")
    told_in_status_bar(LOCKED)
    program.key("Tab")
    told_in_status_bar("")
    for reading in ("10130", "1020"):  # the evening a digit short
        program.type(reading)
        program.key("Tab")
    told_in_status_bar(SLIP)
    assert found["status"][0].get_child_at_index(1).get_name() == "Coefficient pro : —"
    program.screenshot(os.path.join(artifacts, "slip.png"))
    program.key(*["ctrl+Next"] * 9)
    focus_on("Octobre, kilométrage initial")
    program.type("48250")
    program.key("Tab")
    focus_on(day_name(year, 9, 1, "matin"))
    program.key(*["ctrl+Prior"] * 9)
    focus_on(morning(3))  # the morning after January's last recorded day
    listener.deregister("object:property-change:accessible-name")
    program.close_with_alt_f4()


if __name__ == "__main__":
    test_main(scenario)
