/*
 * Converts between the reading and writing states of paragraphs and runs (RtfParaState,
 * RtfCharState) and Qt's block and char formats. The RTF values are kept as RtfProp properties
 * beside the Qt layout values made from them, so that paraStateOf and charStateOf give back exact
 * twips rather than rounded pixels. Helpers build font keys (a name, then a charset after a
 * separator), list labels and their affixes, the first-line start of numbered paragraphs and the
 * tab stops. ListNumbering keeps one counter per list level, so next must be called on paragraphs
 * in document order.
 */
#include "platform/richtext/RtfFormatMap.h"

#include "platform/core/VbRound.h"
#include "platform/richtext/LayoutFamilies.h"

#include <QFont>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextOption>
#include <algorithm>
#include <utility>

namespace qel {

namespace {

// The kinds Qt draws as they are; it draws the others (double, thick, word) as a single line, and the kind itself
// is kept as a property.
constexpr std::pair<UnderlineKind, QTextCharFormat::UnderlineStyle> QtUnderlines[] = {
    {UnderlineKind::None, QTextCharFormat::NoUnderline},
    {UnderlineKind::Single, QTextCharFormat::SingleUnderline},
    {UnderlineKind::Dotted, QTextCharFormat::DotLine},
    {UnderlineKind::Dash, QTextCharFormat::DashUnderline},
    {UnderlineKind::DashDot, QTextCharFormat::DashDotLine},
    {UnderlineKind::DashDotDot, QTextCharFormat::DashDotDotLine},
    {UnderlineKind::Wave, QTextCharFormat::WaveUnderline},
};

QTextCharFormat::UnderlineStyle qtUnderline(UnderlineKind kind)
{
    for (const auto &[ours, qt] : QtUnderlines) {
        if (ours == kind)
            return qt;
    }
    // Kinds with no entry in the table, such as double or thick, are drawn as a single line.
    return QTextCharFormat::SingleUnderline;
}

UnderlineKind kindOfQtUnderline(QTextCharFormat::UnderlineStyle style)
{
    for (const auto &[ours, qt] : QtUnderlines) {
        if (qt == style)
            return ours;
    }
    // A Qt style with no entry in the table reads back as Single.
    return UnderlineKind::Single;
}

double px(int twips)
{
    return twips / TwipsPerLayoutPixel;
}

// Separates a font name from its charset in fontKey. fontKey strips control characters from names,
// so the separator cannot occur inside the name part.
constexpr QChar KeySeparator(0x1F);

// The first default tab stop after a position.
int nextDefaultTab(int twips)
{
    // The result is always strictly past the position: a position of exactly 2·DefaultTabTwips
    // gives 3·DefaultTabTwips, and a negative one gives DefaultTabTwips.
    return (std::max(twips, 0) / DefaultTabTwips + 1) * DefaultTabTwips;
}

} // namespace

// The label sits at li+fi, and the text starts at the later of li and label+numberingTab, where a
// negative tab counts as 0. For example, li 720, fi -360 and tab 0 put the label at 360 and the
// text at 720; a labelEnd of 600 leaves the text at 720.
int numberedTextStart(const RtfParaState &state, int labelEnd)
{
    const int label = state.li + state.fi;
    int start = std::max(state.li, label + std::max(state.numberingTab, 0));
    // The text start is not past the label, for example with li 0, fi 0 and no numbering tab, so
    // it moves on to the next default stop.
    if (start <= label)
        start = nextDefaultTab(label);
    if (labelEnd <= start)
        return start;
    // the tab after a label that runs into the text goes on to the next stop: one of the paragraph's own, else a
    // default one
    int stop = nextDefaultTab(labelEnd);
    // The nearest stop of the paragraph's own that lies past labelEnd wins over the default stop
    // when it comes first.
    for (const int tab : state.tabs) {
        if (tab > labelEnd)
            stop = std::min(stop, tab);
    }
    return stop;
}

namespace {

// The farthest a paragraph's stops reach, 22 inches from the margin.
constexpr int FarthestTabTwips = 31680;

QTextOption::TabType qtTabType(int kind)
{
    // Only the low four bits carry the alignment; 0 and values above 3 read as a left tab.
    switch (kind & 0xF) {
    case 1:
        return QTextOption::CenterTab;
    case 2:
        return QTextOption::RightTab;
    case 3:
        return QTextOption::DelimiterTab;
    default:
        return QTextOption::LeftTab;
    }
}

// The stops Qt lays a paragraph out with. RTF counts stops from the left margin; Qt counts a block's stops from
// where each line starts, the first line at the left margin plus its text indent (firstLine, twips from the
// margin), the other lines at the left margin. The stops are given for the first line, where tabs almost always
// stand (columns, the tab after a number), ascending as Qt takes the first one past the pen. A hanging indent is
// a stop of its own, and the default stops, every DefaultTabTwips from the margin, follow the last set stop, as
// other word processors place them; Qt would count those from the line's start too.
QList<QTextOption::Tab> layoutTabs(const RtfParaState &state, int firstLine)
{
    QList<std::pair<int, int>> stops; // twips from the margin, kind
    for (qsizetype i = 0; i < state.tabs.size(); ++i)
        stops.append({state.tabs[i], i < state.tabKinds.size() ? state.tabKinds[i] : 0});
    // With a hanging indent (li past the first line), a left stop at li lets the first tab reach
    // the column where the text continues.
    if (state.li > firstLine)
        stops.append({state.li, 0});
    // Pairs sort by position, then by kind; duplicate stops are kept.
    std::sort(stops.begin(), stops.end());
    const int last = stops.isEmpty() ? 0 : stops.last().first;
    // The default stops begin at the first multiple of DefaultTabTwips strictly past the last set
    // stop, or at DefaultTabTwips when there are none, and they go on up to FarthestTabTwips.
    for (int stop = (std::max(last, 0) / DefaultTabTwips + 1) * DefaultTabTwips; stop <= FarthestTabTwips;
         stop += DefaultTabTwips)
        stops.append({stop, 0});
    QList<QTextOption::Tab> tabs;
    for (const auto &[twips, kind] : stops) {
        // a stop left of where the line starts is never reached
        if (twips <= firstLine)
            continue;
        const auto type = qtTabType(kind);
        // Positions are made relative to the start of the first line, as Qt counts them. A
        // delimiter stop aligns on '.'.
        tabs.append(
            QTextOption::Tab(px(twips - firstLine), type, type == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
    }
    return tabs;
}

} // namespace

// Returns 2 for "Symbol" and for names that start with "Wingdings", in any case, and 0 for every
// other name. fontKey and RtfFontTable::charset treat this value as the charset that a name
// implies.
int usualCharset(const QString &fontName)
{
    // asked for each run a writer writes: compared without a lower-case copy
    return fontName.compare(QLatin1String("symbol"), Qt::CaseInsensitive) == 0
            || fontName.startsWith(QLatin1String("wingdings"), Qt::CaseInsensitive)
        ? 2
        : 0;
}

// For example, (" Symbol ", -1) gives "Symbol", then the separator, then "2", because a negative
// charset takes the usual one for the cleaned name.
QString fontKey(const QString &name, int charset)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() >= 0x20)
            clean += c;
    }
    clean = clean.trimmed();
    return clean + KeySeparator + QString::number(charset < 0 ? usualCharset(clean) : charset);
}

