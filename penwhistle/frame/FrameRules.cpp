/*
 * Widget-free rules of the frame: functions that turn strings, counts and rectangles into the
 * values its load, file commands, status line, symbol bar and Window menu use. They share only the
 * constants at the top and their own fixed tables, so each can be called alone, in any order.
 */
#include "penwhistle/frame/FrameRules.h"

#include "penwhistle/document/DocumentWindow.h"
#include "platform/core/VbRound.h"
#include "platform/core/VbText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace penwhistle {

namespace {

const QString FrameName = QStringLiteral("Penwhistle");
const QString RichTextNames = QStringLiteral("|.rtf|.wri|.doc");
constexpr int DefaultWordCountInterval = 1000;
constexpr int MaxTimerInterval = 65535;
constexpr int DefaultAutoSaveAmount = 100;
constexpr int StatusLabelGap = 300;
constexpr int PositionLabelMinLeft = 1740;
constexpr int MaxNumberedWindow = 9; // the window list gives the first nine an access key

// Strips of a length shared out over count windows, starting at start: every strip is at least one pixel.
std::vector<std::pair<int, int>> strips(int count, int start, int length)
{
    std::vector<std::pair<int, int>> result;
    for (int i = 0; i < count; ++i) {
        // The 64-bit product keeps length times i from overflowing; count 3 over length 10 from 0
        // gives 0+3, 3+3 and 6+4, the remainder going to the last.
        const int from = start + int(std::int64_t(length) * i / count);
        const int to = start + int(std::int64_t(length) * (i + 1) / count);
        // When count exceeds length each strip is widened to one pixel, so neighbours may overlap:
        // count 3 over length 2 gives 0+1, 0+1, 1+1.
        result.emplace_back(from, std::max(to - from, 1));
    }
    return result;
}

} // namespace

const std::array<QuickFontSlot, 4> &quickFontDefaults()
{
    static const std::array<QuickFontSlot, 4> defaultSlots = {{
        {QStringLiteral("N"), QStringLiteral("Times New Roman"), 12, 0, false, false, false, false},
        {QStringLiteral("2"), QStringLiteral("Courier New"), 10, 0, false, false, false, false},
        {QStringLiteral("3"), QStringLiteral("Times New Roman"), 14, 0, true, true, false, false},
        {QStringLiteral("R"), QStringLiteral("Times New Roman"), 16, 0, true, false, false, false},
    }};
    return defaultSlots;
}

QString commandLineDocument(const QStringList &arguments)
{
    QString path = arguments.value(1);
    // A lone quote is kept, an argument of just two quotes becomes empty, and with no second
    // argument the result is empty.
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    return path;
}

