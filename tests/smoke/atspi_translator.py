#!/usr/bin/python3
"""The translator seen through the desktop's accessibility bus, as a screen reader sees it.

    atspi_translator.py <translator executable>

Run on an X display (tests/support/with-xvfb). Starts a private session bus and the accessibility bus launcher,
starts the translator with Qt's accessibility bridge on, lists the buttons of its main window by name, presses
"Launch it !" of the VoiceToText group (named "Launch VoiceToText Converter") through its action interface and waits
for the speech-to-text window. Then
it opens the Language Learning Section from its menu item, reads the lesson's text, opens the English menu through
its button's press action and checks that the menu lies inside the window; and it loads the Indonesian definitions
page and reads its first heading, with no more than one page saying it has the focus.
Every wait has a deadline. Ends with 77 (skipped) only when the buses cannot be started here.
"""

import os
import sys

from atspi_support import (APP_DEADLINE, WINDOW_DEADLINE, Processes, application_of, children, extents, fail,
                           inside, load_atspi, poll, press, program_environment, say, start_buses, texts, walk,
                           window_named)

LAUNCH = "Launch VoiceToText Converter"  # the group's "Launch it !"
LEARNING_TITLE = "Language Learning Section"
LESSON_WORD = "elevator"  # of the section's first lesson, British and American English
DEFINITIONS_HEADING = "Kamus Definisi Bahasa Indonesia"


def main():
    if len(sys.argv) != 2:
        fail("usage: atspi_translator.py <translator>")
    program = sys.argv[1]
    environment = dict(os.environ)
    processes = Processes()
    try:
        start_buses(processes, environment)
        Atspi = load_atspi()
        translator = processes.start([program], cwd=os.path.dirname(program), env=program_environment(environment))

        role = Atspi.Role
        button_roles = {role.PUSH_BUTTON, role.CHECK_BOX, role.TOGGLE_BUTTON, role.LINK}

        def application():
            return application_of(Atspi, translator, "the translator")

        def main_window_buttons():
            app = application()
            if app is None:
                return None
            for window in children(app):
                buttons = [node for node in walk(window) if node.get_role() in button_roles]
                if any(button.get_name() == LAUNCH for button in buttons):
                    return window, buttons
            return None

        found = poll(APP_DEADLINE, main_window_buttons)
        if found is None:
            fail("no window of the translator with a \"%s\" button on the accessibility bus" % LAUNCH)
        window, buttons = found
        say("main window \"%s\": %d buttons" % (window.get_name(), len(buttons)))
        for button in buttons:
            say("  %s \"%s\"" % (button.get_role_name(), button.get_name()))
        unnamed = [button for button in buttons if not button.get_name().strip()]
        if unnamed:
            fail("%d buttons without a name" % len(unnamed))

        def in_group(button, group):
            parent = button.get_parent()
            while parent is not None:
                if parent.get_name() == group:
                    return True
                parent = parent.get_parent()
            return False

        launch = [button for button in buttons
                  if button.get_name() == LAUNCH and in_group(button, "VoiceToText Converter")]
        if len(launch) != 1:
            fail("%d \"%s\" buttons in the VoiceToText Converter group" % (len(launch), LAUNCH))
        press(launch[0], "\"%s\"" % LAUNCH)
        if poll(WINDOW_DEADLINE, lambda: window_named(Atspi, translator, "the translator", "Voice2Text")) is None:
            fail("the speech-to-text window did not open")
        say("the speech-to-text window opened")

        read_learning_section(Atspi, translator, window)
        read_definitions(Atspi, window)
    finally:
        processes.end_all()


def named(Atspi, root, role, name):
    return [node for node in walk(root) if node.get_role() == role and node.get_name().strip() == name]