std::pair<QString, int> fontOfKey(const QString &key)
{
    // The key splits at the last separator. A key without one is taken as a bare name with its
    // usual charset. A charset part that is not a number reads as 0 through toInt.
    const qsizetype split = key.lastIndexOf(KeySeparator);
    if (split < 0)
        return {key, usualCharset(key)};
    return {key.left(split), key.mid(split + 1).toInt()};
}

std::pair<QString, QString> numberingAffixes(int style)
{
    // The affix kind is the style divided by 256 and rounded by vbRound: 511 gives 1.996, which
    // rounds to 2, meaning "(" and ")". Any result other than 1 to 3 gives no affixes.
    switch (vbRound(style / 256.0)) {
    case 1:
        return {QString(), QStringLiteral(")")};
    case 2:
        return {QStringLiteral("("), QStringLiteral(")")};
    case 3:
        return {QString(), QStringLiteral(".")};
    default:
        return {QString(), QString()};
    }
}

int numberingStyleOf(const QString &before, const QString &after)
{
    // Tries the styles 255, 511 and 767, which round to items 1, 2 and 3, and returns the first
    // whose affixes match the pair. Two empty affixes give 0, and a pair that no style has gives
    // -1.
    for (int item = 1; item <= 3; ++item) {
        const int style = item * 256 - 1;
        if (numberingAffixes(style) == std::pair(before, after))
            return style;
    }
    return before.isEmpty() && after.isEmpty() ? 0 : -1;
}