std::optional<double> prefNumber(const QString &text)
{
    bool ok = false;
    // The C locale makes the decimal point a dot whatever the user's locale.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<int> wordCountInterval(const QString &value)
{
    const int delay = qel::vbRound(qel::Val(value));
    // Example: "0" keeps 1000 ms, "250.4" gives 250, and "-5" or "70000" give nothing, being
    // outside 1 to 65535.
    if (delay == 0)
        return DefaultWordCountInterval;
    if (delay < 0 || delay > MaxTimerInterval)
        return std::nullopt;
    return delay;
}

QString frameTitle(const std::optional<QString> &maximizedDocument)
{
    // With "Doc1" maximized the caption is the frame's name followed by " - [Doc1]".
    return maximizedDocument ? FrameName + QStringLiteral(" - [") + *maximizedDocument + u']' : FrameName;
}

QString SymbolChar(int slot)
{
    static const char16_t chars[SymbolCount] = {0x00D7, 0x00F7, 0x00BD, 0x00BC, 0x00BE, 0x00B1, 0x00B0, 0x20AC, 0x00A5,
        0x00A2, 0x00B2, 0x00B3, 0x00BF, 0x00A1, 0x0153, 0x00E0, 0x00E2, 0x00E1, 0x00E3, 0x00E4, 0x00E6, 0x00E7, 0x00E8,
        0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
        0x00F1, // the one small letter of Latin-1 the row would otherwise lack
        0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F9, 0x00FA, 0x00FB, 0x00FC};
    if (slot < 0 || slot >= SymbolCount)
        return QString();
    return QString(QChar(chars[slot]));
}

std::vector<int> symbolLefts(int leftTwips)
{
    std::vector<int> lefts(SymbolCount, 0);
    for (int slot = 0; slot < SymbolCount; ++slot)
        lefts[slot] = slot == 0 ? std::min(leftTwips, SymbolFirstLeft) : lefts[slot - 1] + SymbolWidth;
    return lefts;
}

SymbolBarFit fitSymbolBar(int firstLeft, int lastLeft, const std::array<int, 2> &arrowLefts, int innerWidth)
{
    // all the symbols fit: they go back to their resting place and the arrows go away
    if (lastLeft - firstLeft + SymbolWidth < innerWidth)
        return {false, arrowLefts, SymbolFirstLeft};
    // Example with the row at rest (45 to 12915) in a width of 10000: it spans 13200, so the
    // arrows show at 9460 and 9730, and as the last left is past the edge the symbols stay.
    SymbolBarFit fit {true, {innerWidth - 2 * SymbolMoveWidth, innerWidth - SymbolMoveWidth}, std::nullopt};
    // a row that ends left of the frame's edge is pulled back so that its last symbol stands by the arrows
    if (lastLeft < innerWidth)
        fit.firstLeft = qel::vbRound(double(fit.arrowLefts[0]) - (lastLeft - firstLeft) - SymbolWidth);
    return fit;
}

int positionLabelLeft(int noticeRight)
{
    return std::max(noticeRight + StatusLabelGap, PositionLabelMinLeft);
}

int IsPlainTextName(const QString &path)
{
    // Only the last three characters are checked: "a.rtf" gives "rtf", which is found, so
    // RichText; "a.txt" gives PlainText.
    return RichTextNames.contains(path.right(3)) ? DocumentType::RichText : DocumentType::PlainText;
}

bool isRichTextSaveName(const QString &path)
{
    // The four characters include the dot; "a.doc" matches, "a.DOC" does not, the search being
    // case-sensitive.
    return RichTextNames.contains(path.right(4));
}

AutoSaveAmount autoSaveAmount(const QString &answer)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(answer.trimmed(), &ok);
    // Text that is no number, or infinity or NaN, is Invalid and carries the default of 100.
    if (!ok || !std::isfinite(value))
        return {AutoSaveAmount::Kind::Invalid, DefaultAutoSaveAmount};
    // nearbyint follows the current rounding mode, by default to nearest with halves to even:
    // "2.5" gives 2, "3.5" gives 4, and "-7" later becomes 0.
    const double rounded = std::nearbyint(value);
    // The range is checked while the value is still a double, so a value beyond 32 bits is
    // Overflow with the largest int32 instead of a cast that cannot hold it.
    if (rounded > std::numeric_limits<std::int32_t>::max() || rounded < std::numeric_limits<std::int32_t>::min())
        return {AutoSaveAmount::Kind::Overflow, std::numeric_limits<std::int32_t>::max()};
    return {AutoSaveAmount::Kind::Valid, std::max(static_cast<std::int32_t>(rounded), 0)};
}

QList<QRect> tileRects(int count, const QRect &area, TileDirection direction)
{
    QList<QRect> places;
    if (count <= 0)
        return places;
    if (direction == TileDirection::Horizontal) {
        for (const auto &[top, height] : strips(count, area.top(), area.height()))
            places << QRect(area.left(), top, area.width(), height);
    } else {
        for (const auto &[left, width] : strips(count, area.left(), area.width()))
            places << QRect(left, area.top(), width, area.height());
    }
    return places;
}

QList<QPoint> iconPositions(int count, const QSize &iconSize, const QRect &area)
{
    QList<QPoint> places;
    // A zero icon size counts as one pixel so the division never has a zero divisor, and a row
    // narrower than one icon still holds one.
    const int width = std::max(iconSize.width(), 1);
    const int height = std::max(iconSize.height(), 1);
    const int perRow = std::max(area.width() / width, 1);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        // QRect's bottom is the last row inside, hence the +1: an area from 0 of height 100 with
        // icons 100 by 30, three to a row, puts icon 0 at y 70 and icon 3 at y 40.
        places << QPoint(area.left() + column * width, area.bottom() + 1 - (row + 1) * height);
    }
    return places;
}

QString windowListCaption(int index, const QString &documentCaption)
{
    QString title = documentCaption;
    title.replace(u'&', QStringLiteral("&&"));
    const QString number = QString::number(index + 1);
    // Index 0 of "A&B" gives "&1 A&&B"; index 9 gives "10" with no access key.
    return (index < MaxNumberedWindow ? u'&' + number : number) + u' ' + title;
}

} // namespace penwhistle
