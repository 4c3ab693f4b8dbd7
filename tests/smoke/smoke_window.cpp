// Starts one of the suite's programs on an X display, waits for its main window, checks on the screen's own pixels
// that the window shows its content, closes the window as a user would and checks that the program ends cleanly.
//
//   smoke_window [--save shot.png] [--region left,top,right,bottom] [--ink fraction] <program> [arguments...]
//
// The region is given in fractions of the window (default: all of it). The content counts as painted when at
// least the given fraction of the region's pixels (default 0.02) differ clearly from the region's most common
// colour, which is what an empty window of the same size would show there.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

constexpr int StartTimeoutMs = 60000;
constexpr int SettleMs = 700;
constexpr int EndTimeoutMs = 20000;
// Windows smaller than this are splash screens and tool tips, not a main window.
constexpr int MainWindowMinimum = 300;

struct Options
{
    QString save;
    double left = 0, top = 0, right = 1, bottom = 1;
    double ink = 0.02;
    QString program;
    QStringList arguments;
};

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

int fail(const QString &message)
{
    std::fprintf(stderr, "smoke_window: %s\n", qPrintable(message));
    return 1;
}

std::optional<Options> parse(const QStringList &args)
{
    Options options;
    int i = 1;
    for (; i < args.size() && args[i].startsWith(QLatin1String("--")); i += 2) {
        if (i + 1 >= args.size())
            return std::nullopt;
        const QString &value = args[i + 1];
        if (args[i] == QLatin1String("--save")) {
            options.save = value;
        } else if (args[i] == QLatin1String("--ink")) {
            options.ink = value.toDouble();
        } else if (args[i] == QLatin1String("--region")) {
            const QStringList parts = value.split(u',');
            if (parts.size() != 4)
                return std::nullopt;
            options.left = parts[0].toDouble();
            options.top = parts[1].toDouble();
            options.right = parts[2].toDouble();
            options.bottom = parts[3].toDouble();
        } else {
            return std::nullopt;
        }
    }
    if (i >= args.size())
        return std::nullopt;
    options.program = args[i];
    options.arguments = args.mid(i + 1);
    return options;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct Window
{
    xcb_window_t id = 0;
    int width = 0;
    int height = 0;
};

// A window manager puts each top-level window into a frame of its own, so the program's windows lie this deep
// below the root at most.
constexpr int FrameDepth = 3;

// The largest mapped window below `parent` that the process says is its own.
void findOwnWindow(xcb_connection_t *connection, xcb_window_t parent, xcb_atom_t pidAtom, qint64 pid, int depth,
    std::optional<Window> &found)
{
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr), &std::free);
    if (!tree)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t child = children[i];
        Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(connection,
            xcb_get_window_attributes(connection, child), nullptr), &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        Reply<xcb_get_property_reply_t> owner(
            xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, child, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
            &std::free);
        if (!owner || xcb_get_property_value_length(owner.get()) != 4
            || *static_cast<const quint32 *>(xcb_get_property_value(owner.get())) != quint32(pid)) {
            // a window manager's frame: the program's window is inside it
            if (depth > 1)
                findOwnWindow(connection, child, pidAtom, pid, depth - 1, found);
            continue;
        }
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, child), nullptr), &std::free);
        if (!geometry || geometry->width < MainWindowMinimum || geometry->height < MainWindowMinimum)
            continue;
        if (!found || geometry->width * geometry->height > found->width * found->height)
            found = Window {child, geometry->width, geometry->height};
    }
}

// The largest mapped top-level window that the process says is its own, framed by a window manager or not.
std::optional<Window> findMainWindow(xcb_connection_t *connection, xcb_window_t root, qint64 pid)
{
    std::optional<Window> found;
    findOwnWindow(connection, root, atom(connection, "_NET_WM_PID"), pid, FrameDepth, found);
    return found;
}

QImage windowImage(xcb_connection_t *connection, const Window &window)
{
    Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window.id, 0, 0, window.width, window.height,
            ~0u), nullptr), &std::free);
    if (!reply || reply->depth != 24 || xcb_get_image_data_length(reply.get()) < window.width * window.height * 4)
        return {};
    return QImage(xcb_get_image_data(reply.get()), window.width, window.height, window.width * 4,
        QImage::Format_RGB32)
        .copy();
}

// The share of the region's pixels that differ clearly from its most common colour.
double inkShare(const QImage &image, const Options &options)
{
    const QRect region(QPoint(int(options.left * image.width()), int(options.top * image.height())),
        QPoint(int(options.right * image.width()) - 1, int(options.bottom * image.height()) - 1));
    QHash<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int ink = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int distance = std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background))
                + std::abs(qBlue(pixel) - qBlue(background));
            ink += distance > 96 ? 1 : 0;
        }
    }
    const int area = region.width() * region.height();
    return area > 0 ? double(ink) / area : 0;
}

// Asks the window to close, as the window manager's close button would.
void requestClose(xcb_connection_t *connection, const Window &window)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window.id;
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window.id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<Options> options = parse(QCoreApplication::arguments());
    if (!options)
        return fail(QStringLiteral("usage: smoke_window [--save png] [--region l,t,r,b] [--ink share] program [args]"));

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return fail(QStringLiteral("cannot open the display"));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    QProcess program;
    program.setProgram(QFileInfo(options->program).absoluteFilePath());
    program.setArguments(options->arguments);
    program.setWorkingDirectory(QFileInfo(options->program).absolutePath());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start();
    if (!program.waitForStarted())
        return fail(QStringLiteral("%1 did not start").arg(options->program));

    // the window counts as shown when it holds its content and two grabs some time apart agree; a program that
    // is slow to start (a loaded machine) is given until the deadline
    const QDeadlineTimer deadline(StartTimeoutMs);
    std::optional<Window> window;
    QImage shown;
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        QThread::msleep(SettleMs);
        const std::optional<Window> now = findMainWindow(connection, root, program.processId());
        if (!now)
            continue;
        const QImage image = windowImage(connection, *now);
        const bool settled = window && window->id == now->id && !shown.isNull() && image == shown;
        window = now;
        shown = image;
        if (settled && inkShare(shown, *options) >= options->ink)
            break;
    }
    if (!window || shown.isNull()) {
        program.kill();
        program.waitForFinished();
        return fail(QStringLiteral("%1 showed no main window").arg(options->program));
    }
    if (!options->save.isEmpty())
        shown.save(options->save);

    const double share = inkShare(shown, *options);
    std::printf("smoke_window: %s shows a %dx%d window, %.1f%% of the region painted\n",
        qPrintable(QFileInfo(options->program).fileName()), window->width, window->height, share * 100);
    std::fflush(stdout);
    int result = 0;
    if (share < options->ink)
        result = fail(QStringLiteral("the window's content is not painted"));

    // the window system may have been given a new window for the same widget meanwhile (a page view that needs
    // another kind of surface): close the one that is there now
    if (const std::optional<Window> now = findMainWindow(connection, root, program.processId()))
        window = now;
    requestClose(connection, *window);
    if (!program.waitForFinished(EndTimeoutMs)) {
        program.kill();
        program.waitForFinished();
        return fail(QStringLiteral("%1 did not end when its window was closed").arg(options->program));
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return fail(QStringLiteral("%1 ended with status %2").arg(options->program).arg(program.exitCode()));
    xcb_disconnect(connection);
    return result;
}
