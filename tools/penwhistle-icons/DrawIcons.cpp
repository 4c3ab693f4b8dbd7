// Draws the word processor's button pictures: the built-in set (PNG, compiled into the program) and the
// "Classic" icon set that ships beside it (GIF, with the message-box pictures). Run it from the repository root
// to redraw both after a change of the drawings:
//   draw_penwhistle_icons data/penwhistle
#include "tools/penwhistle-icons/GifWriter.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// Buttons are 20 by 20; the drop-down arrow (5 wide) and the separator (9 wide) share that height.
constexpr int ButtonSize = 20;
constexpr int ArrowWidth = 5;
constexpr int SeparatorWidth = 9;
// The side of the square message-box pictures, which only the Classic set has.
constexpr int MessageIconSize = 32;

// The two looks: soft, anti-aliased colours for the built-in set; hard edges in the sixteen old system colours
// for the Classic set.
enum class Look { BuiltIn, Classic };

// One colour for each role, so a drawing names a role and gets the matching shade for the look it
// is drawn in.
struct Palette
{
    QColor ink, paper, fold, accent, accent2, warm, metal, sky, grass, sun;
};

// Both palettes fill the ten roles in the order Palette declares them; the Classic one gives warm
// and sun the same yellow.
Palette paletteOf(Look look)
{
    if (look == Look::BuiltIn)
        return {QColor(0x33, 0x33, 0x44), QColor(0xFF, 0xFF, 0xFF), QColor(0xD8, 0xDE, 0xE8), QColor(0x2F, 0x6F, 0xC9),
            QColor(0xD8, 0x4A, 0x3A), QColor(0xF2, 0xC1, 0x4E), QColor(0x8A, 0x94, 0xA3), QColor(0x9C, 0xCB, 0xF0),
            QColor(0x4C, 0xA6, 0x4A), QColor(0xF5, 0xB7, 0x2B)};
    return {QColor(0, 0, 0), QColor(0xFF, 0xFF, 0xFF), QColor(0xC0, 0xC0, 0xC0), QColor(0, 0, 0x80), QColor(0x80, 0, 0),
        QColor(0xFF, 0xFF, 0), QColor(0x80, 0x80, 0x80), QColor(0, 0xFF, 0xFF), QColor(0, 0x80, 0),
        QColor(0xFF, 0xFF, 0)};
}

// Holds one QPainter on one image, together with the palette and the look. The painter starts in
// the constructor and stays active until the Canvas is destroyed, so a drawing must finish within
// that lifetime.
class Canvas
{
public:
    Canvas(QImage &image, Look look)
        : p(&image)
        , c(paletteOf(look))
        , classic(look == Look::Classic)
    {
        // In Classic, anti-aliasing is off, so each pixel takes exactly a pen or brush colour;
        // this keeps the Classic GIFs far below gifOf's 255-colour limit.
        p.setRenderHint(QPainter::Antialiasing, !classic);
        p.setRenderHint(QPainter::TextAntialiasing, !classic);
        // pixel centres, so that one-pixel lines fall on whole pixels in both looks
        p.translate(0.5, 0.5);
    }

    // p is declared first, so it starts painting before c and classic are set; the constructor
    // body, which reads classic, runs only after all three are ready.
    QPainter p;
    Palette c;
    bool classic;

    // In Classic, a width is rounded to whole pixels and kept at 1 or more: 1.5 becomes 2, 2.2
    // becomes 2 and 0.4 becomes 1. The built-in look keeps the fractional width. Square caps and
    // mitre joins keep line ends and corners sharp.
    QPen pen(const QColor &colour, double width = 1.0) const
    {
        QPen line(colour, classic ? std::max(1.0, std::round(width)) : width);
        line.setJoinStyle(Qt::MiterJoin);
        line.setCapStyle(Qt::SquareCap);
        return line;
    }

    // The edges are stroked in a one-pixel line in either look, over the fill.
    void box(const QRectF &rect, const QColor &fill, const QColor &line)
    {
        p.setPen(pen(line));
        p.setBrush(fill);
        p.drawRect(rect);
    }