std::pair<QString, QString> affixesOf(const RtfParaState &para)
{
    // A paragraph's own affixes, when it carries them, win over those its numbering style implies.
    return para.ownAffixes ? std::pair(para.numberBefore, para.numberAfter) : numberingAffixes(para.numberingStyle);
}

QString numberText(int numbering, int number)
{
    // The rows hold the units, tens and hundreds; thousands are written as repeated 'm'.
    static const char *const roman[][10] = {
        {"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"},
        {"", "x", "xx", "xxx", "xl", "l", "lx", "lxx", "lxxx", "xc"},
        {"", "c", "cc", "ccc", "cd", "d", "dc", "dcc", "dccc", "cm"},
    };
    // For example, 1994 gives "m", then "cm", "xc" and "iv", making "mcmxciv".
    const auto toRoman = [](int n) {
        QString text(QString(n / 1000 % 10, QChar('m')));
        text += QLatin1String(roman[2][n / 100 % 10]);
        text += QLatin1String(roman[1][n / 10 % 10]);
        text += QLatin1String(roman[0][n % 10]);
        return text;
    };
    // Counts in bijective base 26: 1 gives "a", 26 gives "z" and 27 gives "aa". Numbers below 1
    // count as 1.
    const auto toLetters = [](int n) {
        QString text;
        for (int value = std::max(n, 1); value > 0; value = (value - 1) / 26)
            text.prepend(QChar('a' + (value - 1) % 26));
        return text;
    };
    // Numberings 3 and 4 are letters and 5 and 6 are roman numerals clamped to 1..3999, each pair
    // lower case then upper case. Any other numbering is decimal, negative numbers included.
    switch (numbering) {
    case 3:
        return toLetters(number);
    case 4:
        return toLetters(number).toUpper();
    case 5:
        return toRoman(std::clamp(number, 1, 3999));
    case 6:
        return toRoman(std::clamp(number, 1, 3999)).toUpper();
    default:
        return QString::number(number);
    }
}

bool ListNumbering::alike(const RtfParaState &a, const RtfParaState &b)
{
    // Two paragraphs belong to one list when their kind of numbering, start, affixes, bullet and
    // bullet font all match.
    return a.numbering == b.numbering && a.numberingStart == b.numberingStart && affixesOf(a) == affixesOf(b)
            && a.bullet == b.bullet && a.bulletFont == b.bulletFont;
}

// Returns a paragraph's number and its label. The number is 0 for bullets and for unnumbered
// paragraphs.
std::pair<int, QString> ListNumbering::next(const RtfParaState &para)
{
    if (para.numbering == 0) {
        // An unnumbered paragraph ends every list, so the next numbered paragraph restarts at
        // every level.
        m_levels.fill(std::nullopt);
        return {0, QString()};
    }
    // The level is clamped into the levels kept, so levels deeper than the last share the last
    // one.
    const int level = std::clamp(para.listLevel, 0, static_cast<int>(m_levels.size()) - 1);
    std::optional<Level> &current = m_levels[level];
    // A level counts on from its last number only when that paragraph was alike; otherwise it
    // restarts at numberingStart. With start 1, two like paragraphs get 1 and then 2; a change of
    // affixes between them gives 1 and 1.
    const int number = current && alike(current->format, para) ? current->number + 1 : para.numberingStart;
    current = Level{para, number};
    // A paragraph ends the lists nested under it, so a deeper level that follows starts over.
    for (std::size_t deeper = level + 1; deeper < m_levels.size(); ++deeper)
        m_levels[deeper].reset();
    if (para.numbering == 1)
        return {0, para.bullet.isEmpty() ? QString(QChar(0x2022)) : para.bullet};
    const auto [before, after] = affixesOf(para);
    return {number, before + numberText(para.numbering, number) + after};
}

