// Random input for one program of the suite on an X display: keys, shortcuts, clicks, drags, the wheel, every item
// of its menus and the dialogs they open, with the documents of a folder (or new names) typed into open and save
// boxes (told apart by the role the file dialog's window carries, not by its title), text beyond ASCII, and the
// clipboard set to text, HTML, RTF or nothing, for a given time. The program runs in a folder of its own; when it
// ends by itself (Exit, a closed window) it is started again. A crash, a report of the sanitizers the program was
// built with (leaks included, where it ends by itself), or a program that runs with no visible window for
// NoWindowLimit ends the run as failed.
//
//   qel-monkey --seconds N --seed S --reports DIR --files DIR [--asan-options OPTIONS] -- PROGRAM [ARGUMENT...]
//
// The reports folder receives the sanitizers' logs (their log_path) and a line per action in actions.log, so that a
// failure can be replayed with the same seed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int SanitizerExitCode = 66;
constexpr auto ActionPause = std::chrono::milliseconds(40);
constexpr auto StartWait = std::chrono::seconds(60);
constexpr auto EndWait = std::chrono::seconds(20);
constexpr auto NoWindowLimit = std::chrono::seconds(30);
// the roles the file dialogs' windows carry (FileDialogService)
constexpr const char *OpenFileRole = "QFileDialog-open";
constexpr const char *SaveFileRole = "QFileDialog-save";

struct Options
{
    int seconds = 120;
    unsigned seed = 1;
    fs::path reports;
    fs::path files;
    std::string asanOptions; // added to the run's own, for a program that carries a library ASan misreads
    std::string leakSuppressions; // a file of leaks of the desktop libraries that are not the program's
    std::vector<std::string> command;
};

std::optional<Options> parseOptions(int argc, char **argv)
{
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            return std::nullopt;
        const std::string value = argv[++i];
        if (arg == "--seconds")
            options.seconds = std::atoi(value.c_str());
        else if (arg == "--seed")
            options.seed = unsigned(std::strtoul(value.c_str(), nullptr, 10));
        else if (arg == "--reports")
            options.reports = value;
        else if (arg == "--files")
            options.files = value;
        else if (arg == "--asan-options")
            options.asanOptions = value;
        else if (arg == "--leak-suppressions")
            options.leakSuppressions = value;
        else
            return std::nullopt;
    }
    for (; i < argc; ++i)
        options.command.emplace_back(argv[i]);
    if (options.command.empty() || options.reports.empty() || options.files.empty() || options.seconds <= 0)
        return std::nullopt;
    return options;
}

// The program under test, started in its own process group so that what it starts ends with it.
class Program
{
public:
    explicit Program(const Options &options)
        : m_options(options)
    {
    }