def read_learning_section(Atspi, translator, main_window):
    """Opens the section from its menu item, reads its first lesson and opens the English menu by its button."""
    items = named(Atspi, main_window, Atspi.Role.MENU_ITEM, "Open Learning Section")
    if len(items) != 1:
        fail("%d \"Open Learning Section\" menu items" % len(items))
    press(items[0], "\"Open Learning Section\"")
    section = poll(WINDOW_DEADLINE, lambda: window_named(Atspi, translator, "the translator", LEARNING_TITLE))
    if section is None:
        fail("the Language Learning Section did not open")

    def lesson_read():
        section.clear_cache()
        read = texts(Atspi, section)
        return read if any(LESSON_WORD in text for text in read) else None

    read = poll(WINDOW_DEADLINE, lesson_read)
    if read is None:
        fail("the lesson's text cannot be read: %s" % texts(Atspi, section)[:20])
    say("the lesson reads: %s" % " | ".join(text for text in read if text.strip())[:200])

    english = named(Atspi, section, Atspi.Role.PUSH_BUTTON, "English")
    if len(english) != 1:
        fail("%d \"English\" buttons in the section" % len(english))
    press(english[0], "\"English\"")

    def open_menu():
        # an open popup menu is no window of the application's: it is found below the menu bar's item
        section.clear_cache()
        for node in walk(section):
            if node.get_role() in (Atspi.Role.POPUP_MENU, Atspi.Role.MENU) \
                    and node.get_state_set().contains(Atspi.StateType.SHOWING) \
                    and any(item.get_name() == "16 Tense Grammar" for item in children(node)):
                return node
        return None

    menu = poll(WINDOW_DEADLINE, open_menu)
    if menu is None:
        fail("the English menu did not open")
    menu_place = extents(Atspi, menu)
    section_place = extents(Atspi, section)
    button_place = extents(Atspi, english[0])
    say("the English menu at %s, its button at %s, the window at %s" % (menu_place, button_place, section_place))
    if not inside(menu_place, section_place):
        fail("the English menu lies outside the window")
    if menu_place[0] != button_place[0] or menu_place[1] != button_place[1] + button_place[3]:
        fail("the English menu is not under its button")
    # still open a moment later
    if open_menu() is None:
        fail("the English menu closed by itself")


def read_definitions(Atspi, main_window):
    """Loads the Indonesian definitions page and reads its first heading."""
    def tab(name, lowest):
        tabs = sorted(named(Atspi, main_window, Atspi.Role.PAGE_TAB, name), key=lambda node: extents(Atspi, node)[1])
        if not tabs:
            fail("no \"%s\" tab" % name)
        return tabs[-1] if lowest else tabs[0]

    press(tab("Definition", False), "the \"Definition\" tab")
    press(tab("Indonesian", False), "the \"Indonesian\" tab")
    press(tab("Definition", True), "the Indonesian \"Definition\" tab")
    main_window.clear_cache()
    load = [button for button in named(Atspi, main_window, Atspi.Role.PUSH_BUTTON, "Load Databases")
            if button.get_state_set().contains(Atspi.StateType.SHOWING)]
    if len(load) != 1:
        fail("%d \"Load Databases\" buttons shown" % len(load))
    press(load[0], "\"Load Databases\"")

    def heading():
        main_window.clear_cache()
        for node in walk(main_window):
            if node.get_role() == Atspi.Role.HEADING and node.get_name().startswith(DEFINITIONS_HEADING):
                return node
        return None

    found = poll(WINDOW_DEADLINE, heading)
    if found is None:
        fail("the definitions page's heading cannot be read")
    say("the definitions page's first heading: \"%s\"" % found.get_name())
    documents = [node for node in walk(main_window) if node.get_role() == Atspi.Role.DOCUMENT_WEB]
    focused = [node for node in documents if node.get_state_set().contains(Atspi.StateType.FOCUSED)]
    say("%d pages, %d of them focused" % (len(documents), len(focused)))
    if len(focused) > 1:
        fail("%d pages say they have the focus" % len(focused))
    # the pages on the tabs behind (Everyday Phrases, the encyclopedia) are not showing; the definitions page is
    def holds_heading(document):
        return any(node.get_role() == Atspi.Role.HEADING and node.get_name().startswith(DEFINITIONS_HEADING)
                   for node in walk(document))

    showing = [node for node in documents if node.get_state_set().contains(Atspi.StateType.SHOWING)]
    hidden_showing = [node for node in showing if not holds_heading(node)]
    say("%d pages showing" % len(showing))
    if hidden_showing:
        fail("%d pages on tabs not shown say they are showing" % len(hidden_showing))
    if len(showing) != 1:
        fail("the definitions page in front does not say it is showing")


if __name__ == "__main__":
    main()
