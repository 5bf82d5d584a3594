#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""What a screen reader learns of the game over AT-SPI, printed one fact a line.

  atspi_view.py board       the board table: "table ROWS COLUMNS CHILDREN", then one line a
                            cell, "cell ROW COLUMN NAME|VALUE|DESCRIPTION|STATES"
  atspi_view.py focused     the object that has the keyboard focus, as
                            "ROLE|NAME|VALUE|PARENT ROLE|PARENT NAME"
  atspi_view.py labels      the texts of the labels in the main window, one a line
  atspi_view.py images      the names of the pictures in the main window, one a line
  atspi_view.py window      the role and name of the main window
  atspi_view.py extents     where the game says its parts lie on the screen: one line a cell,
                            "cell ROW COLUMN X Y WIDTH HEIGHT", then the header's title,
                            "title X Y WIDTH HEIGHT"
  atspi_view.py listen      until ended, what the game tells a screen reader, one event a
                            line: "focus|ROLE|NAME" for each object that gains the focus,
                            "insert|ROLE|NAME|TEXT" and "delete|ROLE|NAME|TEXT" for text changes
  atspi_view.py tree TITLE  every named object in the game's window of that title, as
                            "ROLE|NAME", the window first
  atspi_view.py hostile     asks the board, the cell at row 1, column 1 and the open cell
                            editor what a careless or hostile client may ask (rows, columns,
                            offsets and ranges off the board and the text, methods an object
                            does not have, missing arguments); one line a
                            question, "QUESTION|answered|ANSWER" or "QUESTION|no answer|ERROR"
  atspi_view.py every-call [menu|scroll]
                            calls, on every object of the game's windows but the board's
                            (dialogs, message boxes, the menu and its items) and on the
                            application, each method of each interface with arguments of the
                            types its own description gives (ordinary ones, then those at
                            the ends of their ranges), reads each property and sets those
                            that can be set; one line a call, as for hostile. With "menu",
                            first waits for the focus to reach an item of a popup menu, with
                            "scroll" for a scroll bar to move (it prints "listening" when it
                            waits), and calls on that menu or scroll bar too