    bool start()
    {
        const pid_t child = fork();
        if (child < 0)
            return false;
        if (child == 0) {
            setpgid(0, 0);
            std::vector<char *> argv;
            for (const std::string &arg : m_options.command)
                argv.push_back(const_cast<char *>(arg.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            std::perror("qel-monkey: the program did not start");
            _exit(127);
        }
        setpgid(child, child);
        m_pid = child;
        ++m_starts;
        return true;
    }

    pid_t pid() const { return m_pid; }
    int starts() const { return m_starts; }

    // Nothing while the program runs; else how it ended: an exit code, or minus the signal that ended it.
    std::optional<int> ended()
    {
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done != m_pid)
            return std::nullopt;
        m_pid = 0;
        return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    }

    // Ends the program and what it started: first asked, then killed.
    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(-m_pid, SIGTERM);
        const auto until = Clock::now() + EndWait;
        while (Clock::now() < until) {
            if (ended())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(-m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

private:
    const Options &m_options;
    pid_t m_pid = 0;
    int m_starts = 0;
};

struct Window
{
    ::Window id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string title;
    std::string role; // WM_WINDOW_ROLE: what kind of window it is
};

// The display seen through the window manager's lists: the program's windows, the active one, their titles.
class Desktop
{
public:
    Desktop()
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        m_root = DefaultRootWindow(m_display);
        m_clientList = XInternAtom(m_display, "_NET_CLIENT_LIST", False);
        m_activeWindow = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        m_nameAtom = XInternAtom(m_display, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        m_roleAtom = XInternAtom(m_display, "WM_WINDOW_ROLE", False);
        findSpareKey();
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        m_hasTest = XTestQueryExtension(m_display, &event, &error, &major, &minor);
        XSetErrorHandler([](::Display *, XErrorEvent *) { return 0; }); // windows go away under our feet
    }
    ~Desktop()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    bool usable() const { return m_display && m_hasTest; }

    // The program's windows that are shown; with Shown::OrMinimized those minimized too (the window manager still
    // lists them, as a task bar would).
    enum class Shown { Only, OrMinimized };
    std::vector<Window> windowsOf(pid_t pid, Shown shown = Shown::Only)
    {
        std::vector<Window> found;
        for (const unsigned long id : cardinals(m_root, m_clientList, XA_WINDOW)) {
            const std::vector<unsigned long> owner = cardinals(id, m_pidAtom, XA_CARDINAL);
            if (owner.empty() || pid_t(owner.front()) != pid)
                continue;
            if (auto window = describe(id, shown))
                found.push_back(*window);
        }
        return found;
    }

    std::optional<Window> active()
    {
        const std::vector<unsigned long> ids = cardinals(m_root, m_activeWindow, XA_WINDOW);
        if (ids.empty() || ids.front() == 0)
            return std::nullopt;
        return describe(ids.front());
    }

    void activate(const Window &window)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window.id;
        event.xclient.message_type = m_activeWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // asked for by a pager, which the window manager obeys
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(m_display);
    }

    void moveTo(int x, int y) { XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime); }
    void button(unsigned number, bool down) { XTestFakeButtonEvent(m_display, number, down, CurrentTime); }
    void click(unsigned number)
    {
        button(number, true);
        button(number, false);
    }

    // Presses a key by its X name ("Return", "a", "F4") with the modifiers held ("Control_L", "Shift_L", "Alt_L").
    void key(const std::string &name, const std::vector<std::string> &modifiers = {})
    {
        std::vector<KeyCode> held;
        for (const std::string &modifier : modifiers) {
            if (const KeyCode code = codeOf(modifier)) {
                XTestFakeKeyEvent(m_display, code, True, CurrentTime);
                held.push_back(code);
            }
        }
        if (const KeyCode code = codeOf(name)) {
            XTestFakeKeyEvent(m_display, code, True, CurrentTime);
            XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        }
        for (auto code = held.rbegin(); code != held.rend(); ++code)
            XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
    }

    // Types text of letters, digits, blanks and the common punctuation of a path; a character beyond ASCII through
    // a key of no use otherwise, given that character for the while.
    void type(const std::string &text)
    {
        for (std::size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            if (static_cast<unsigned char>(c) >= 0x80) {
                typeCharacter(decodeUtf8(text, at));
                continue;
            }
            const std::string name = keyNameOf(c);
            const bool upper = c >= 'A' && c <= 'Z';
            const bool shifted = upper || c == '_' || c == ':' || c == '~';
            key(upper ? std::string(1, char(c - 'A' + 'a')) : name,
                shifted ? std::vector<std::string> {"Shift_L"} : std::vector<std::string> {});
        }
    }

    void sync() { XSync(m_display, False); }

private:
    static char32_t decodeUtf8(const std::string &text, std::size_t &at)
    {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(i < text.size() ? text[i] : 0); };
        const unsigned char lead = byte(at);
        const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t point = lead & (0x3F >> more);
        for (int i = 0; i < more; ++i)
            point = (point << 6) | (byte(++at) & 0x3F);
        return point;
    }