// Sets numberingStart so that next gives the paragraph the number asked for, then advances the
// counters through next. If the level last held 3, with start 1, a like paragraph asking for 4
// keeps start 1 and continues the list. One asking for 7 gets start 7, differs in start and
// restarts at 7.
void ListNumbering::fit(RtfParaState &para, int number)
{
    const int level = std::clamp(para.listLevel, 0, static_cast<int>(m_levels.size()) - 1);
    const std::optional<Level> &current = m_levels[level];
    // The copy is compared as if the paragraph had the list's start, so a start that differs alone
    // does not break the match.
    RtfParaState continued = para;
    if (current)
        continued.numberingStart = current->format.numberingStart;
    para.numberingStart = current && alike(current->format, continued) && current->number + 1 == number
            ? continued.numberingStart
            : number;
    next(para);
}

LineSpacingRule multipleLineSpacing(int twips)
{
    // The count is the twips divided by 12, and at least 1. 240 gives 20 (rule 0), 360 gives 30
    // (rule 1) and 480 gives 40 (rule 2). 300 gives 25, which becomes rule 5 with 25, laid out by
    // applyParaState at 125%.
    const int twentieths = std::max(twips / 12, 1);
    if (twentieths == 20 || twentieths == 30 || twentieths == 40)
        return {twentieths == 20 ? 0 : twentieths == 30 ? 1 : 2, 0};
    return {5, twentieths};
}

// A run's RTF font name: the kept FontName where layoutFamily maps it to the run's first family,
// else that family. With no family the result is defaultFont.
QString fontNameOf(const QTextCharFormat &format, const QString &defaultFont)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (families.isEmpty() || families.first().isEmpty())
        return defaultFont;
    // the name holds where the family is the one laid out for it; a family set without it (pasted text) stands alone
    const QString name = format.stringProperty(RtfProp::FontName);
    return !name.isEmpty() && name != families.first() && layoutFamily(name) == families.first() ? name
                                                                                                 : families.first();
}

RtfCharState charStateOf(const QTextCharFormat &format, const QString &defaultFont, double defaultPoints)
{
    RtfCharState state;
    state.font = fontNameOf(format, defaultFont);
    const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultPoints;
    // The half-points are rounded and clamped to 1..3276: 10.3 points give vbRound(20.6) = 21.
    state.halfPoints = std::clamp(vbRound(points * 2), 1, 3276);
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        state.color = format.foreground().color().rgb();
    // a table cell's shading shares its place with the mark of the cell's first paragraph; it is no highlight
    const bool cellShading = format.hasProperty(RtfProp::CellBackground) || format.hasProperty(RtfProp::CellShading);
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush && !cellShading)
        state.highlight = format.background().color().rgb();
    // Any weight from DemiBold up reads as bold.
    state.bold = format.fontWeight() >= QFont::DemiBold;
    state.italic = format.fontItalic();
    state.strike = format.fontStrikeOut();
    state.caps = format.fontCapitalization() == QFont::AllUppercase;
    state.protect = format.boolProperty(RtfProp::Protected);
    // The kept underline kind wins, because Qt draws some kinds as a single line. Without it, a Qt
    // underline maps back through the table.
    if (format.hasProperty(RtfProp::Underline))
        state.underline = static_cast<UnderlineKind>(format.intProperty(RtfProp::Underline));
    else if (format.fontUnderline())
        state.underline = kindOfQtUnderline(format.underlineStyle());
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        state.vpos = VerticalPos::Super;
        break;
    case QTextCharFormat::AlignSubScript:
        state.vpos = VerticalPos::Sub;
        break;
    default:
        break;
    }
    // intProperty gives 0 where the property is absent, so a run with no offset reads as 0.
    state.offsetTwips = format.intProperty(RtfProp::OffsetTwips);
    // -1 marks a run with no charset or no character style.
    state.charset = format.hasProperty(RtfProp::Charset) ? format.intProperty(RtfProp::Charset) : -1;
    state.style = format.hasProperty(RtfProp::CharStyle) ? format.intProperty(RtfProp::CharStyle) : -1;
    return state;
}

