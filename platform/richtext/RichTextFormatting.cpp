/*
 * Reads and changes a rich document's character and paragraph formats over ranges of user
 * positions, converting between Qt formats, RtfCharState/RtfParaState and the
 * CharFormat2/ParaFormat2 records. Reads go through cached layers: the range's distinct formats
 * are gathered by a SelectionFormatsReader, turned into states once, and, where the document holds
 * few formats, the states of all of them are consulted first. Every cache is dropped by forget,
 * which runs on any contents change, on each step a load reads and at the end of each edit step.
 * Writes go through changeChars and changeParagraphs, which apply a caller's change to one state
 * per run or paragraph inside a FormatStep, so a whole change undoes as a single step.
 */
#include "platform/richtext/RichTextFormatting.h"

#include "platform/core/VbRound.h"
#include "platform/richtext/EditSteps.h"
#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/UndoNames.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace qel {

namespace {

// The farthest an indent or a tab stop lies from the margin: 22 inches.
constexpr int MaxIndentTwips = 31680;
// The room a list label takes where a paragraph gave it none.
constexpr int DefaultNumberingTab = 360;
// The most formats a document may hold for what they all agree on to be read before a range is gone over: each
// is read in a microsecond or two.
constexpr qsizetype DocumentFormatsAtOnce = 512;

// A list kind (0: none) with the room its label takes: a paragraph that had none gets the usual.
void setNumbering(RtfParaState &p, int numbering)
{
    // Setting no list (0) leaves numberingTab as it was; a nonzero tab a paragraph already had is
    // kept.
    p.numbering = numbering;
    if (numbering != 0 && p.numberingTab == 0)
        p.numberingTab = DefaultNumberingTab;
}

// Applies a change of RtfCharState to a Qt format, keeping its other properties (pictures, anchors).
QTextCharFormat withState(QTextCharFormat format, const RtfCharState &state)
{
    // The copy starts from the old format and each property the state produces overwrites its
    // match, so properties charFormatOf never sets survive.
    const QTextCharFormat next = charFormatOf(state);
    const auto properties = next.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        format.setProperty(it.key(), it.value());
    // Copying alone would leave an old foreground or background in place, so a state without
    // colour or highlight clears them explicitly.
    if (!state.color)
        format.clearForeground();
    if (!state.highlight)
        format.clearBackground();
    return format;
}

// A format change of a range as one undo step, after whose undo and redo a view's selection stays as it is (Qt
// would put the caret where the step began).
class FormatStep
{
public:
    // The flag is set before the block opens and, in the destructor, cleared only after it closes,
    // so it still holds when Qt records the step at endEditBlock.
    FormatStep(const QTextCursor &range, RichDocument &document)
        : m_cursor(range)
        , m_names(document.undoNames())
    {
        m_names.setPendingKeepsSelection(true);
        m_cursor.beginEditBlock();
    }
    ~FormatStep()
    {
        m_cursor.endEditBlock();
        m_names.setPendingKeepsSelection(false);
    }
    FormatStep(const FormatStep &) = delete;
    FormatStep &operator=(const FormatStep &) = delete;

private:
    // A copy of the range's cursor, only used to open and close the edit block; the changes
    // themselves are made through other cursors.
    QTextCursor m_cursor;
    UndoNames &m_names;
};

} // namespace

// Red goes to the low byte and blue to the third, so qRgb(0x12, 0x34, 0x56) becomes 0x563412;
// alpha is dropped.
OleColor oleOf(QRgb rgb)
{
    return static_cast<OleColor>(qRed(rgb)) | (static_cast<OleColor>(qGreen(rgb)) << 8)
        | (static_cast<OleColor>(qBlue(rgb)) << 16);
}