Rows and columns count from 1, as the names do. Exits with status 2 when the game is not
on the bus (yet).
"""
import sys

import pyatspi
from gi.repository import Gio, GLib

APP_NAME = "Velkaro"


def fresh(accessible):
    # The client library keeps what it read; every fact here must be the game's current one.
    accessible.clear_cache()
    return accessible


def game():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == APP_NAME:
            return app
    return None


def window_titled(app, title):
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None and fresh(window).name == title:
            return window
    return None


def walk(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def value_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return ""
    return text.getText(0, -1)


def states_of(accessible):
    wanted = {
        pyatspi.STATE_FOCUSED: "focused",
        pyatspi.STATE_SELECTED: "selected",
        pyatspi.STATE_READ_ONLY: "read-only",
        pyatspi.STATE_EDITABLE: "editable",
    }
    states = fresh(accessible).getState()
    return ",".join(name for state, name in wanted.items() if states.contains(state))


def board(window):
    for accessible in walk(window):
        if accessible.getRole() == pyatspi.ROLE_TABLE:
            return accessible
    return None


def show_board(window):
    table_object = board(window)
    if table_object is None:
        print("no table")
        return
    table = table_object.queryTable()
    print("table", table.nRows, table.nColumns, table_object.childCount)
    for index in range(table_object.childCount):
        cell = fresh(table_object.getChildAtIndex(index))
        row = table.getRowAtIndex(index) + 1
        column = table.getColumnAtIndex(index) + 1
        print(
            "cell", row, column,
            "|".join([cell.name, value_of(cell), cell.description, states_of(cell)]),
        )


def show_focused(window):
    for accessible in walk(window):
        if fresh(accessible).getState().contains(pyatspi.STATE_FOCUSED):
            if accessible.getRole() == pyatspi.ROLE_TABLE:
                continue  # the board holds the focus for its current cell
            parent = fresh(accessible.parent)
            print("|".join([accessible.getRoleName(), accessible.name, value_of(accessible),
                            parent.getRoleName(), parent.name]))


def show_role(window, role):
    for accessible in walk(window):
        if accessible.getRole() == role:
            print(fresh(accessible).name)


def extents_of(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return f"{box.x} {box.y} {box.width} {box.height}"


def show_extents(window):
    table_object = board(window)
    if table_object is None:
        print("no table")
        return
    table = table_object.queryTable()
    for index in range(table_object.childCount):
        cell = fresh(table_object.getChildAtIndex(index))
        print("cell", table.getRowAtIndex(index) + 1, table.getColumnAtIndex(index) + 1,
              extents_of(cell))
    for accessible in walk(window):
        if accessible.getRole() == pyatspi.ROLE_LABEL and fresh(accessible).name.startswith(
                APP_NAME):
            print("title", extents_of(accessible))


def show_tree(window):
    for accessible in walk(window):
        if fresh(accessible).name:
            print(accessible.getRoleName() + "|" + accessible.name)


INT_MAX = 2**31 - 1
INT_MIN = -(2**31)


def hostile_questions(table_object, cell, editor):
    table = table_object.queryTable()
    for row, column in [(9, 0), (0, 9), (-1, 0), (0, -1), (INT_MAX, INT_MIN)]:
        yield f"row extent at {row},{column}", lambda r=row, c=column: table.getRowExtentAt(r, c)
        yield f"column extent at {row},{column}", \
            lambda r=row, c=column: table.getColumnExtentAt(r, c)
        yield f"selected at {row},{column}", lambda r=row, c=column: table.isSelected(r, c)
    for index in [-1, 81, INT_MAX, INT_MIN]:
        yield f"extents at index {index}", \
            lambda i=index: table.getRowColumnExtentsAtIndex(i)
    for at in [INT_MAX, INT_MIN, 9, -1]:
        yield f"row description {at}", lambda a=at: table.getRowDescription(a)
        yield f"column description {at}", lambda a=at: table.getColumnDescription(a)
    boundaries = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
                  pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
                  pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
                  pyatspi.TEXT_BOUNDARY_LINE_END]
    for name, accessible in [("cell", cell), ("editor", editor)]:
        text = accessible.queryText()
        for offset in [0, 1, 2, -1, INT_MAX, INT_MIN]:
            for boundary in boundaries:
                for ask in ["getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"]:
                    yield f"{name} {ask} {offset} {boundary}", \
                        lambda t=text, a=ask, o=offset, b=boundary: getattr(t, a)(o, b)
        for start, end in [(0, 1), (0, INT_MAX), (INT_MIN, INT_MAX), (-1, 2**24)]:
            yield f"{name} range extents {start} to {end}", \
                lambda t=text, s=start, e=end: t.getRangeExtents(s, e, pyatspi.DESKTOP_COORDS)
        for start, end in [(0, INT_MIN), (INT_MIN, 0), (INT_MAX, INT_MIN)]:
            yield f"{name} select {start} to {end}", \
                lambda t=text, s=start, e=end: t.setSelection(0, s, e)
        yield f"{name} caret at {INT_MIN}", lambda t=text: t.setCaretOffset(INT_MIN)


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                              None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags, None, None)


def malformed_questions(table_object, cell):
    """Calls that no client library makes: methods an object does not have, arguments missing
    or of other types. Each answer is printed, an error among them."""
    bus = accessibility_bus()

    def call_at(path, interface, method, arguments):
        return lambda: bus.call_sync(cell.app.bus_name, path, interface, method,
                                     arguments, None, Gio.DBusCallFlags.NONE, 5000, None)

    def call(accessible, interface, method, arguments):
        return call_at(accessible.path, interface, method, arguments)

    properties = "org.freedesktop.DBus.Properties"
    yield "table's row count asked of a cell", call(cell, "org.a11y.atspi.Table", "GetNRows", None)
    yield "table's row count property asked of a cell", \
        call(cell, properties, "Get", GLib.Variant("(ss)", ("org.a11y.atspi.Table", "NRows")))
    yield "range extents without a range", \
        call(cell, "org.a11y.atspi.Text", "GetRangeExtents", None)
    yield "row extent at a word", \
        call(table_object, "org.a11y.atspi.Table", "GetRowExtentAt", GLib.Variant("(s)", ("x",)))
    yield "text at no offset", call(cell, "org.a11y.atspi.Text", "GetTextAtOffset", None)
    yield "every property at once", \
        call(table_object, properties, "GetAll", GLib.Variant("(s)", ("org.a11y.atspi.Accessible",)))
    yield "a property of no interface", call(table_object, properties, "Get", GLib.Variant("(s)", ("x",)))
    yield "a method asked for as a property", \
        call(cell, properties, "Get", GLib.Variant("(ss)", ("org.a11y.atspi.Text", "RangeExtents")))
    yield "the application's number set by a method", \
        call_at("/org/a11y/atspi/accessible/root", "org.a11y.atspi.Application", "SetId", None)
    yield "the board's name", \
        call(table_object, properties, "Get", GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))


# Arguments by type: ordinary values, then the ends of the ranges.
ARGUMENTS = {
    "i": [0, 1, -1, INT_MAX, INT_MIN],
    "u": [0, 1, 1, 2**32 - 1, 2**32 - 1],
    "n": [0, 1, -1, 2**15 - 1, -(2**15)],
    "q": [0, 1, 1, 2**16 - 1, 2**16 - 1],
    "x": [0, 1, -1, 2**63 - 1, -(2**63)],
    "t": [0, 1, 1, 2**64 - 1, 2**64 - 1],
    "d": [1.5, 0.0, -1.5, 1e308, -1e308],
    "b": [False, True, False, True, False],
    "s": ["x", "", "0", "x" * 1000, ""],
}
# Acting on an object (a menu item's, a button's) would close the window under test or the
# game: an action is asked for only by an index that names none.
NO_ACTION = {("org.a11y.atspi.Action", "DoAction"): [-1, INT_MAX, INT_MIN]}
# Of a long list (the files, the places), the first few stand for the rest.
LONG_LIST = 30
CHILDREN_ASKED = 6


def arguments_for(interface, method):
    signature = "".join(arg.signature for arg in method.in_args)
    if any(type_ not in ARGUMENTS for type_ in signature):
        return signature, []
    indexes = NO_ACTION.get((interface, method.name))
    if indexes is not None:
        return signature, [(index,) for index in indexes]
    return signature, [tuple(ARGUMENTS[type_][n] for type_ in signature)
                       for n in range(len(ARGUMENTS["i"]))]


def type_of(value):
    return "d" if isinstance(value, float) else "s" if isinstance(value, str) else "i"


def every_call_on(bus, name, path):
    def call(interface, member, signature, values):
        variant = GLib.Variant(f"({signature})", values) if signature else None
        return lambda: bus.call_sync(name, path, interface, member, variant, None,
                                     Gio.DBusCallFlags.NONE, 5000, None)

    described = bus.call_sync(name, path, "org.freedesktop.DBus.Introspectable", "Introspect",
                              None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
    node = Gio.DBusNodeInfo.new_for_xml(described.unpack()[0])
    properties = "org.freedesktop.DBus.Properties"
    for interface in node.interfaces:
        if not interface.name.startswith("org.a11y.atspi."):
            continue
        for method in interface.methods:
            signature, tuples = arguments_for(interface.name, method)
            for values in dict.fromkeys(tuples):
                yield f"{path} {interface.name}.{method.name}{values}", \
                    call(interface.name, method.name, signature, values)
        for prop in interface.properties:
            yield f"{path} Get {interface.name}.{prop.name}", \
                call(properties, "Get", "ss", (interface.name, prop.name))
            if prop.flags & Gio.DBusPropertyInfoFlags.WRITABLE:
                # Set to what it is: the application's number is the registry's to give.
                def set_again(interface=interface.name, prop=prop.name):
                    now = call(properties, "Get", "ss", (interface, prop))().unpack()[0]
                    value = GLib.Variant(type_of(now), now)
                    return call(properties, "Set", "ssv", (interface, prop, value))()
                yield f"{path} Set {interface.name}.{prop.name}", set_again
        yield f"{path} GetAll {interface.name}", call(properties, "GetAll", "s", (interface.name,))


def objects_to_call(accessible):
    yield accessible
    count = accessible.childCount
    for index in range(count if count <= LONG_LIST else CHILDREN_ASKED):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from objects_to_call(child)


# Objects that are no child of their window, which a screen reader meets by what they tell:
# a popup menu by the focus on its items, a list's scroll bar by its value as it scrolls.
TOLD = {
    "menu": ("object:state-changed:focused", lambda source: source.parent),
    "scroll": ("object:property-change:accessible-value", lambda source: source),
}


def next_told(kind):
    """The object that the next such event within 30 seconds comes from."""
    event_type, object_of = TOLD[kind]
    sources = []

    def told(event):
        if event.type != "object:state-changed:focused" or event.detail1 == 1:
            sources.append(event.source)
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(told, event_type)
    GLib.timeout_add_seconds(30, pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()
    return object_of(sources[0]) if sources else None


def ask_every_call(app, told):
    # Each call unanswered is told, up to a few: a game that is stuck answers none.
    unanswered_allowed = 3
    bus = accessibility_bus()
    objects = [app]
    if told:
        found = next_told(told)
        if found is None:
            print(f"nothing told of itself ({told})")
            return 1
        objects += list(objects_to_call(found))
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None and window.getRole() != pyatspi.ROLE_FRAME:
            objects += list(objects_to_call(window))
    if len(objects) == 1:
        print("no window but the board's")
        return 1
    # A game that hangs would keep each question waiting for the whole default timeout.
    pyatspi.setTimeout(5000, 15000)
    paths = list(dict.fromkeys(accessible.path for accessible in objects))
    for path in paths:
        try:
            questions = list(every_call_on(bus, app.app.bus_name, path))
        except GLib.Error as error:
            if "Timeout" in str(error) or "disconnected" in str(error).lower():
                print(f"{path} description|no answer|{error}", flush=True)
                return 0
            continue  # an object that went away with a window that closed
        if not ask(questions, unanswered_allowed):
            return 0
    return 0


def ask(questions, unanswered_allowed=0):
    """Prints each question's answer; False once more than so many went unanswered."""
    unanswered = 0
    for question, asking in questions:
        try:
            print(question + "|answered|" + str(asking()), flush=True)
        except Exception as error:  # an error reply is an answer; silence is not
            text = str(error)
            silent = "reply" in text.lower() or "timeout" in text.lower() \
                or "disconnected" in text.lower() or "not connected" in text.lower() \
                or "not provided" in text.lower()
            print(question + ("|no answer|" if silent else "|answered|") + text, flush=True)
            gone = "disconnected" in text.lower() or "not provided" in text.lower() \
                or "ServiceUnknown" in text
            unanswered += silent
            if gone or unanswered > unanswered_allowed:
                return False  # a game that is gone or stuck answers nothing more
    return True


