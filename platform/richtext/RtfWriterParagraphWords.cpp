/*
 * Builds the words of each paragraph: the property string written after "\pard", the old-style
 * "{\*\pn…}" numbering group, and its entry in the list table. findStyles reads the kept style
 * sheet first, and later style questions are answered from m_styles, with each style's answer
 * cached by its number in m_listStyles and m_styleTabs. paraProps adds numberingWords for a
 * numbered paragraph. listWords works out how a reader of the list table would take the paragraph
 * back, and places a level only where that reading matches it. bulletOf and encodedLabel add the
 * label's font to the font table and encode the label in that font's coding.
 */
#include "platform/richtext/RtfDocumentWriter.h"

// The words of paragraphs: their properties, their styles, their numbering and their place in the list table.

namespace qel {

// Every kept stylesheet group is read into m_styles, but m_styleSheet keeps the serialized text of
// the first one only, which endBody later trims for a range.
void RtfDocumentWriter::findStyles()
{
    const QStringList groups = m_document.rootFrame()->frameFormat().property(RtfProp::DocumentHead).toStringList();
    for (const QString &group : groups) {
        if (keptHeadWord(group) == QLatin1String("stylesheet")) {
            m_styles.read(KeptRtf::fromSerialized(group).text);
            if (m_styleSheet.isEmpty())
                m_styleSheet = group;
        }
    }
    m_hasNormalStyle = m_styles.defines(0, false);
}

// Each style's answer is worked out once: insert hands back the stored value, so a later call
// finds it with constFind.
bool RtfDocumentWriter::styleNamesList(int style)
{
    const auto found = m_listStyles.constFind(style);
    return found != m_listStyles.cend() ? *found : *m_listStyles.insert(style, m_styles.namesList(style));
}

// Merges the paragraph's stops into the style's, as reading adds them back, then checks that the
// result equals the paragraph's own list in order. Example: style {720} and paragraph {720, 1440}
// give {720, 1440}, so true. Paragraph {1440} gives {720, 1440}, so false, because the style's 720
// would come back. A style without stops always keeps them.
bool RtfDocumentWriter::keepsTabsUnderStyle(const RtfParaState &para, int style)
{
    auto found = m_styleTabs.constFind(style);
    if (found == m_styleTabs.cend())
        found = m_styleTabs.insert(style, m_styles.tabsOf(style));
    if (found->isEmpty())
        return true;
    QList<int> read = *found;
    for (const int tab : para.tabs) {
        if (!read.contains(tab) && read.size() < MaxTabStops)
            read.append(tab);
    }
    return read == para.tabs;
}

std::pair<QString, int> RtfDocumentWriter::bulletOf(const RtfParaState &p)
{
    // A bullet's own font is used only where both the bullet and its font are set. Calling
    // fontIndex puts that font into the table, so the returned index names it.
    const QString font
        = p.bullet.isEmpty() || p.bulletFont.isEmpty() ? QString::fromLatin1(UsualBulletFont) : p.bulletFont;
    const int index = fontIndex(fontKey(font, -1));
    if (p.bullet.isEmpty())
        return {rtfHexByte(UsualBullet), index};
    return {encodedLabel(p.bullet, font), index};
}

QString RtfDocumentWriter::encodedLabel(const QString &text, const QString &font)
{
    return rtfText(text, codingOf(font, -1, RtfBeyondAscii::Bytes));
}

// A bullet is \pnlvlblt, with \ilvl above level 0. A number is \pnlvlN with N one more than its
// level, so level 2 gives \pnlvl3, or \pnlvlbody at level 0.
QString RtfDocumentWriter::numberingWords(const RtfParaState &p)
{
    QString words = QStringLiteral("{\\*\\pn");
    if (p.numbering == 1) {
        words += QLatin1String("\\pnlvlblt");
        if (p.listLevel > 0)
            words += QStringLiteral("\\ilvl%1").arg(p.listLevel);
    } else {
        words += p.listLevel > 0 ? QStringLiteral("\\pnlvl%1").arg(p.listLevel + 1) : QStringLiteral("\\pnlvlbody");
        words += numberingWord(p.numbering);
    }
    if (p.numbering == 1)
        words += QStringLiteral("\\pnf%1").arg(bulletOf(p).second);
    words += QStringLiteral("\\pnindent%1").arg(p.numberingTab);
    // Only numbered kinds (2 and up) carry a start, because bullets have none.
    if (p.numbering >= 2)
        words += QStringLiteral("\\pnstart%1").arg(p.numberingStart);
    if (p.numberingStyle != 0)
        words += QStringLiteral("\\pnstyle%1").arg(p.numberingStyle);
    if (p.numbering == 1) {
        words += QStringLiteral("{\\pntxtb ") + bulletOf(p).first + QLatin1Char('}');
    } else {
        const auto [before, after] = affixesOf(p);
        if (!before.isEmpty())
            words += QStringLiteral("{\\pntxtb ") + encodedLabel(before, QString()) + QLatin1Char('}');
        if (!after.isEmpty())
            words += QStringLiteral("{\\pntxta ") + encodedLabel(after, QString()) + QLatin1Char('}');
    }
    words += QLatin1Char('}');
    return words;
}

// The first byte is the level text's length: the characters before, one placeholder for the
// level's number where depth is at least 0, and the characters after. Example: "(" and ")" at
// depth 1 give \'03, "(", \'01, ")", ";".
QString RtfDocumentWriter::levelText(const QString &before, int depth, const QString &after, const QString &font)
{
    RtfTextCoding coding = codingOf(font, -1, RtfBeyondAscii::UnicodeAndBytes);
    coding.codePage = CodePage::Windows1252;
    coding.tableEntry = true;
    const auto encode = [&coding](const QString &text) { return rtfText(text, coding); };
    const qsizetype length = before.size() + (depth >= 0 ? 1 : 0) + after.size();
    return rtfHexByte(static_cast<int>(length)) + encode(before) + (depth >= 0 ? rtfHexByte(depth) : QString())
        + encode(after) + QLatin1Char(';');
}

QString RtfDocumentWriter::listWords(const RtfParaState &p, int number)
{
    // a level's text is at most 127 characters, its length written as a byte that every code page reads alike
    const auto printable = [](const QString &text) {
        return text.size() < 127
            && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20; });
    };
    // A level is placed only for kinds 1 to 6, levels within MaxListLevels and numbers that fit
    // the 65535 of a list word.
    bool placed
        = p.numbering >= 1 && p.numbering <= 6 && p.listLevel >= 0 && p.listLevel < MaxListLevels && number <= 65535;
    // the paragraph as its numbering words give it back, and as a reader of the list table takes it
    RtfParaState given = p;
    given.numbering = p.numbering >= 1 && p.numbering <= 6 ? p.numbering : 2;
    given.listLevel = std::clamp(p.listLevel, 0, MaxListLevels - 1);
    given.numberingStart = std::clamp(p.numberingStart, 0, 65535);
    given.numberingTab = std::clamp(p.numberingTab, 0, 65535);
    given.numberingStyle = std::clamp(p.numberingStyle, 0, 65535);
    given.ownAffixes = false;
    given.numberBefore.clear();
    given.numberAfter.clear();
    given.bullet.clear();
    given.bulletFont.clear();
    RtfParaState read;
    RtfListLevel level;
    QString bulletFont;
    level.nfc = levelNfcOf(given.numbering);
    level.li = p.li;
    level.fi = p.fi;
    // Counting is done on a copy, so m_readNumbering moves on by the list's count only where the
    // level is placed.
    ListNumbering counted = m_readNumbering;
    if (given.numbering == 1) {
        const QString font
            = p.bullet.isEmpty() || p.bulletFont.isEmpty() ? QString::fromLatin1(UsualBulletFont) : p.bulletFont;
        const QString bullet = p.bullet.isEmpty() ? QString(QChar(UsualBullet)) : p.bullet;
        given.numberingStart = 1; // bullets are written without a start
        if (!isUsualBullet(bullet, font)) {
            given.bullet = bullet;
            given.bulletFont = font;
        }
        read = given;
        read.numberingStyle = 0;
        counted.next(read);
        placed = placed && printable(bullet);
        level.text = levelText(bullet, -1, QString(), font);
        level.numbers = QStringLiteral(";");
        bulletFont = font;
        number = -1;
    } else {
        const auto [before, after] = affixesOf(p);
        int style = given.numberingStyle;
        // Where the numbering style's usual affixes are not the paragraph's, a style that has them
        // is looked for, or else the affixes are written as the level's own.
        if (numberingAffixes(given.numberingStyle) != std::pair(before, after)) {
            style = numberingStyleOf(before, after);
            if (style >= 0) {
                given.numberingStyle = style;
            } else {
                style = 0;
                given.ownAffixes = true;
                given.numberBefore = before;
                given.numberAfter = after;
            }
        }
        read = given;
        read.numberingStyle = style;
        counted.fit(read, number);
        placed = placed && printable(before + after);
        level.text = levelText(before, given.listLevel, after, QString());
        // The offset of the number's placeholder, counted from 1 after the length byte: a single
        // "(" before gives \'02.
        level.numbers = rtfHexByte(static_cast<int>(before.size() + 1)) + QLatin1Char(';');
    }
    // Unplaced or changed by reading, the paragraph keeps only its \pn words, and the reader's
    // count moves on by those words.
    if (!placed || !(read == given)) {
        m_readNumbering.next(given);
        return QString();
    }
    m_readNumbering = std::move(counted);
    if (!bulletFont.isEmpty())
        level.font = fontIndex(fontKey(bulletFont, -1));
    return m_lists.place(level, given.listLevel, number);
}