    // A keycode the keyboard leaves without symbols, for characters it has no key for.
    void findSpareKey()
    {
        int low = 0;
        int high = 0;
        XDisplayKeycodes(m_display, &low, &high);
        int perCode = 0;
        KeySym *map = XGetKeyboardMapping(m_display, KeyCode(low), high - low + 1, &perCode);
        if (!map)
            return;
        for (int code = high; code >= low && !m_spareKey; --code) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                empty = empty && map[(code - low) * perCode + i] == NoSymbol;
            if (empty)
                m_spareKey = KeyCode(code);
        }
        XFree(map);
    }

    void typeCharacter(char32_t point)
    {
        if (!m_spareKey)
            return;
        KeySym symbol = point < 0x100 ? KeySym(point) : KeySym(0x01000000 | point);
        KeySym both[2] = {symbol, symbol};
        XChangeKeyboardMapping(m_display, m_spareKey, 2, both, 1);
        XSync(m_display, False);
        // the program reads the new mapping before the key
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        XTestFakeKeyEvent(m_display, m_spareKey, True, CurrentTime);
        XTestFakeKeyEvent(m_display, m_spareKey, False, CurrentTime);
        XSync(m_display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    static std::string keyNameOf(char c)
    {
        switch (c) {
        case ' ':
            return "space";
        case '.':
            return "period";
        case '/':
            return "slash";
        case '-':
            return "minus";
        case '_':
            return "minus";
        case ',':
            return "comma";
        case ';':
            return "semicolon";
        case ':':
            return "semicolon";
        case '\'':
            return "apostrophe";
        case '~':
            return "grave";
        case '\n':
            return "Return";
        default:
            return std::string(1, c);
        }
    }

    KeyCode codeOf(const std::string &name)
    {
        const KeySym symbol = XStringToKeysym(name.c_str());
        return symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
    }

    std::vector<unsigned long> cardinals(::Window window, Atom property, Atom type)
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        std::vector<unsigned long> values;
        if (XGetWindowProperty(
                m_display, window, property, 0, 4096, False, type, &actualType, &format, &count, &after, &data)
                == Success
            && data && format == 32) {
            const auto *items = reinterpret_cast<const unsigned long *>(data);
            values.assign(items, items + count);
        }
        if (data)
            XFree(data);
        return values;
    }

    // A window's text property (its title, its role), empty where it has none.
    std::string textProperty(::Window id, Atom property, Atom type, long length) const
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        std::string text;
        if (XGetWindowProperty(
                m_display, id, property, 0, length, False, type, &actualType, &format, &count, &after, &data)
                == Success
            && data)
            text.assign(reinterpret_cast<const char *>(data), count);
        if (data)
            XFree(data);
        return text;
    }

    std::optional<Window> describe(::Window id, Shown shown = Shown::Only)
    {
        XWindowAttributes attributes {};
        if (!XGetWindowAttributes(m_display, id, &attributes)
            || (attributes.map_state != IsViewable && shown == Shown::Only))
            return std::nullopt;
        Window window;
        window.id = id;
        ::Window child = 0;
        XTranslateCoordinates(m_display, id, m_root, 0, 0, &window.x, &window.y, &child);
        window.width = attributes.width;
        window.height = attributes.height;
        window.title = textProperty(id, m_nameAtom, m_utf8, 1024);
        window.role = textProperty(id, m_roleAtom, XA_STRING, 256);
        return window;
    }

    ::Display *m_display = nullptr;
    ::Window m_root = 0;
    Atom m_clientList = 0;
    Atom m_activeWindow = 0;
    Atom m_pidAtom = 0;
    Atom m_nameAtom = 0;
    Atom m_utf8 = 0;
    Atom m_roleAtom = 0;
    KeyCode m_spareKey = 0;
    bool m_hasTest = false;
};

// The clipboard as another program would fill it: text, HTML, RTF or nothing at all, offered from a connection and
// a thread of its own, so that a paste is answered at once whatever the monkey is doing.
class Clipboard
{
public:
    enum class Kind { Text, Html, Rtf, Empty };