def ask_hostile(window):
    table_object = board(window)
    if table_object is None:
        print("no table")
        return 1
    cell = table_object.getChildAtIndex(0)
    editor = next((accessible for accessible in walk(window)
                   if accessible.getRole() == pyatspi.ROLE_TEXT), None)
    if editor is None:
        print("no open editor")
        return 1
    # A game that hangs would keep each question waiting for the whole default timeout.
    pyatspi.setTimeout(5000, 15000)
    questions = list(hostile_questions(table_object, cell, editor))
    questions += list(malformed_questions(table_object, cell))
    ask(questions)
    return 0


def listen():
    def told(event):
        source = event.source
        if event.type.startswith("object:state-changed:focused"):
            if event.detail1 == 1:
                print("focus|" + source.getRoleName() + "|" + source.name, flush=True)
        elif event.type.startswith("object:text-changed:"):
            kind = event.type.split(":")[2]
            print("|".join([kind, source.getRoleName(), source.name, str(event.any_data)]),
                  flush=True)

    pyatspi.Registry.registerEventListener(
        told, "object:state-changed:focused", "object:text-changed")
    print("listening", flush=True)
    pyatspi.Registry.start()
    return 0


def main():
    what = sys.argv[1]
    if what == "listen":
        return listen()
    title = sys.argv[2] if what == "tree" else APP_NAME
    app = game()
    if what == "every-call":
        return ask_every_call(app, sys.argv[2] if len(sys.argv) > 2 else None) \
            if app is not None else 2
    window = window_titled(app, title) if app is not None else None
    if window is None:
        return 2
    if what == "tree":
        show_tree(window)
    elif what == "hostile":
        return ask_hostile(window)
    elif what == "board":
        show_board(window)
    elif what == "focused":
        show_focused(window)
    elif what == "labels":
        show_role(window, pyatspi.ROLE_LABEL)
    elif what == "images":
        show_role(window, pyatspi.ROLE_IMAGE)
    elif what == "window":
        print(window.getRoleName() + "|" + window.name)
    elif what == "extents":
        show_extents(window)
    else:
        print("unknown question:", what, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
