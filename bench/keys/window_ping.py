#!/usr/bin/python3
"""Asks a window over and over whether its program answers (the window manager's ping, _NET_WM_PING, which a program
answers from its main thread between events) and prints two lines a ping: "sent" and the monotonic time it was sent
as it goes, then "waited" with that time and how long its answer took, in seconds. It runs as a process of its own, so that nothing the script that reads its lines does
(reading a large file, comparing pictures of the screen) delays a ping or the reading of its answer and counts as a
hold of the window. It ends after the ping under way once its input closes.

  window_ping.py <display> <window id>"""
import ctypes
import ctypes.util
import sys
import threading
import time

PING_INTERVAL = 0.02
PING_LIMIT = 120.0  # seconds a ping waits for its answer
CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY_MASKS = (1 << 17) | (1 << 19)  # of the window itself and of its children


class ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('l', ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [('type', ctypes.c_int), ('xclient', ClientMessage), ('pad', ctypes.c_long * 24)]


class WindowPing:
    def __init__(self, display, window):
        self.x = ctypes.CDLL(ctypes.util.find_library('X11'))
        x = self.x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.display = x.XOpenDisplay(display.encode())
        if not self.display:
            sys.exit(f'window_ping: cannot open display {display}')
        self.root = x.XDefaultRootWindow(self.display)
        self.protocols = x.XInternAtom(self.display, b'WM_PROTOCOLS', 0)
        self.ping = x.XInternAtom(self.display, b'_NET_WM_PING', 0)
        # the answer goes to the root window, for the window manager and whoever listens for structure events there
        x.XSelectInput(self.display, self.root, STRUCTURE_NOTIFY_MASKS)
        self.window = window

    def send(self, number):
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = self.window
        event.xclient.message_type = self.protocols
        event.xclient.format = 32
        event.xclient.l[0] = self.ping
        event.xclient.l[1] = number
        event.xclient.l[2] = self.window
        self.x.XSendEvent(self.display, self.window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)

    def answered(self, number, limit):
        event = XEvent()
        end = time.monotonic() + limit
        while time.monotonic() < end:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                c = event.xclient
                if event.type == CLIENT_MESSAGE and c.l[0] == self.ping and c.l[1] == number:
                    return True
            time.sleep(0.001)
        return False


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    ping = WindowPing(sys.argv[1], int(sys.argv[2], 0))
    stopping = threading.Event()
    threading.Thread(target=lambda: (sys.stdin.read(), stopping.set()), daemon=True).start()
    number = 1
    while not stopping.is_set():
        sent = time.monotonic()
        ping.send(number)
        print(f'sent {sent:.6f}', flush=True)
        ping.answered(number, PING_LIMIT)
        print(f'waited {sent:.6f} {time.monotonic() - sent:.6f}', flush=True)
        number += 1
        time.sleep(max(0.0, PING_INTERVAL - (time.monotonic() - sent)))


if __name__ == '__main__':
    main()