// Only the low three bytes are read; the result is opaque whatever the top byte held.
QRgb rgbOf(OleColor color)
{
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

RichTextFormatting::RichTextFormatting(RichDocument &document)
    : QObject(&document)
    , m_document(document)
    , m_formatsReader(new SelectionFormatsReader(document.textDocument()))
{
    // Any edit of the text, formats included, may change what a range reads, so the cached states
    // go.
    connect(&document.textDocument(), &QTextDocument::contentsChange, this, &RichTextFormatting::forget);
    // a load's step is told of once the load is whole: until then its text is new to the reader as it comes
    connect(&document.file(), &RichTextFile::stepRead, this, [this](QtPosition position, int added) {
        forget();
        m_formatsReader->forget(position, added);
    });
    // The end of an edit step drops the caches as well, so values read during the step are not
    // kept past it.
    connect(&document.editSteps(), &EditSteps::ended, this, &RichTextFormatting::forget);
    // While loading, the reader's gathering ahead is held back or let go as the loading state
    // changes.
    connect(&document.file(), &RichTextFile::loadingChanged, m_formatsReader, &SelectionFormatsReader::holdAhead);
}

QString RichTextFormatting::defaultFontName() const
{
    // Character states are read relative to this family, so both state caches remember the font
    // they were built with.
    return m_document.textDocument().defaultFont().family();
}

std::pair<QtPosition, QtPosition> RichTextFormatting::documentRange(int from, int to) const
{
    const QTextCursor range = m_document.cursorAt(from, to);
    return {startOf(range), endOf(range)};
}

QTextCharFormat RichTextFormatting::typingFormat(const FormatRange &range) const
{
    // A caret's own format wins; otherwise a collapsed cursor at `to` gives the format of the
    // character before it.
    if (range.typing)
        return *range.typing;
    return m_document.cursorAt(range.to, range.to).charFormat();
}

void RichTextFormatting::forget()
{
    // The stored bounds stay, but with no formats cached the next rangeFormats gathers again
    // whatever they are.
    m_rangeFormats.reset();
    m_rangeStates.reset();
    m_documentStates.reset();
}

const SelectionFormats &RichTextFormatting::rangeFormats(int from, int to) const
{
    const auto [start, end] = documentRange(from, to);
    // A new gather also drops the states, since they were built from the formats it replaces.
    if (!m_rangeFormats || m_formatsStart != start || m_formatsEnd != end) {
        m_rangeFormats = m_formatsReader->gather(start, end);
        m_rangeStates.reset();
        m_formatsStart = start;
        m_formatsEnd = end;
    }
    return *m_rangeFormats;
}

const RichTextFormatting::RangeStates &RichTextFormatting::rangeStates(int from, int to) const
{
    const SelectionFormats &formats = rangeFormats(from, to);
    const QString font = defaultFontName();
    // The states are rebuilt when the default font changed even if the formats did not, because
    // charStateOf depends on it.
    if (!m_rangeStates || m_rangeStatesFont != font) {
        RangeStates states;
        states.characters.reserve(std::size_t(formats.characters.size()));
        for (const QTextCharFormat &format : formats.characters)
            states.characters.push_back(charStateOf(format, font));
        states.paragraphs.reserve(std::size_t(formats.paragraphs.size()));
        for (const QTextBlockFormat &format : formats.paragraphs)
            states.paragraphs.push_back(paraStateOf(format));
        // Counts each format turned into a state, which is what statesRead reports.
        m_statesRead += int(states.characters.size() + states.paragraphs.size());
        m_rangeStates = std::move(states);
        m_rangeStatesFont = font;
    }
    return *m_rangeStates;
}

const RichTextFormatting::RangeStates *RichTextFormatting::documentStates() const
{
    const QList<QTextFormat> all = m_document.textDocument().allFormats();
    // Beyond 512 formats reading them all would cost more than it saves, so callers fall back to
    // the range.
    if (all.size() > DocumentFormatsAtOnce)
        return nullptr;
    const QString font = defaultFontName();
    // Rebuilt when the number of formats or the default font changed; forget drops it on any
    // change of the text.
    if (!m_documentStates || m_documentFormatCount != all.size() || m_documentStatesFont != font) {
        // formats no text uses any more are among them: they can only make a value look mixed, never wrong
        RangeStates states;
        // allFormats also holds formats of other kinds, which are skipped.
        for (const QTextFormat &format : all) {
            if (format.isCharFormat())
                states.characters.push_back(charStateOf(format.toCharFormat(), font));
            else if (format.isBlockFormat())
                states.paragraphs.push_back(paraStateOf(format.toBlockFormat()));
        }
        m_statesRead += int(states.characters.size() + states.paragraphs.size());
        m_documentStates = std::move(states);
        m_documentFormatCount = all.size();
        m_documentStatesFont = font;
    }
    // Points into the cache: it stays valid only until the next forget or rebuild.
    return &*m_documentStates;
}

void RichTextFormatting::changeChars(const FormatRange &range, const std::function<void(RtfCharState &)> &change)
{
    const QString font = defaultFontName();
    // An empty range changes only the caret's typing format; with no caret format nothing changes
    // and no undo step opens.
    if (range.from == range.to) {
        if (range.typing) {
            RtfCharState state = charStateOf(*range.typing, font);
            change(state);
            *range.typing = withState(*range.typing, state);
        }
        return;
    }
    QTextDocument &document = m_document.textDocument();
    const auto [start, end] = documentRange(range.from, range.to);
    // The runs are read before any change, so each is changed from its own format and keeps what
    // the change leaves alone; formats do not move positions.
    const QList<FormatRun> pieces = formatRuns(document, start, end);
    const FormatStep step(m_document.cursorAt(range.from, range.to), m_document);
    QTextCursor work(&document);
    for (const FormatRun &piece : pieces) {
        // Each run's state is changed separately, so a change of one value keeps the others of
        // that run as they were.
        RtfCharState state = charStateOf(piece.format, font);
        change(state);
        work.setPosition(piece.from.value());
        work.setPosition(piece.to.value(), QTextCursor::KeepAnchor);
        work.setCharFormat(withState(piece.format, state));
    }
}

void RichTextFormatting::changeParagraphs(int from, int to, const std::function<void(RtfParaState &)> &change)
{
    QTextDocument &document = m_document.textDocument();
    const auto [start, end] = documentRange(from, to);
    const FormatStep step(m_document.cursorAt(from, to), m_document);
    // Starts at the first piece of the paragraph holding `start`, so a range that begins inside a
    // later piece still changes the whole paragraph.
    for (QTextBlock block = firstPieceOf(document.findBlock(start.value())); block.isValid();) {
        const QTextBlock last = lastPieceOf(block);
        // The state is read from the first piece; setParagraphFormat gives the result to every
        // piece.
        RtfParaState state = paraStateOf(block.blockFormat());
        change(state);
        QTextBlockFormat format = block.blockFormat();
        applyParaState(format, state);
        m_document.setParagraphFormat(block, format);
        // a range that ends where the next paragraph starts (a triple click) does not take that paragraph in
        if (QtPosition(last.position() + last.length()) >= end)
            break;
        block = last.next();
    }
}

ParaFormat2 RichTextFormatting::paraFormat(int from, int to, std::uint32_t mask) const
{
    ParaFormat2 result;
    // Starts from the bits asked and clears each bit on which two paragraphs differ; a range
    // without paragraphs keeps all bits and reports a default state.
    result.dwMask = mask;
    std::optional<RtfParaState> first;
    const RangeStates *all = documentStates();
    // where every paragraph format of the document is the same, that is the range's
    const bool agreed = all && !all->paragraphs.empty()
        && std::all_of(all->paragraphs.cbegin(), all->paragraphs.cend(),
            [&all](const RtfParaState &p) { return p == all->paragraphs.front(); });
    for (const RtfParaState &p : agreed ? all->paragraphs : rangeStates(from, to).paragraphs) {
        if (!first) {
            first = p;
        } else {
            const auto differ = [&](std::uint32_t bit, bool same) {
                if (!same)
                    result.dwMask &= ~bit;
            };
            differ(Pfm::Alignment, p.align == first->align);
            // Compared as the first line's start (li + fi), the value ParaFormat2 calls the start
            // indent.
            differ(Pfm::StartIndent, p.li + p.fi == first->li + first->fi);
            differ(Pfm::Offset, p.fi == first->fi);
            differ(Pfm::RightIndent, p.ri == first->ri);
            differ(Pfm::TabStops, p.tabs == first->tabs && p.tabKinds == first->tabKinds);
            differ(Pfm::Numbering, p.numbering == first->numbering);
            differ(Pfm::SpaceBefore, p.sb == first->sb);
            differ(Pfm::SpaceAfter, p.sa == first->sa);
            differ(Pfm::LineSpacing, p.lineRule == first->lineRule && p.lineSpacing == first->lineSpacing);
            differ(Pfm::NumberingStart, p.numberingStart == first->numberingStart);
            differ(Pfm::NumberingStyle, p.numberingStyle == first->numberingStyle);
            differ(Pfm::NumberingTab, p.numberingTab == first->numberingTab);
        }
    }
    // The first paragraph's values are reported; the mask says which of them hold for the whole
    // range.
    const RtfParaState p = first.value_or(RtfParaState());
    static constexpr std::uint16_t Alignments[] = {Pfa::Left, Pfa::Right, Pfa::Center, Pfa::Justify};
    // Out-of-range alignments clamp to 0 to 3 before the lookup, so the index stays inside the
    // table.
    result.wAlignment = Alignments[std::clamp(p.align, 0, 3)];
    result.dxStartIndent = p.li + p.fi;
    // With li 720 and fi -360 the start indent is 360 and the offset 360: the following lines
    // start 360 after the first.
    result.dxOffset = -p.fi;
    result.dxRightIndent = p.ri;
    result.cTabCount = static_cast<std::int16_t>(std::min<qsizetype>(p.tabs.size(), MaxTabStops));
    for (int i = 0; i < result.cTabCount; ++i) {
        const int kind = i < p.tabKinds.size() ? p.tabKinds[i] : 0;
        // The position keeps its low 24 bits, the kind's low nibble goes to bits 24 to 27 and its
        // high nibble to 28 to 31: a stop at 1440 of kind 0x12 gives 1440 | 2 << 24 | 1 << 28.
        result.rgxTabs[i] = (p.tabs[i] & 0xFFFFFF) | ((kind & 0xF) << 24) | (((kind >> 4) & 0xF) << 28);
    }
    result.wNumbering = static_cast<std::uint16_t>(p.numbering);
    result.dySpaceBefore = p.sb;
    result.dySpaceAfter = p.sa;
    result.dyLineSpacing = p.lineSpacing;
    result.bLineSpacingRule = static_cast<std::uint8_t>(p.lineRule);
    result.wNumberingStart = static_cast<std::uint16_t>(p.numberingStart);
    result.wNumberingStyle = static_cast<std::uint16_t>(p.numberingStyle);
    result.wNumberingTab = static_cast<std::uint16_t>(p.numberingTab);
    return result;
}

void RichTextFormatting::setParaFormat(int from, int to, const ParaFormat2 &f)
{
    const std::uint32_t m = f.dwMask;
    changeParagraphs(from, to, [&f, m](RtfParaState &p) {
        // An alignment outside the Left to Justify values leaves the paragraph's alignment
        // unchanged.
        if ((m & Pfm::Alignment) && f.wAlignment >= Pfa::Left && f.wAlignment <= Pfa::Justify)
            p.align = f.wAlignment == Pfa::Left ? 0
                : f.wAlignment == Pfa::Right    ? 1
                : f.wAlignment == Pfa::Center   ? 2
                                                : 3;
        // Offset runs before StartIndent and keeps the first line's start: a start of 360 with an
        // offset of 360 gives fi -360 and li 720.
        if (m & Pfm::Offset) {
            const int start = p.li + p.fi;
            p.fi = -std::clamp(f.dxOffset, -31680, 31680);
            p.li = start - p.fi;
        }
        if (m & Pfm::StartIndent)
            p.li = std::clamp(f.dxStartIndent, -31680, 31680) - p.fi;
        if (m & Pfm::RightIndent)
            p.ri = std::clamp(f.dxRightIndent, -31680, 31680);
        if (m & Pfm::TabStops) {
            p.tabs.clear();
            p.tabKinds.clear();
            // A negative count gives no stops; the list is cleared whenever the bit is set.
            for (int i = 0; i < std::clamp<int>(f.cTabCount, 0, MaxTabStops); ++i) {
                p.tabs.append(f.rgxTabs[i] & 0xFFFFFF);
                // Bits 24 and 25 become the low part of the kind and bits 28 to 31 its high
                // nibble.
                p.tabKinds.append(((f.rgxTabs[i] >> 24) & 0x3) | (((f.rgxTabs[i] >> 28) & 0xF) << 4));
            }
        }
        // Numbering values above 6 are ignored rather than clamped.
        if ((m & Pfm::Numbering) && f.wNumbering <= 6)
            setNumbering(p, f.wNumbering);
        if (m & Pfm::SpaceBefore)
            p.sb = std::clamp(f.dySpaceBefore, 0, 31680);
        if (m & Pfm::SpaceAfter)
            p.sa = std::clamp(f.dySpaceAfter, 0, 31680);
        // Rules above 5 are ignored; only rules 3 and above keep a spacing, and rule 5 without a
        // positive spacing falls back to rule 0.
        if ((m & Pfm::LineSpacing) && f.bLineSpacingRule <= 5) {
            p.lineRule = f.bLineSpacingRule;
            p.lineSpacing = p.lineRule >= 3 ? std::clamp(f.dyLineSpacing, 0, 31680) : 0;
            if (p.lineRule == 5 && p.lineSpacing <= 0)
                p.lineRule = 0;
        }
        if (m & Pfm::NumberingStart)
            p.numberingStart = f.wNumberingStart;
        if (m & Pfm::NumberingStyle) {
            // a numbering style of its own replaces texts a document gave the number
            p.numberingStyle = f.wNumberingStyle;
            p.ownAffixes = false;
            p.numberBefore.clear();
            p.numberAfter.clear();
        }
        if (m & Pfm::NumberingTab)
            p.numberingTab = f.wNumberingTab;
    });
}

CharFormat2 RichTextFormatting::charFormat(const FormatRange &range, std::uint32_t mask) const
{
    CharFormat2 result;
    result.dwMask = mask;
    const auto state = [](const RtfCharState &s) { return s; };
    // A state the whole range agrees on keeps every bit asked; only a mixed range checks each
    // field.
    const auto mixed = charValue<RtfCharState>(range, state);
    // with a mixed selection, each field is checked on its own
    const auto check = [&](std::uint32_t bit, auto read) {
        if ((mask & bit) && !charValue<decltype(read(RtfCharState()))>(range, read))
            result.dwMask &= ~bit;
    };
    if (!mixed) {
        check(Cfm::Bold, [](const RtfCharState &s) { return s.bold; });
        check(Cfm::Italic, [](const RtfCharState &s) { return s.italic; });
        check(Cfm::Underline, [](const RtfCharState &s) { return s.underline != UnderlineKind::None; });
        check(Cfm::UnderlineType, [](const RtfCharState &s) { return static_cast<int>(s.underline); });
        check(Cfm::StrikeOut, [](const RtfCharState &s) { return s.strike; });
        check(Cfm::Protected, [](const RtfCharState &s) { return s.protect; });
        check(Cfm::AllCaps, [](const RtfCharState &s) { return s.caps; });
        check(Cfm::Superscript, [](const RtfCharState &s) { return static_cast<int>(s.vpos); });
        check(Cfm::Size, [](const RtfCharState &s) { return s.halfPoints; });
        check(Cfm::Offset, [](const RtfCharState &s) { return s.offsetTwips; });
        check(Cfm::Face, [](const RtfCharState &s) { return s.font; });
        // A range without colour reads as this fixed number, so no colour compares like any other
        // value.
        check(Cfm::Color, [](const RtfCharState &s) { return s.color.value_or(1u << 31); });
        check(Cfm::BackColor, [](const RtfCharState &s) { return s.highlight.value_or(1u << 31); });
        check(Cfm::Weight, [](const RtfCharState &s) { return s.bold; });
    }
    // An agreed state is reported as is; otherwise the typing format stands in until the first
    // character is read below.
    RtfCharState s = mixed.value_or(charStateOf(typingFormat(range), defaultFontName()));
    if (!mixed && range.from != range.to) {
        // the format of the range's first character
        QTextCursor first(&m_document.textDocument());
        // A cursor one past the start gives the format of the character at the start.
        first.setPosition(documentRange(range.from, range.to).first.value() + 1);
        s = charStateOf(first.charFormat(), defaultFontName());
    }
    result.dwEffects = (s.bold ? Cfe::Bold : 0) | (s.italic ? Cfe::Italic : 0)
        | (s.underline != UnderlineKind::None ? Cfe::Underline : 0) | (s.strike ? Cfe::StrikeOut : 0)
        | (s.protect ? Cfe::Protected : 0) | (s.caps ? Cfe::AllCaps : 0)
        | (s.vpos == VerticalPos::Super ? Cfe::Superscript : 0) | (s.vpos == VerticalPos::Sub ? Cfe::Subscript : 0)
        | (s.color ? 0 : Cfe::AutoColor) | (s.highlight ? 0 : Cfe::AutoBackColor);
    // yHeight is in twips: 24 half-points (12 points) give 240.
    result.yHeight = s.halfPoints * 10;
    result.yOffset = s.offsetTwips;
    result.crTextColor = s.color ? oleOf(*s.color) : 0;
    result.crBackColor = s.highlight ? oleOf(*s.highlight) : 0;
    result.szFaceName = s.font;
    result.wWeight = s.bold ? 700 : 400;
    result.bUnderlineType = static_cast<std::uint8_t>(s.underline);
    // A negative charset means none was given, so the one usual for the face is reported.
    result.bCharSet = static_cast<std::uint8_t>(s.charset < 0 ? usualCharset(s.font) : s.charset);
    return result;
}

void RichTextFormatting::setCharFormat(const FormatRange &range, const CharFormat2 &f)
{
    const std::uint32_t m = f.dwMask;
    changeChars(range, [&f, m](RtfCharState &s) {
        if (m & Cfm::Bold)
            s.bold = f.dwEffects & Cfe::Bold;
        // Checked after Bold, so the weight decides when both bits are set: 600 and above is bold.
        if (m & Cfm::Weight)
            s.bold = f.wWeight >= 600;
        if (m & Cfm::Italic)
            s.italic = f.dwEffects & Cfe::Italic;
        // Turning underline on keeps a kind already set and picks single only where there was
        // none.
        if (m & Cfm::Underline)
            s.underline = f.dwEffects & Cfe::Underline
                ? (s.underline == UnderlineKind::None ? UnderlineKind::Single : s.underline)
                : UnderlineKind::None;
        // Applied after Underline, so an explicit kind wins; kinds past Thick are ignored.
        if ((m & Cfm::UnderlineType) && f.bUnderlineType <= static_cast<int>(UnderlineKind::Thick))
            s.underline = static_cast<UnderlineKind>(f.bUnderlineType);
        if (m & Cfm::StrikeOut)
            s.strike = f.dwEffects & Cfe::StrikeOut;
        if (m & Cfm::Protected)
            s.protect = f.dwEffects & Cfe::Protected;
        if (m & Cfm::AllCaps)
            s.caps = f.dwEffects & Cfe::AllCaps;
        // The superscript bit wins when both it and subscript are set; neither returns the text to
        // the line.
        if (m & Cfm::Superscript)
            s.vpos = f.dwEffects & Cfe::Superscript ? VerticalPos::Super
                : f.dwEffects & Cfe::Subscript      ? VerticalPos::Sub
                                                    : VerticalPos::Normal;
        // Twips to half-points rounded with vbRound, so 240 gives 24; a zero or negative height is
        // ignored.
        if ((m & Cfm::Size) && f.yHeight > 0)
            s.halfPoints = std::clamp(vbRound(f.yHeight / 10.0), 2, 3276);
        if (m & Cfm::Offset)
            s.offsetTwips = std::clamp(f.yOffset, -32767, 32767);
        // A blank or whitespace-only face name leaves the font as it was.
        if ((m & Cfm::Face) && !f.szFaceName.trimmed().isEmpty())
            s.font = f.szFaceName;
        if (m & Cfm::Color) {
            if (f.dwEffects & Cfe::AutoColor)
                s.color.reset();
            else
                s.color = rgbOf(f.crTextColor);
        }
        if (m & Cfm::BackColor) {
            if (f.dwEffects & Cfe::AutoBackColor)
                s.highlight.reset();
            else
                s.highlight = rgbOf(f.crBackColor);
        }
    });
}

void RichTextFormatting::toggleVerticalPosition(const FormatRange &range, VerticalPos position)
{
    // Only a range wholly at that position counts as on; a mixed range is raised or lowered
    // throughout.
    const bool on = charValue<int>(range, [](const RtfCharState &s) { return static_cast<int>(s.vpos); })
        == static_cast<int>(position);
    changeChars(range, [on, position](RtfCharState &s) { s.vpos = on ? VerticalPos::Normal : position; });
}

void RichTextFormatting::toggleAllCaps(const FormatRange &range)
{
    // A mixed range counts as off, so it all becomes capitals.
    const bool on = charValue<bool>(range, [](const RtfCharState &s) { return s.caps; }).value_or(false);
    changeChars(range, [on](RtfCharState &s) { s.caps = !on; });
}

void RichTextFormatting::cycleBulletStyle(int from, int to)
{
    // A mixed range counts as no list; the kinds step 0 to 6 and wrap, so 6 goes back to 0.
    const int current = paraValue<int>(from, to, [](const RtfParaState &p) { return p.numbering; }).value_or(0);
    const int next = (current + 1) % 7;
    changeParagraphs(from, to, [next](RtfParaState &p) { setNumbering(p, next); });
}

void RichTextFormatting::setBullet(int from, int to, bool on)
{
    changeParagraphs(from, to, [on](RtfParaState &p) { setNumbering(p, on ? 1 : 0); });
}

void RichTextFormatting::setIndent(int from, int to, int twips)
{
    const int start = std::clamp(twips, -MaxIndentTwips, MaxIndentTwips);
    // Keeps fi, so the first line lands at `start`: 720 with fi -360 gives li 1080.
    changeParagraphs(from, to, [start](RtfParaState &p) { p.li = start - p.fi; });
}

void RichTextFormatting::setHangingIndent(int from, int to, int twips)
{
    const int offset = std::clamp(twips, -MaxIndentTwips, MaxIndentTwips);
    changeParagraphs(from, to, [offset](RtfParaState &p) {
        // Keeps the first line's start: start 0 and offset 360 give fi -360 and li 360.
        const int start = p.li + p.fi;
        p.fi = -offset;
        p.li = start + offset;
    });
}

void RichTextFormatting::setRightIndent(int from, int to, int twips)
{
    const int right = std::clamp(twips, -MaxIndentTwips, MaxIndentTwips);
    changeParagraphs(from, to, [right](RtfParaState &p) { p.ri = right; });
}

std::vector<int> RichTextFormatting::tabStops(int position) const
{
    // Reads the paragraph holding the range's start position.
    const QtPosition start = documentRange(position, position).first;
    const RtfParaState p = paraStateOf(m_document.textDocument().findBlock(start.value()).blockFormat());
    return {p.tabs.cbegin(), p.tabs.cend()};
}

void RichTextFormatting::setTabStops(int from, int to, const std::vector<int> &stops)
{
    const int count = std::min(static_cast<int>(stops.size()), MaxTabStops);
    changeParagraphs(from, to, [&stops, count](RtfParaState &p) {
        // Stops kept keep their kinds; stops are stored in the order given, not sorted.
        p.tabs.resize(count);
        p.tabKinds.resize(count);
        for (int i = 0; i < count; ++i)
            p.tabs[i] = std::clamp(stops[std::size_t(i)], 0, MaxIndentTwips);
    });
}

} // namespace qel