    Clipboard()
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        m_clipboard = XInternAtom(m_display, "CLIPBOARD", False);
        m_targets = XInternAtom(m_display, "TARGETS", False);
        m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        m_html = XInternAtom(m_display, "text/html", False);
        m_rtf = XInternAtom(m_display, "text/rtf", False);
        m_serving = std::thread([this] { serve(); });
    }
    ~Clipboard()
    {
        if (!m_display)
            return;
        m_stop = true;
        m_serving.join();
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    Clipboard(const Clipboard &) = delete;
    Clipboard &operator=(const Clipboard &) = delete;

    void set(Kind kind, const std::string &content)
    {
        if (!m_display)
            return;
        std::lock_guard lock(m_mutex);
        m_kind = kind;
        m_content = content;
        XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
        XFlush(m_display);
    }

private:
    void serve()
    {
        while (!m_stop) {
            std::unique_lock lock(m_mutex);
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == SelectionRequest)
                    answer(event.xselectionrequest);
            }
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void answer(const XSelectionRequestEvent &request)
    {
        const Atom kindTarget = m_kind == Kind::Html ? m_html : m_kind == Kind::Rtf ? m_rtf : m_utf8;
        XEvent reply {};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        reply.xselection.property = None;
        const Atom property = request.property == None ? request.target : request.property;
        if (request.target == m_targets) {
            std::vector<Atom> offered {m_targets};
            if (m_kind != Kind::Empty)
                offered.push_back(kindTarget);
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char *>(offered.data()), int(offered.size()));
            reply.xselection.property = property;
        } else if (m_kind != Kind::Empty && (request.target == kindTarget || request.target == XA_STRING)) {
            XChangeProperty(m_display, request.requestor, property, request.target, 8, PropModeReplace,
                reinterpret_cast<const unsigned char *>(m_content.data()), int(m_content.size()));
            reply.xselection.property = property;
        }
        XSendEvent(m_display, request.requestor, False, 0, &reply);
        XFlush(m_display);
    }

    ::Display *m_display = nullptr;
    ::Window m_window = 0;
    Atom m_clipboard = 0;
    Atom m_targets = 0;
    Atom m_utf8 = 0;
    Atom m_html = 0;
    Atom m_rtf = 0;
    std::mutex m_mutex;
    Kind m_kind = Kind::Empty;
    std::string m_content;
    std::atomic<bool> m_stop = false;
    std::thread m_serving;
};

// The random user: picks an action, weighted towards what a user does most, and acts in the program's windows.
class Monkey
{
public:
    Monkey(Desktop &display, Clipboard &clipboard, const Options &options, std::ofstream &log)
        : m_display(display)
        , m_clipboard(clipboard)
        , m_random(options.seed)
        , m_files(options.files)
        , m_log(log)
    {
        for (const auto &entry : fs::directory_iterator(m_files)) {
            if (entry.is_regular_file())
                m_documents.push_back(entry.path());
        }
        std::sort(m_documents.begin(), m_documents.end());
    }

    long actions() const { return m_actions; }