    // A sheet whose top-right corner is cut 4 pixels along each edge, then the turned-down corner
    // filled with the fold colour.
    void page(double x, double y, double w, double h)
    {
        QPainterPath sheet;
        sheet.moveTo(x, y);
        sheet.lineTo(x + w - 4, y);
        sheet.lineTo(x + w, y + 4);
        sheet.lineTo(x + w, y + h);
        sheet.lineTo(x, y + h);
        sheet.closeSubpath();
        p.setPen(pen(c.ink));
        p.setBrush(c.paper);
        p.drawPath(sheet);
        // The fold path stays open: the fill closes it into a triangle, but the stroke draws only
        // the two inner edges, because the diagonal already comes from the sheet's outline.
        QPainterPath fold;
        fold.moveTo(x + w - 4, y);
        fold.lineTo(x + w - 4, y + 4);
        fold.lineTo(x + w, y + 4);
        p.setBrush(c.fold);
        p.drawPath(fold);
    }

    // Draws one horizontal stroke for each entry of widths, each one step lower than the last,
    // placed within a column span wide that starts at x; a step of 0 with one width gives a single
    // rule. Centred example: span 15, x 2, width 9 gives left = 2 + (15 - 9) / 2 = 5, so the
    // stroke runs from 5 to 14.
    void lines(double x, double y, const std::initializer_list<double> &widths, double step, const QColor &colour,
        Qt::Alignment align = Qt::AlignLeft, double span = 14)
    {
        // In Classic the width is 1 because pen would round 1.5 up to 2.
        p.setPen(pen(colour, classic ? 1 : 1.5));
        double top = y;
        for (const double width : widths) {
            double left = x;
            if (align == Qt::AlignHCenter)
                left = x + (span - width) / 2;
            else if (align == Qt::AlignRight)
                left = x + span - width;
            p.drawLine(QPointF(left, top), QPointF(left + width, top));
            top += step;
        }
    }

    // x and y place the left end of the text's baseline, not a box corner; the size is cut to
    // whole pixels.
    void letter(const QString &text, double x, double y, double size, bool bold, bool italic, const QColor &colour)
    {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(int(size));
        font.setBold(bold);
        font.setItalic(italic);
        font.setStyleStrategy(classic ? QFont::NoAntialias : QFont::PreferAntialias);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QPointF(x, y), text);
    }

    // A bent arrow for undo (pointing left) and redo (pointing right).
    void turnArrow(bool left)
    {
        // save and restore keep the mirroring used for redo from reaching later drawing on the
        // same painter.
        p.save();
        if (!left) {
            // This mirrors about the button's middle: with the half-pixel shift, a point at x
            // lands at 19.5 - x, so pixel column 1 maps to column 18 of the 20.
            p.translate(19, 0);
            p.scale(-1, 1);
        }
        QPainterPath bend;
        bend.moveTo(5, 8);
        bend.cubicTo(10, 3, 17, 5, 16, 12);
        bend.cubicTo(15.5, 15, 13, 16, 11, 16);
        p.setPen(pen(c.accent, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bend);
        // The head is drawn after the shaft, so its filled triangle covers the shaft's starting
        // end at 5, 8.
        QPolygonF head {QPointF(1, 8), QPointF(7, 3), QPointF(7, 13)};
        p.setPen(pen(c.accent));
        p.setBrush(c.accent);
        p.drawPolygon(head);
        p.restore();
    }
};

using Drawing = std::function<void(Canvas &)>;

