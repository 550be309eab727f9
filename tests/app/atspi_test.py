#!/usr/bin/python3
"""The Linux window as a screen reader reads it, over AT-SPI.

Starts crystal on the X display at hand with Qt's accessibility bridge on,
finds it among the applications of the accessibility bus, and reads its
tree as a screen reader does: the names and roles of the controls, the plot
area's description before and after the axes-and-crystal command, the
notice of its change, and the error box of an empty field.

    atspi_test.py CRYSTAL COORDINATE_FILE

Needs a session bus with the accessibility bus behind it and an X server:
run it under dbus-run-session and xvfb-run. Exit status 0 when every check
holds; the failed checks are listed on the standard error.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# How long the program may take to appear, to answer a click or to open its
# box: a bound for waiting, not a speed that is checked.
PATIENCE_SECONDS = 30

CONTROLS = [
    # name, role
    ("Alpha", Atspi.Role.TEXT),
    ("Масштаб", Atspi.Role.TEXT),
    ("Размер атомов", Atspi.Role.TEXT),
    ("Тестовое поле (для контроля параметров)", Atspi.Role.TEXT),
    ("Область графопостроителя", Atspi.Role.IMAGE),
    ("Пояснение к параметрам: оси, угол Alpha и радиус атома", Atspi.Role.IMAGE),
    ("Дать координатные оси и кристалл", Atspi.Role.PUSH_BUTTON),
    ("Дать по Y", Atspi.Role.PUSH_BUTTON),
    ("Выйти", Atspi.Role.PUSH_BUTTON),
    ("Задайте параметры системы координат", Atspi.Role.PANEL),
    ("Имя файла на диске С для загрузки координат: Solidstate.txt", Atspi.Role.LABEL),
    ("Файл", Atspi.Role.MENU_ITEM),
    ("Открыть…", Atspi.Role.MENU_ITEM),
    ("Сохранить визуализацию", Atspi.Role.MENU_ITEM),
    ("Копировать изображение", Atspi.Role.MENU_ITEM),
    ("Руководство", Atspi.Role.MENU_ITEM),
]

failures = []


def check(holds, what):
    if not holds:
        failures.append(what)


def fresh(node, read):
    """`read` of `node`, past the bridge's cache of what it said before."""
    node.clear_cache()
    return read(node)


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def wait_for(condition):
    """Runs the main loop, which takes the bus's events, until `condition`
    gives a value; that value, or None once the patience is spent."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    return None


def application_of(process):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == process.pid:
            return app
    return None


def by_name_and_role(app, name, role):
    for node in walk(app):
        if node.get_name() == name and node.get_role() == role:
            return node
    return None


def main(crystal, coordinate_file):
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([crystal, coordinate_file], env=environment)
    try:
        app = wait_for(lambda: application_of(process))
        if app is None:
            print("crystal did not appear on the accessibility bus", file=sys.stderr)
            return 1
        wait_for(lambda: by_name_and_role(app, "Выйти", Atspi.Role.PUSH_BUTTON))
        run_checks(app)
    finally:
        process.terminate()
        process.wait()
    for failure in failures:
        print("FAILED:", failure, file=sys.stderr)
    return 1 if failures else 0


def run_checks(app):
    found = {}
    for name, role in CONTROLS:
        found[name] = by_name_and_role(app, name, role)
        check(found[name] is not None, f"a {role.value_nick} named «{name}»")
    plot = found["Область графопостроителя"]
    if plot is None:
        return
    check(plot.get_description() == "Пока ничего не нарисовано.", "the empty plot area's description")

    told = []
    listener = Atspi.EventListener.new(lambda event: told.append(event.source))
    listener.register("object:property-change:accessible-description")

    for field, text in (("Alpha", "30"), ("Масштаб", "1"), ("Размер атомов", "10")):
        if found[field] is not None:
            found[field].set_text_contents(text)
    found["Дать координатные оси и кристалл"].do_action(0)
    drawn = wait_for(lambda: "Вид:" in fresh(plot, Atspi.Accessible.get_description) and plot in told)
    description = fresh(plot, Atspi.Accessible.get_description)
    check(drawn, f"a screen reader told of the drawing's description, now «{description}»")
    check(description.startswith("Серые координатные оси") and "Атомы ячейки" in description
          and "Alpha 30°, масштаб 1, размер атомов 10 пикс." in description,
          f"the description after the axes-and-crystal command: «{description}»")

    # An empty field: the error box, read with its title and text, closed with OK.
    found["Масштаб"].set_text_contents("")
    found["Дать координатные оси и кристалл"].do_action(0)
    box = wait_for(lambda: next((n for n in walk(app) if n.get_role() in (Atspi.Role.ALERT, Atspi.Role.DIALOG)),
                                None))
    check(box is not None, "the error box")
    if box is not None:
        texts = [node.get_name() for node in walk(box)]
        check(box.get_name() == os.path.basename(sys.argv[1]), f"the error box's title «{box.get_name()}»")
        check("'' is not a valid floating point value." in texts, f"the error box's text among {texts}")
        ok = next((n for n in walk(box) if n.get_role() == Atspi.Role.PUSH_BUTTON and n.get_name() == "OK"), None)
        check(ok is not None, "the error box's OK button")
        if ok is not None:
            ok.do_action(0)
    stopped = wait_for(lambda: fresh(plot, Atspi.Accessible.get_description).startswith("Рисование остановлено"))
    check(stopped, "the description after the error says the drawing stopped")
    listener.deregister("object:property-change:accessible-description")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