    void act(pid_t pid)
    {
        const std::vector<Window> windows = m_display.windowsOf(pid);
        if (windows.empty()) {
            // a minimized program is brought back as from a task bar
            const std::vector<Window> minimized = m_display.windowsOf(pid, Desktop::Shown::OrMinimized);
            if (!minimized.empty()) {
                note("restore \"" + minimized.front().title + "\"");
                m_display.activate(minimized.front());
            }
            return;
        }
        std::optional<Window> target = m_display.active();
        const bool ours = target
            && std::any_of(windows.begin(), windows.end(), [&](const Window &w) { return w.id == target->id; });
        if (!ours || chance(3)) {
            target = windows[pick(windows.size())];
            m_display.activate(*target);
        }
        ++m_actions;
        if (isFileDialog(*target) && chance(50)) {
            answerFileDialog(*target);
        } else {
            // a click most often, then typing, keys, shortcuts, menus, drags, the wheel and the clipboard
            const int roll = int(pick(100));
            if (roll < 28)
                clickSomewhere(*target);
            else if (roll < 47)
                typeText();
            else if (roll < 61)
                pressKey();
            else if (roll < 72)
                pressShortcut();
            else if (roll < 78)
                openMenu();
            else if (roll < 84)
                chooseFromMenuBar(*target);
            else if (roll < 89)
                drag(*target);
            else if (roll < 94)
                turnWheel(*target);
            else
                fillClipboard();
        }
        m_display.sync();
    }

private:
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random); }
    bool chance(int percent) { return int(pick(100)) < percent; }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    void note(const std::string &what) { m_log << m_actions << ' ' << what << '\n'; }

    static bool isFileDialog(const Window &window)
    {
        return window.role == OpenFileRole || window.role == SaveFileRole;
    }

    void answerFileDialog(const Window &dialog)
    {
        std::string path;
        const bool saving = dialog.role == SaveFileRole;
        if (saving || m_documents.empty() || chance(10)) {
            const char *kinds[] = {".rtf", ".txt", ".htm", ".wav", ".opb", ""};
            path = (m_files / ("saved-" + std::to_string(pick(20)) + kinds[pick(std::size(kinds))])).string();
        } else {
            path = m_documents[pick(m_documents.size())].string();
        }
        note("file dialog \"" + dialog.title + "\": " + path);
        m_display.key("a", {"Control_L"});
        m_display.type(path);
        m_display.key("Return");
    }

    void clickSomewhere(const Window &window)
    {
        const int x = window.x + between(0, std::max(0, window.width - 1));
        const int y = window.y + between(0, std::max(0, window.height - 1));
        const unsigned buttons[] = {1, 1, 1, 1, 1, 1, 1, 3, 3, 2};
        const unsigned button = buttons[pick(std::size(buttons))];
        const bool twice = button == 1 && chance(15);
        note("click " + std::to_string(button) + (twice ? " twice" : "") + " at " + std::to_string(x) + ","
            + std::to_string(y) + " in \"" + window.title + "\"");
        m_display.moveTo(x, y);
        m_display.click(button);
        if (twice)
            m_display.click(button);
    }

    void drag(const Window &window)
    {
        const auto point = [&] {
            return std::pair {window.x + between(0, std::max(0, window.width - 1)),
                window.y + between(0, std::max(0, window.height - 1))};
        };
        const auto [x1, y1] = point();
        const auto [x2, y2] = point();
        note("drag " + std::to_string(x1) + "," + std::to_string(y1) + " to " + std::to_string(x2) + ","
            + std::to_string(y2));
        m_display.moveTo(x1, y1);
        m_display.button(1, true);
        m_display.sync();
        for (int step = 1; step <= 4; ++step)
            m_display.moveTo(x1 + (x2 - x1) * step / 4, y1 + (y2 - y1) * step / 4);
        m_display.button(1, false);
    }

    void turnWheel(const Window &window)
    {
        const int x = window.x + between(0, std::max(0, window.width - 1));
        const int y = window.y + between(0, std::max(0, window.height - 1));
        const unsigned button = chance(50) ? 4 : 5;
        note("wheel " + std::to_string(button));
        m_display.moveTo(x, y);
        for (int notch = between(1, 5); notch > 0; --notch)
            m_display.click(button);
    }

    void typeText()
    {
        static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-/;'";
        static const char *const words[] = {"drive", "house", "run", "rumah", "adik", "the ", "0.5", "1.25", "20", "-1",
            "abc", "12", "72", "1.", "http://example.invalid/ ", "www.", "\n", "caf\u00e9", "na\u00efve \u2014 ",
            "\u201cquoted\u201d", "\u0416\u0438\u0437\u043d\u044c", "\u05e9\u05dc\u05d5\u05dd", "\u4e2d\u6587",
            "\ufb01nal", "\u00bd \u20ac5"};
        std::string text;
        if (chance(40)) {
            text = words[pick(std::size(words))];
        } else {
            for (int n = between(1, 12); n > 0; --n)
                text += letters[pick(letters.size())];
        }
        note("type \"" + text + "\"");
        m_display.type(text);
    }

    void pressKey()
    {
        static const char *const keys[] = {"Return", "Return", "Escape", "Tab", "BackSpace", "Delete", "Left", "Right",
            "Up", "Down", "Home", "End", "Prior", "Next", "Insert", "space", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
            "F8", "F9", "F10", "F11", "F12", "Menu"};
        const std::string key = keys[pick(std::size(keys))];
        std::vector<std::string> modifiers;
        if (chance(20))
            modifiers.push_back("Shift_L");
        if (chance(10))
            modifiers.push_back("Control_L");
        note("key " + key + (modifiers.empty() ? "" : " with " + std::to_string(modifiers.size()) + " modifiers"));
        m_display.key(key, modifiers);
    }

    void pressShortcut()
    {
        // Ctrl with a letter or digit; Shift and Alt now and then. Alt+F4 is the window manager's close.
        const std::string letter(1, "abcdefghijklmnopqrstuvwxyz0123456789"[pick(36)]);
        std::vector<std::string> modifiers {"Control_L"};
        if (chance(20))
            modifiers.push_back("Shift_L");
        note("shortcut Ctrl" + std::string(modifiers.size() > 1 ? "+Shift" : "") + "+" + letter);
        m_display.key(letter, modifiers);
        if (chance(2)) {
            note("key Alt+F4");
            m_display.key("F4", {"Alt_L"});
        }
    }

    // An item of any menu, with an access letter or without: a click on the menu bar (the window's top strip)
    // at any place, then a walk down the menu that opens, as far as its last item, now and then into a submenu.
    void chooseFromMenuBar(const Window &window)
    {
        const int x = window.x + between(0, std::max(0, std::min(window.width, 600) - 1));
        const int y = window.y + between(2, 14);
        const int down = between(0, 40);
        const bool submenu = chance(25);
        note("menu bar click at " + std::to_string(x) + "," + std::to_string(y) + ", " + std::to_string(down) + " down"
            + (submenu ? ", into its submenu" : ""));
        m_display.moveTo(x, y);
        m_display.click(1);
        m_display.sync();
        std::this_thread::sleep_for(ActionPause);
        for (int step = down; step > 0; --step)
            m_display.key("Down");
        if (submenu) {
            m_display.key("Right");
            for (int step = between(0, 20); step > 0; --step)
                m_display.key("Down");
        }
        m_display.key(chance(85) ? "Return" : "Escape");
    }

    void fillClipboard()
    {
        static const std::pair<Clipboard::Kind, const char *> contents[] = {
            {Clipboard::Kind::Text, "plain text from elsewhere\nsecond line \u00e9\u20ac\u4e2d"},
            {Clipboard::Kind::Text, ""},
            {Clipboard::Kind::Html,
                "<html><body><p><b>bold</b> and <i>italic</i></p><ul><li>one</li><li>two</li></ul>"
                "<table border=1><tr><td>a</td><td>b</td></tr></table></body></html>"},
            {Clipboard::Kind::Html, "<p>"},
            {Clipboard::Kind::Rtf,
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 pasted \\b bold\\b0\\par"
                "\\trowd\\cellx1000\\cellx2000\\intbl x\\cell y\\cell\\row}"},
            {Clipboard::Kind::Rtf, "{\\rtf1 {\\"},
            {Clipboard::Kind::Empty, ""},
        };
        const auto &[kind, content] = contents[pick(std::size(contents))];
        note("clipboard " + std::to_string(int(kind)) + " \"" + content + "\"");
        m_clipboard.set(kind, content);
    }

    void openMenu()
    {
        // a menu by its mnemonic, then a few steps through it and a choice
        const std::string letter(1, "fevitowhgdlrs"[pick(13)]);
        note("menu Alt+" + letter);
        m_display.key(letter, {"Alt_L"});
        for (int step = between(0, 8); step > 0; --step)
            m_display.key(chance(75) ? "Down" : "Right");
        m_display.key(chance(85) ? "Return" : "Escape");
    }

    Desktop &m_display;
    Clipboard &m_clipboard;
    std::mt19937 m_random;
    fs::path m_files;
    std::vector<fs::path> m_documents;
    std::ofstream &m_log;
    long m_actions = 0;
};