// Built on the first call and kept. Each key is both the button's name and its file name, and
// std::map keeps the keys sorted, which fixes the order in which main writes them.
const std::map<QString, Drawing> &buttonDrawings()
{
    static const std::map<QString, Drawing> drawings = {
        {"new", [](Canvas &k) { k.page(4, 1, 12, 17); }},
        {"open",
            [](Canvas &k) {
                // The folder's back and tab are drawn in a darker warm, then the front flap is
                // slanted over them in plain warm; the drawing order gives the depth.
                k.box(QRectF(1, 5, 13, 11), k.c.warm.darker(115), k.c.ink);
                k.box(QRectF(1, 3, 6, 2), k.c.warm.darker(115), k.c.ink);
                QPolygonF front {QPointF(4, 8), QPointF(18, 8), QPointF(14, 16), QPointF(1, 16)};
                k.p.setPen(k.pen(k.c.ink));
                k.p.setBrush(k.c.warm);
                k.p.drawPolygon(front);
            }},
        {"save",
            [](Canvas &k) {
                k.box(QRectF(2, 2, 15, 15), k.c.accent, k.c.ink);
                k.box(QRectF(5, 2, 9, 6), k.c.paper, k.c.ink);
                k.box(QRectF(5, 11, 9, 6), k.c.fold, k.c.ink);
                k.box(QRectF(11, 3, 2, 4), k.c.ink, k.c.ink);
            }},
        {"print",
            [](Canvas &k) {
                k.box(QRectF(5, 1, 9, 7), k.c.paper, k.c.ink);
                k.box(QRectF(1, 7, 17, 7), k.c.metal, k.c.ink);
                k.box(QRectF(4, 12, 11, 6), k.c.paper, k.c.ink);
                // Filled and stroked in the same colour, so the small box shows no outline.
                k.box(QRectF(14, 9, 2, 1), k.c.grass, k.c.grass);
            }},
        {"find",
            [](Canvas &k) {
                // The handle is drawn first, so the sky-filled lens covers its inner end.
                k.p.setPen(k.pen(k.c.warm.darker(180), 3));
                k.p.drawLine(QPointF(11, 11), QPointF(17, 17));
                k.p.setPen(k.pen(k.c.ink, 1.5));
                k.p.setBrush(k.c.sky);
                k.p.drawEllipse(QRectF(2, 2, 10, 10));
            }},
        {"cut",
            [](Canvas &k) {
                k.p.setPen(k.pen(k.c.metal.darker(140), 1.5));
                k.p.drawLine(QPointF(6, 1), QPointF(12, 12));
                k.p.drawLine(QPointF(13, 1), QPointF(7, 12));
                k.p.setPen(k.pen(k.c.accent2, 1.5));
                k.p.setBrush(Qt::NoBrush);
                // The rings have no brush, so the background shows through them.
                k.p.drawEllipse(QRectF(2, 12, 5, 5));
                k.p.drawEllipse(QRectF(12, 12, 5, 5));
            }},
        {"copy",
            [](Canvas &k) {
                k.page(1, 1, 10, 13);
                // The second page is drawn later, so it sits in front and hides part of the first.
                k.page(7, 5, 10, 13);
            }},
        {"paste",
            [](Canvas &k) {
                // Board, then clip, then a page in front; the order of the calls gives the
                // overlap.
                k.box(QRectF(2, 3, 13, 15), k.c.warm.darker(150), k.c.ink);
                k.box(QRectF(6, 1, 5, 3), k.c.metal, k.c.ink);
                k.page(8, 7, 10, 12);
            }},
        {"undo", [](Canvas &k) { k.turnArrow(true); }},
        {"redo", [](Canvas &k) { k.turnArrow(false); }},
        {"insimg",
            [](Canvas &k) {
                k.box(QRectF(1, 3, 17, 13), k.c.sky, k.c.ink);
                // No pen, so the sun and the hill are drawn without an outline over the sky box.
                k.p.setPen(Qt::NoPen);
                k.p.setBrush(k.c.sun);
                k.p.drawEllipse(QRectF(12, 5, 4, 4));
                QPolygonF hill {QPointF(2, 15.5), QPointF(7, 8), QPointF(11, 12), QPointF(13, 10), QPointF(17.5, 15.5)};
                k.p.setBrush(k.c.grass);
                k.p.drawPolygon(hill);
            }},
        {"datetime",
            [](Canvas &k) {
                k.p.setPen(k.pen(k.c.ink, 1.5));
                k.p.setBrush(k.c.paper);
                // The ellipse spans 1 to 18, so its centre is 1 + 17 / 2 = 9.5, where both hands
                // start.
                k.p.drawEllipse(QRectF(1, 1, 17, 17));
                k.p.setPen(k.pen(k.c.accent, 1.5));
                k.p.drawLine(QPointF(9.5, 9.5), QPointF(9.5, 4));
                k.p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 11.5));
            }},
        {"symbol", [](Canvas &k) { k.letter(QString(QChar(0x03A9)), 2, 17, 17, true, false, k.c.accent); }},
        {"bold", [](Canvas &k) { k.letter(QStringLiteral("B"), 3, 17, 17, true, false, k.c.ink); }},
        {"italic", [](Canvas &k) { k.letter(QStringLiteral("I"), 5, 17, 17, true, true, k.c.ink); }},
        {"underline",
            [](Canvas &k) {
                // The U is smaller (15 pixels, baseline 15) to leave room for the coloured rule at
                // row 18.
                k.letter(QStringLiteral("U"), 3, 15, 15, true, false, k.c.ink);
                k.lines(3, 18, {14}, 0, k.c.accent);
            }},
        {"strikethru",
            [](Canvas &k) {
                k.letter(QStringLiteral("S"), 4, 17, 17, true, false, k.c.ink);
                k.lines(2, 10, {15}, 0, k.c.accent2);
            }},
        {"left",
            [](Canvas &k) {
                // Uses the same widths as right, so the two pictures mirror each other; span 15
                // from x 2 makes lines end at 17.
                k.lines(2, 4, {15, 10, 15, 8, 13}, 3, k.c.ink, Qt::AlignLeft, 15);
            }},
        {"center",
            [](Canvas &k) {
                k.lines(2, 4, {15, 9, 13, 7, 15}, 3, k.c.ink, Qt::AlignHCenter, 15);
            }},
        {"right",
            [](Canvas &k) {
                k.lines(2, 4, {15, 10, 15, 8, 13}, 3, k.c.ink, Qt::AlignRight, 15);
            }},
        {"justify",
            [](Canvas &k) {
                k.lines(2, 4, {15, 15, 15, 15, 9}, 3, k.c.ink, Qt::AlignLeft, 15);
            }},
        {"bullets",
            [](Canvas &k) {
                k.p.setPen(Qt::NoPen);
                k.p.setBrush(k.c.accent);
                // The squares at tops 3, 8.5 and 14 are two pixels tall, and the text lines start
                // at 4 with step 5.5, so each line runs through its square's middle (3 + 1 = 4,
                // 8.5 + 1 = 9.5, 14 + 1 = 15).
                for (const double top : {3.0, 8.5, 14.0})
                    k.p.drawRect(QRectF(2, top, 2, 2));
                k.lines(7, 4, {11, 11, 11}, 5.5, k.c.ink);
            }},
        {"superscript",
            [](Canvas &k) {
                // The x sits on baseline 18 and the small 2 on baseline 9, raised; subscript
                // instead lifts the x to 13 and drops the 2 to 19.
                k.letter(QStringLiteral("x"), 1, 18, 16, false, false, k.c.ink);
                k.letter(QStringLiteral("2"), 11, 9, 10, true, false, k.c.accent);
            }},
        {"subscript",
            [](Canvas &k) {
                k.letter(QStringLiteral("x"), 1, 13, 16, false, false, k.c.ink);
                k.letter(QStringLiteral("2"), 11, 19, 10, true, false, k.c.accent);
            }},
    };
    return drawings;
}