QString RtfDocumentWriter::paraProps(const RtfParaState &p, int depth)
{
    QString props;
    const int style = writtenParaStyle(p);
    const bool styled = style >= 0;
    // a style's words come after the character format's reset, as Word writes them
    if (styled) {
        props += QStringLiteral("\\plain\\s%1").arg(style);
        m_paraStylesUsed.insert(style);
    }
    if (depth > 0)
        props += QLatin1String("\\intbl");
    if (depth > 1)
        props += QStringLiteral("\\itap%1").arg(depth);
    // left is the default, but not a style's
    if (styled || p.align != 0)
        props += alignmentWord(std::clamp(p.align, 0, 3));
    if (p.li != 0 || styled)
        props += QStringLiteral("\\li%1").arg(p.li);
    if (p.ri != 0 || styled)
        props += QStringLiteral("\\ri%1").arg(p.ri);
    if (p.fi != 0 || styled)
        props += QStringLiteral("\\fi%1").arg(p.fi);
    if (p.sb != 0 || styled)
        props += QStringLiteral("\\sb%1").arg(p.sb);
    if (p.sa != 0 || styled)
        props += QStringLiteral("\\sa%1").arg(p.sa);
    // a spacing in lines as the twips it was read in, where it still is that spacing
    const LineSpacingRule read = multipleLineSpacing(p.lineTwips);
    // Twips read with \slmult1 are written back as they came only while the rule they give back is
    // still the paragraph's, and for rule 5 also its spacing.
    const bool readTwips = p.lineTwips > 0 && (p.lineRule == 0 || p.lineRule == 1 || p.lineRule == 2 || p.lineRule == 5)
        && read.rule == p.lineRule && (p.lineRule != 5 || read.spacing == p.lineSpacing);
    if (readTwips)
        props += QStringLiteral("\\sl%1\\slmult1").arg(p.lineTwips);
    else if (styled && (p.lineRule == 0 || (p.lineRule == 5 && p.lineSpacing <= 0)))
        props += QLatin1String("\\sl0\\slmult0");
    // Rules 1 and 2 are written as 360 and 480 twips in lines. Rule 5 multiplies by 12, so a
    // spacing of 20 gives \sl240.
    switch (readTwips ? -1 : p.lineRule) {
    case 1:
        props += QLatin1String("\\sl360\\slmult1");
        break;
    case 2:
        props += QLatin1String("\\sl480\\slmult1");
        break;
    case 3:
        props += QStringLiteral("\\sl%1\\slmult0").arg(p.lineSpacing);
        break;
    case 4:
        props += QStringLiteral("\\sl-%1\\slmult0").arg(std::abs(p.lineSpacing));
        break;
    case 5:
        if (p.lineSpacing > 0)
            props += QStringLiteral("\\sl%1\\slmult1").arg(p.lineSpacing * 12);
        break;
    default:
        break;
    }
    // a direction where the paragraph has one; left to right is the default, but not a style's
    if (p.direction == Qt::RightToLeft)
        props += QLatin1String("\\rtlpar");
    else if (p.direction == Qt::LeftToRight || styled)
        props += QLatin1String("\\ltrpar");
    if (p.pageBreakBefore)
        props += QLatin1String("\\pagebb");
    if (p.contextualSpace)
        props += QLatin1String("\\contextualspace");
    props += p.frame;
    if (p.bottomRule)
        props += QLatin1String("\\brdrb\\brdrs\\brdrw15");
    if (p.background)
        props += QStringLiteral("\\cbpat%1").arg(colorIndex(*p.background));
    // The low two bits of a kind pick the alignment and the bits from 4 up pick the leader,
    // clamped to 0 to 5. Kind 0x11 gives \tldot\tqc before its \tx.
    for (qsizetype i = 0; i < p.tabs.size(); ++i) {
        const int kind = i < p.tabKinds.size() ? p.tabKinds[i] : 0;
        static const char *const alignWords[] = {"", "\\tqc", "\\tqr", "\\tqdec"};
        static const char *const leaderWords[] = {"", "\\tldot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq"};
        props += QLatin1String(leaderWords[std::clamp(kind >> 4, 0, 5)]);
        props += QLatin1String(alignWords[kind & 3]);
        props += QStringLiteral("\\tx%1").arg(p.tabs[i]);
    }
    if (p.numbering != 0)
        props += numberingWords(p);
    return props;
}

} // namespace qel