void setListsKey(QTextCharFormat &format)
{
    // a field's entry begins with a number of its own, and a marker's groups differ where it stands: the innermost
    // field and the first group tell the formats apart
    const QStringList fields = format.property(RtfProp::Fields).toStringList();
    const QString field = fields.isEmpty() ? QString() : fields.last();
    const QString kept = format.property(RtfProp::Kept).toStringList().value(0);
    if (field.isEmpty() && kept.isEmpty())
        format.clearProperty(RtfProp::ListsKey);
    else
        format.setProperty(RtfProp::ListsKey, kept.isEmpty() ? field : field + kept);
}

// Builds a run's format: Qt's layout family and size for drawing, and the RTF name, underline
// kind, offset, protection and charset as properties, so that charStateOf can restore what Qt
// cannot hold.
QTextCharFormat charFormatOf(const RtfCharState &state)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList {layoutFamily(state.font)});
    format.setProperty(RtfProp::FontName, state.font);
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontStrikeOut(state.strike);
    format.setFontCapitalization(state.caps ? QFont::AllUppercase : QFont::MixedCase);
    format.setUnderlineStyle(qtUnderline(state.underline));
    format.setProperty(RtfProp::Underline, static_cast<int>(state.underline));
    // With no colour or highlight the brush is cleared, so the run follows the document's default.
    if (state.color)
        format.setForeground(QColor::fromRgb(*state.color));
    else
        format.clearForeground();
    if (state.highlight)
        format.setBackground(QColor::fromRgb(*state.highlight));
    else
        format.clearBackground();
    switch (state.vpos) {
    case VerticalPos::Super:
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    case VerticalPos::Sub:
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        break;
    case VerticalPos::Normal:
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
        break;
    }
    format.setProperty(RtfProp::OffsetTwips, state.offsetTwips);
    format.setProperty(RtfProp::Protected, state.protect);
    // The charset is stored always, -1 included; the character style is stored only when it is
    // set.
    format.setProperty(RtfProp::Charset, state.charset);
    if (state.style >= 0)
        format.setProperty(RtfProp::CharStyle, state.style);
    return format;
}