// The fill matters because a new QImage's pixels are not cleared; pixels left transparent end up
// as alpha 0 in the PNG and index 0 in the GIF.
QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage button(const QString &name, Look look)
{
    QImage image = blank(ButtonSize, ButtonSize);
    Canvas canvas(image, look);
    // at throws std::out_of_range for a name that is not in the map.
    buttonDrawings().at(name)(canvas);
    return image;
}

// A small down-pointing triangle centred in the 5-pixel width (x 0 to 4, tip at 2), halfway down
// the button height.
QImage arrow(Look look)
{
    QImage image = blank(ArrowWidth, ButtonSize);
    Canvas canvas(image, look);
    QPolygonF down {QPointF(0, 9), QPointF(4, 9), QPointF(2, 11)};
    canvas.p.setPen(canvas.pen(canvas.c.ink));
    canvas.p.setBrush(canvas.c.ink);
    canvas.p.drawPolygon(down);
    return image;
}

// Two one-pixel vertical lines, dark at column 4 and light at column 5, make a groove. A plain
// QPainter draws them without the half-pixel shift or anti-aliasing, so integer coordinates fall
// on whole pixels.
QImage separator()
{
    QImage image = blank(SeparatorWidth, ButtonSize);
    QPainter p(&image);
    p.setPen(QColor(0x88, 0x88, 0x88));
    p.drawLine(4, 2, 4, 17);
    p.setPen(QColor(0xEE, 0xEE, 0xEE));
    p.drawLine(5, 2, 5, 17);
    return image;
}