// The sanitizers' logs that the runs left; each is a report.
std::vector<fs::path> reportsIn(const fs::path &folder)
{
    std::vector<fs::path> found;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("sanitizer.", 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

void setSanitizerOptions(const Options &options)
{
    const std::string log = (options.reports / "sanitizer").string();
    const std::string common = "log_path=" + log + ":exitcode=" + std::to_string(SanitizerExitCode);
    // leaks are looked for when the program ends by itself; the desktop libraries' own are suppressed
    const std::string asan = common + ":detect_leaks=1:abort_on_error=0:handle_abort=1";
    setenv("ASAN_OPTIONS", (options.asanOptions.empty() ? asan : asan + ':' + options.asanOptions).c_str(), 1);
    setenv("UBSAN_OPTIONS", (common + ":print_stacktrace=1:halt_on_error=1").c_str(), 1);
    // a log only for a leak found, not for the suppressed ones counted
    std::string leaks = common + ":print_suppressions=0";
    if (!options.leakSuppressions.empty())
        leaks += ":suppressions=" + options.leakSuppressions;
    setenv("LSAN_OPTIONS", leaks.c_str(), 1);
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: qel-monkey --seconds N --seed S --reports DIR --files DIR [--asan-options OPTIONS] "
                     "[--leak-suppressions FILE] -- PROGRAM [ARGUMENT...]\n";
        return 2;
    }
    fs::create_directories(options->reports);
    setSanitizerOptions(*options);
    XInitThreads(); // the clipboard answers from a thread of its own
    Desktop display;
    if (!display.usable()) {
        std::cerr << "qel-monkey: no X display with the XTEST extension\n";
        return 2;
    }
    std::ofstream log(options->reports / "actions.log");
    Clipboard clipboard;
    Monkey monkey(display, clipboard, *options, log);
    Program program(*options);

    const auto until = Clock::now() + std::chrono::seconds(options->seconds);
    int failures = 0;
    while (Clock::now() < until && failures == 0) {
        if (!program.start()) {
            std::cerr << "qel-monkey: could not start " << options->command.front() << '\n';
            return 2;
        }
        log << "start " << program.starts() << " pid " << program.pid() << '\n';
        // the first window, then input until the time is up or the program ends
        const auto shown = Clock::now() + StartWait;
        while (Clock::now() < shown && display.windowsOf(program.pid()).empty() && !program.ended())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::optional<int> end;
        auto lastSeen = Clock::now();
        bool windowless = false;
        while (Clock::now() < until && !(end = program.ended())) {
            if (!display.windowsOf(program.pid(), Desktop::Shown::OrMinimized).empty())
                lastSeen = Clock::now();
            else if (Clock::now() - lastSeen > NoWindowLimit) {
                windowless = true;
                break;
            }
            monkey.act(program.pid());
            std::this_thread::sleep_for(ActionPause);
        }
        if (windowless) {
            log << "no visible window for " << NoWindowLimit.count() << " s\n";
            std::cerr << "qel-monkey: " << options->command.front() << " ran with no visible window for "
                      << NoWindowLimit.count() << " s after " << monkey.actions() << " actions\n";
            ++failures;
            program.stop();
            break;
        }
        if (!end) {
            program.stop();
            break;
        }
        log << "ended with " << *end << '\n';
        if (*end < 0 || *end == SanitizerExitCode) {
            std::cerr << "qel-monkey: " << options->command.front() << " ended with "
                      << (*end < 0 ? "signal " + std::to_string(-*end) : "a sanitizer report") << " after "
                      << monkey.actions() << " actions\n";
            ++failures;
        }
    }
    log.flush();
    const std::vector<fs::path> reports = reportsIn(options->reports);
    for (const fs::path &report : reports) {
        std::cerr << "qel-monkey: sanitizer report " << report << ":\n";
        std::ifstream text(report);
        std::cerr << text.rdbuf() << '\n';
    }
    std::cout << "qel-monkey: " << options->command.front() << ": " << monkey.actions() << " actions, "
              << program.starts() << " starts, " << (failures + int(reports.size())) << " faults\n";
    return failures == 0 && reports.empty() ? 0 : 1;
}