// RTF twips stored as properties win. A format without them, such as one made by Qt, gets its
// twips from its pixel margins.
RtfParaState paraStateOf(const QTextBlockFormat &format)
{
    RtfParaState state;
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    // The flags are tested in order, so a format that has several reads as the first one matched.
    // Left, or no flag, stays at 0.
    if (align & Qt::AlignRight)
        state.align = 1;
    else if (align & Qt::AlignHCenter)
        state.align = 2;
    else if (align & Qt::AlignJustify)
        state.align = 3;
    const auto twips = [&format](int property, double pixels) {
        return format.hasProperty(property) ? format.intProperty(property) : vbRound(pixels * TwipsPerLayoutPixel);
    };
    state.li = twips(RtfProp::LeftIndent, format.leftMargin());
    state.fi = twips(RtfProp::FirstIndent, format.textIndent());
    state.ri = twips(RtfProp::RightIndent, format.rightMargin());
    state.sb = twips(RtfProp::SpaceBefore, format.topMargin());
    state.sa = twips(RtfProp::SpaceAfter, format.bottomMargin());
    state.lineRule = format.intProperty(RtfProp::LineRule);
    state.lineSpacing = format.intProperty(RtfProp::LineSpacing);
    if (format.hasProperty(RtfProp::Tabs)) {
        const QVariant tabs = format.property(RtfProp::Tabs);
        const QVariant kinds = format.property(RtfProp::TabKinds);
        state.tabs = tabs.value<QList<int>>();
        state.tabKinds = kinds.value<QList<int>>();
    } else {
        // stops Qt was given without ours count from where the first line starts
        const double firstLine = format.leftMargin() + format.textIndent();
        for (const QTextOption::Tab &tab : format.tabPositions()) {
            state.tabs.append(vbRound((tab.position + firstLine) * TwipsPerLayoutPixel));
            // Only right and center stops are told apart; delimiter and left stops read as left
            // (0).
            state.tabKinds.append(tab.type == QTextOption::RightTab ? 2 : tab.type == QTextOption::CenterTab ? 1 : 0);
        }
    }
    // The kinds are cut or padded with 0 to one per stop, so that tabs and tabKinds stay paired.
    state.tabKinds.resize(state.tabs.size());
    state.numbering = format.intProperty(RtfProp::Numbering);
    // A format without a start begins its numbering at 1.
    state.numberingStart = format.hasProperty(RtfProp::NumberingStart) ? format.intProperty(RtfProp::NumberingStart) : 1;
    state.numberingStyle = format.intProperty(RtfProp::NumberingStyle);
    state.numberingTab = format.intProperty(RtfProp::NumberingTab);
    state.pageBreakBefore = format.boolProperty(RtfProp::PageBreakBefore);
    state.contextualSpace = format.boolProperty(RtfProp::ContextualSpace);
    state.bottomRule = format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    state.direction = format.layoutDirection();
    // Only a solid background is kept, with its alpha dropped.
    if (format.background().style() == Qt::SolidPattern)
        state.background = format.background().color().rgb() & 0xFFFFFF;
    state.listLevel = format.intProperty(RtfProp::ListLevel);
    state.ownAffixes = format.boolProperty(RtfProp::OwnAffixes);
    state.numberBefore = format.stringProperty(RtfProp::NumberBefore);
    state.numberAfter = format.stringProperty(RtfProp::NumberAfter);
    state.bullet = format.stringProperty(RtfProp::Bullet);
    state.bulletFont = format.stringProperty(RtfProp::BulletFont);
    state.style = format.hasProperty(RtfProp::ParaStyle) ? format.intProperty(RtfProp::ParaStyle) : -1;
    state.lineTwips = format.intProperty(RtfProp::LineTwips);
    state.section = format.stringProperty(RtfProp::SectionWords);
    state.frame = format.stringProperty(RtfProp::FrameWords);
    state.sectionBreak = format.intProperty(RtfProp::SectionBreak);
    state.columnBreak = format.intProperty(RtfProp::ColumnBreak);
    return state;
}

// The format a list label is drawn in is that of the first run that is neither a picture nor a
// marker.
QTextCharFormat listLabelFormat(const QTextBlock &block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (!format.isImageFormat() && format.objectType() != MarkerObjectType)
            return format;
    }
    // a paragraph of pictures or markers alone: the first one's, which a file says as it says a run's; the end of
    // such a paragraph is not written, and read back it takes the format of its last run
    if (!block.begin().atEnd())
        return block.begin().fragment().charFormat();
    // An empty block has no fragment, so its own char format serves.
    return block.charFormat();
}