QImage spinner()
{
    QImage image = blank(11, 11);
    Canvas canvas(image, Look::BuiltIn);
    // The built-in Canvas turned anti-aliasing on; turning it off again makes the triangles'
    // points fall on hard pixel edges, with the gap between rows 4 and 6.
    canvas.p.setRenderHint(QPainter::Antialiasing, false);
    canvas.p.setPen(Qt::NoPen);
    canvas.p.setBrush(canvas.c.ink);
    canvas.p.drawPolygon(QPolygonF {QPointF(5, 0), QPointF(9.5, 4), QPointF(0.5, 4)});
    canvas.p.drawPolygon(QPolygonF {QPointF(0.5, 6), QPointF(9.5, 6), QPointF(5, 10)});
    return image;
}

// The message-box pictures of the Classic set: alert, error and info.
QImage messagePicture(const QString &name)
{
    // A plain QPainter with fixed colours rather than a Canvas; it uses QPainter's default aliased
    // shapes and non-anti-aliased text.
    QImage image = blank(MessageIconSize, MessageIconSize);
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    if (name == QLatin1String("alert")) {
        p.setPen(Qt::black);
        p.setBrush(QColor(0xFF, 0xFF, 0));
        p.drawPolygon(QPolygon {QPoint(16, 1), QPoint(31, 30), QPoint(0, 30)});
        p.drawText(QRect(0, 8, 32, 24), Qt::AlignCenter, QStringLiteral("!"));
    } else if (name == QLatin1String("error")) {
        p.setPen(QColor(0x80, 0, 0));
        p.setBrush(QColor(0xFF, 0, 0));
        p.drawEllipse(QRect(1, 1, 29, 29));
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(10, 10, 21, 21);
        p.drawLine(21, 10, 10, 21);
    } else {
        p.setPen(QColor(0, 0, 0x80));
        p.setBrush(QColor(0, 0, 0xFF));
        p.drawEllipse(QRect(1, 1, 29, 29));
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("i"));
    }
    return image;
}

bool savePng(const QImage &image, const QString &path)
{
    // The format is given by name, not taken from the suffix.
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
}

bool saveGif(const QImage &image, const QString &path)
{
    QFile file(path);
    const QByteArray bytes = penwhistle::tools::gifOf(image);
    // An empty result from gifOf counts as a failure, and the short-circuit then keeps the file
    // from being opened and truncated; a short write fails too.
    if (!bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // The QGuiApplication must exist before fonts can be used to draw text.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_penwhistle_icons <data/penwhistle folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString builtIn = root.filePath(QStringLiteral("toolbar"));
    const QString classic = root.filePath(QStringLiteral("iconsets/Classic"));
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(builtIn) || !QDir().mkpath(classic)) {
        std::fprintf(stderr, "could not make the output folders\n");
        return 1;
    }
    // ok &= keeps going after a failure, so every file is still tried and the exit code reports
    // whether any failed.
    bool ok = true;
    // Each drawing gives a built-in PNG and a Classic GIF of the same name: bold gives
    // toolbar/bold.png and iconsets/Classic/bold.gif.
    for (const auto &[name, drawing] : buttonDrawings()) {
        ok &= savePng(button(name, Look::BuiltIn), builtIn + u'/' + name + QStringLiteral(".png"));
        ok &= saveGif(button(name, Look::Classic), classic + u'/' + name + QStringLiteral(".gif"));
    }
    // The arrow, separator and spinner are written only for the built-in set, and the message
    // pictures only for the Classic one.
    ok &= savePng(arrow(Look::BuiltIn), builtIn + QStringLiteral("/arrow.png"));
    ok &= savePng(separator(), builtIn + QStringLiteral("/separator.png"));
    ok &= savePng(spinner(), builtIn + QStringLiteral("/spinner.png"));
    for (const QString name : {QStringLiteral("alert"), QStringLiteral("error"), QStringLiteral("info")})
        ok &= saveGif(messagePicture(name), classic + u'/' + name + QStringLiteral(".gif"));
    return ok ? 0 : 1;
}