// Each RTF value is stored as a property, and its Qt layout equivalent is set beside it, so a
// later paraStateOf recovers exact twips. labelEnd, the twips where a numbered paragraph's label
// ends, decides where its text starts.
void applyParaState(QTextBlockFormat &format, const RtfParaState &state, int labelEnd)
{
    static constexpr Qt::Alignment Aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    // AlignAbsolute keeps left and right from swapping in right-to-left text. An align value
    // outside 0..3 is clamped.
    format.setAlignment(Aligns[std::clamp(state.align, 0, 3)] | Qt::AlignAbsolute);
    format.setProperty(RtfProp::LeftIndent, state.li);
    format.setProperty(RtfProp::FirstIndent, state.fi);
    format.setProperty(RtfProp::RightIndent, state.ri);
    format.setProperty(RtfProp::SpaceBefore, state.sb);
    format.setProperty(RtfProp::SpaceAfter, state.sa);
    format.setLeftMargin(px(state.li));
    // a numbered paragraph's label is drawn at the first-line indent, its text starts after it
    const int firstLine = state.numbering != 0 ? numberedTextStart(state, labelEnd) : state.li + state.fi;
    // textIndent is relative to leftMargin. For example, li 720 and fi -360 without numbering give
    // an indent of px(-360).
    format.setTextIndent(px(firstLine - state.li));
    format.setRightMargin(px(state.ri));
    format.setTopMargin(px(state.sb));
    format.setBottomMargin(px(state.sa));
    format.setProperty(RtfProp::LineRule, state.lineRule);
    format.setProperty(RtfProp::LineSpacing, state.lineSpacing);
    // Rules 1 and 2 give 150% and 200%. Rules 3 and 4 give an at-least and an exact height from
    // lineSpacing twips. Rule 5 is a multiple in twentieths, where 20 gives 100%. Any other rule,
    // or rule 5 with no count, gives single spacing.
    switch (state.lineRule) {
    case 1:
        format.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        break;
    case 2:
        format.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
        break;
    case 3:
        format.setLineHeight(px(state.lineSpacing), QTextBlockFormat::MinimumHeight);
        break;
    case 4:
        format.setLineHeight(px(state.lineSpacing), QTextBlockFormat::FixedHeight);
        break;
    case 5:
        if (state.lineSpacing > 0)
            format.setLineHeight(state.lineSpacing * 5.0, QTextBlockFormat::ProportionalHeight);
        else
            format.setLineHeight(0, QTextBlockFormat::SingleHeight);
        break;
    default:
        format.setLineHeight(0, QTextBlockFormat::SingleHeight);
        break;
    }
    // The stops depend on the first-line start computed above, so they must be set after it.
    format.setTabPositions(layoutTabs(state, firstLine));
    format.setProperty(RtfProp::Tabs, QVariant::fromValue(state.tabs));
    // The kinds are padded here too, so the two stored lists stay the same length.
    QList<int> kinds = state.tabKinds;
    kinds.resize(state.tabs.size());
    format.setProperty(RtfProp::TabKinds, QVariant::fromValue(kinds));
    format.setProperty(RtfProp::Numbering, state.numbering);
    format.setProperty(RtfProp::NumberingStart, state.numberingStart);
    format.setProperty(RtfProp::NumberingStyle, state.numberingStyle);
    format.setProperty(RtfProp::NumberingTab, state.numberingTab);
    format.setProperty(RtfProp::PageBreakBefore, state.pageBreakBefore);
    format.setProperty(RtfProp::ListLevel, state.listLevel);
    format.setProperty(RtfProp::OwnAffixes, state.ownAffixes);
    format.setProperty(RtfProp::NumberBefore, state.numberBefore);
    format.setProperty(RtfProp::NumberAfter, state.numberAfter);
    format.setProperty(RtfProp::Bullet, state.bullet);
    format.setProperty(RtfProp::BulletFont, state.bulletFont);
    format.setPageBreakPolicy(state.pageBreakBefore ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    // the rarer words only where a paragraph has them, so that the formats of most paragraphs stay small
    const auto setOrClear = [&format](int property, const QVariant &value, bool has) {
        if (has)
            format.setProperty(property, value);
        else
            format.clearProperty(property);
    };
    setOrClear(RtfProp::ContextualSpace, true, state.contextualSpace);
    // An Auto direction sets no property, so the block keeps the default direction.
    setOrClear(QTextFormat::LayoutDirection, int(state.direction), state.direction != Qt::LayoutDirectionAuto);
    setOrClear(QTextFormat::BlockTrailingHorizontalRulerWidth, QVariant::fromValue(QTextLength(QTextLength::PercentageLength, 100)),
        state.bottomRule);
    if (state.background)
        format.setBackground(QColor::fromRgb(*state.background));
    else
        format.clearBackground();
    setOrClear(RtfProp::ParaStyle, state.style, state.style >= 0);
    setOrClear(RtfProp::LineTwips, state.lineTwips, state.lineTwips != 0);
    setOrClear(RtfProp::SectionWords, state.section, !state.section.isEmpty());
    setOrClear(RtfProp::FrameWords, state.frame, !state.frame.isEmpty());
    setOrClear(RtfProp::SectionBreak, state.sectionBreak, state.sectionBreak != 0);
    // Section and column breaks are stored only when they are nonzero, and cleared otherwise, as
    // are the other rarer words.
    setOrClear(RtfProp::ColumnBreak, state.columnBreak, state.columnBreak != 0);
}

} // namespace qel
