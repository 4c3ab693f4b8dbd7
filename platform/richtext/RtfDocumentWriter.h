#pragma once

#include "platform/richtext/RtfCodePages.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfFormatWords.h"
#include "platform/richtext/RtfItems.h"
#include "platform/richtext/RtfKept.h"
#include "platform/richtext/RtfListOutput.h"
#include "platform/richtext/RtfStyleSheet.h"
#include "platform/richtext/RtfTableRows.h"
#include "platform/richtext/RtfTextOut.h"
#include "platform/richtext/RtfWriter.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <algorithm>
#include <optional>
#include <utility>

namespace qel {

// Writes a document, or the part of it between two positions, as RTF (see RtfWriter for the shape of what it
// writes). One writer writes once.
class RtfDocumentWriter final
{
public:
    // With a sink, the body goes to it in parts as it grows, and what run() gives is its last part.
    RtfDocumentWriter(const QTextDocument &document, int from, int to, const RtfWriter::Sink *sink = nullptr)
        : m_document(document)
        , m_sink(sink)
        , m_from(from)
        , m_to(to)
        , m_defaultFont(document.defaultFont().family().isEmpty() ? QString::fromLatin1(DefaultFontName)
                                                                  : document.defaultFont().family())
        , m_defaultPoints(
              document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : DefaultFontPoints)
    {
    }

    // A write to the sink failed.
    bool sinkFailed() const { return m_sinkFailed; }

    RtfWriter::Bytes run();

    // run() of a whole document in steps, so that a long one is written between the events of the window: begin(),
    // then writeFor() until it says the body is whole, then end(). The document must not change meanwhile.
    void begin();
    bool writeFor(QDeadlineTimer deadline);
    RtfWriter::Bytes end();
    // end() in two: endBody() ends the body and reads what the head takes of the document; head() then makes the
    // head from the writer's own state alone, so that a worker may make it (a font table of thousands of fonts
    // takes a while) while the document changes.
    void endBody();
    RtfWriter::Bytes head();
    // How much of the document's text the steps have written, from 0 to 1.
    double share() const { return double(m_stepsReached) / std::max(m_document.characterCount(), 1); }

private:
    static constexpr const char *CrLf = "\r\n";
    // The size of the body from which a writer with a sink hands it on.
    static constexpr qsizetype SinkPartBytes = 1024 * 1024;

    // How text in a font is written: readers take its bytes in the font's code page, a symbol font's glyphs by
    // their numbers.
    RtfTextCoding codingOf(const QString &font, int charset, RtfBeyondAscii beyondAscii);

    // A font's name, in the code page of its character set; readers that know \uN get the characters beyond it.
    QString escapeFontName(const QString &name, int charset);

    // The styles the document's style sheet defines: only those are named where paragraphs and runs have them.
    void findStyles();

    // The paragraph style a paragraph is written with: its own where the style sheet defines it. Where the sheet
    // defines the normal style (\s0) every other paragraph names it: other readers keep the style of the paragraph
    // before where none is named.
    int writtenParaStyle(const RtfParaState &p) const
    {
        return m_styles.defines(p.style, false) ? p.style : m_hasNormalStyle ? 0 : -1;
    }
    int writtenCharStyle(const RtfCharState &c) const { return m_styles.defines(c.style, true) ? c.style : -1; }

    bool styleNamesList(int style);

    // Whether a paragraph's tab stops are those it reads back with, its style's first and then its own.
    bool keepsTabsUnderStyle(const RtfParaState &para, int style);

    int fontIndex(const QString &key);

    int fontIndexOf(const RtfCharState &state) { return fontIndex(fontKey(state.font, state.charset)); }

    int colorIndex(QRgb color);

    // The kept style sheet as written: with this document's numbers, and without the words that the paragraphs
    // written say for themselves.
    QString placedStyleSheet(const KeptRtf &sheet, bool withoutLists);

    // A kept group with this document's font and colour numbers.
    QString placed(const KeptRtf &kept);

    // The output is bytes: everything beyond ASCII is escaped, and kept binary data holds its bytes as
    // characters below 256.
    void put(QStringView text);

    void word(QStringView text);

    void literal(QStringView text);

    // Paragraph properties; they may end with a group, after which a blank would be text.
    void pard(const QString &props);

    void raw(QStringView text);

    // "\'hh", the escape of a byte
    void rawHex(int value);

    // Fallback characters after \uN; the body keeps one outside the text of a run.
    void setFallbackCount(int count);

    // The body as the text rule writes into it.
    struct BodyText
    {
        RtfDocumentWriter &writer;

        void literal(QStringView text) { writer.literal(text); }
        void symbol(QLatin1String text)
        {
            writer.m_body.append(text.data(), text.size());
            writer.m_needDelimiter = false;
        }
        void word(QLatin1String text)
        {
            writer.m_body.append(text.data(), text.size());
            writer.m_needDelimiter = true;
        }
        void hex(int byte) { writer.rawHex(byte); }
        // the fallback count follows the bytes, and goes back to one after the run (setFallbackCount)
        void unicode(char16_t c, QByteArrayView fallback)
        {
            writer.setFallbackCount(std::max<int>(static_cast<int>(fallback.size()), 1));
            writer.word(rtfUnicodeWord(c));
            if (fallback.isEmpty())
                writer.raw(u"?");
            for (const char b : fallback)
                writer.rawHex(static_cast<unsigned char>(b));
        }
    };

    // Text in a font: characters of Windows-1252 as its bytes where readers take them so; in fonts of other code
    // pages every character beyond ASCII as \uN with its bytes in that code page as the fallback, so that every
    // reader gets the same characters back.
    void writeText(const QString &text, const RtfCharState &state);

    // The words from the character format written last to the next. A style's words come first and may set
    // anything, so after a style (\csN, or a paragraph's \sN) every property is written, set or not; a run
    // leaving its character style starts again from \plain.
    void writeCharDelta(const RtfCharState &next);

    // Whether the character words written last are not those of a format (or a style's words came since).
    bool needsChar(const RtfCharState &state) const { return m_completeChar || !m_haveChar || !(state == m_char); }

    // The bullet of a list paragraph as written, with its font.
    std::pair<QString, int> bulletOf(const RtfParaState &p);

    // A list's label in its font, as readers that do not know list tables show it.
    QString encodedLabel(const QString &text, const QString &font);

    // A paragraph's numbering as the numbering words of the rich edit control, which other readers take as a
    // list too: the kind, the level (\pnlvlN, or \ilvlN for bullets), the start, the numbering tab and the texts
    // around the number.
    QString numberingWords(const RtfParaState &p);

    // A list level's text: its length, then the characters, with the level's number as a character below 9;
    // characters beyond ASCII as \uN with their byte in Windows-1252 (or the symbol font's glyph number) for
    // readers that do not know \uN. Every character reads back as it was.
    QString levelText(const QString &before, int depth, const QString &after, const QString &font);

    // The words that place a list paragraph in the list table (\\lsN\\ilvlN); its numbering words beside them give
    // the numbering tab. A paragraph whose numbering a list table does not give back as it is (texts with control
    // characters, a start that the reader's count would change) keeps only its numbering words, which every reader
    // takes. The reader's own count of the paragraphs goes on either way.
    QString listWords(const RtfParaState &p, int number);

    // A paragraph's words. After a paragraph style, which may set any of them, each is written, set or not.
    QString paraProps(const RtfParaState &p, int depth);

    void writePicture(const QTextImageFormat &image);

    // ---- fields ----

    struct Saved
    {
        RtfCharState chr;
        bool haveChar;
        bool completeChar;
        QString paraProps;
        bool havePara;
    };

    // Opens and closes field groups so that what follows lies in the results of the given fields (outermost
    // first). The state inside a group ends with it, so what was written before it is what holds after it.
    void syncFields(const QStringList &fields);

    static QStringList fieldsOf(const QTextCharFormat &format);

    // ---- paragraphs and tables ----

    // The states of the formats met last: most paragraphs and runs of a document share a few formats.
    RtfParaState paraStateOfBlock(const QTextBlock &block);

    RtfCharState charStateOfFragment(const QTextFragment &fragment, const QTextCharFormat &format);
    // The same for the format of a paragraph's end.
    RtfCharState charStateOfMark(const QTextBlock &block);

    // A paragraph's words (after a \pard where they change) and, in a list, its label.
    void writeParagraphStart(const QTextBlock &block, const RtfParaState &para, int depth);

    // Paragraph ends inside [m_from, m_to) are written; inside a table the whole cell is written.
    void writeBlock(const QTextBlock &block, int depth, const char *ending);

    // Whether a section begins with the paragraph after this one of the document's text.
    bool sectionFollows(const QTextBlock &block, int depth, const char *ending) const;

    // The words of a cell's borders, shading and alignment.
    QString cellWords(const QTextFormat &format);

    void writeTable(QTextTable *table, int depth);

    // \trowd and the row's own words.
    static QString rowWords(const RtfRowWords &row);

    // A cell's part of its row's definition: its merge with the cells below, its look and its boundary. A cell
    // without a boundary of its own ends its span of default widths after the boundary before it.
    QString cellDefinition(const QTextFormat &format, int merge, std::optional<int> boundary, int span, int &lastX);

    // A cell's end in an empty paragraph of its own.
    void bareCellEnd(int depth, const char *cellEnd);

    // A nested row's end: its definition follows its cells.
    void nestedRowEnd(const QString &definition);

    // A paragraph of a table shown as paragraphs, with the end of its cell and of its row where it has them. Of
    // the paragraphs an end was split into, the last ends the cell.
    void writeFlatBlock(const QTextBlock &block, int depth, bool lastInCell);

    // A cell's paragraphs and the tables nested in it; its last paragraph ends the cell.
    void writeCell(const QTextTableCell &cell, int depth, const char *cellEnd);

    void writeFrame(QTextFrame *frame);
    // What the walk of a frame writes of one of its children (a table, a frame or a block).
    void writeFrameChild(const QTextFrame::iterator &child);

    // The blocks and tables of [m_from, m_to) in order, found from the first block of the range rather than by a
    // walk over the whole document: a selection's RTF costs what the selection holds.
    void writeRange();

    // A block's position: where the block before it ended, when the walk has just been there, so that a walk
    // in document order looks up no positions.
    int positionOf(const QTextBlock &block);

    // Hands the body written so far to the sink once it is large; after a failed write the rest is dropped.
    void handOnBody();

    const QTextDocument &m_document;
    const RtfWriter::Sink *const m_sink;
    bool m_sinkFailed = false;
    const int m_from;
    const int m_to;
    const QString m_defaultFont;
    const double m_defaultPoints;
    const bool m_whole = m_from == 0 && m_to >= m_document.characterCount();

    QByteArray m_body;
    QTextBlock m_walked; // the last block whose position the walk knows
    std::optional<QTextFrame::iterator> m_stepsNext; // where the next step goes on in the root frame
    int m_stepsReached = 0; // the text written by the steps so far
    int m_walkedStart = 0;
    QStringList m_fonts; // font keys
    QString m_keptHead; // what endBody() took for the head: the document's own groups, page and section
    qsizetype m_listsAt = 0; // where in it the list table goes
    QStringList m_fontHints; // and the hints its font table gave
    QHash<QString, int> m_fontIndex;
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
    CodePages m_codePages;

    RtfCharState m_char;
    bool m_haveChar = false;
    QString m_paraProps;
    bool m_havePara = false;
    bool m_needDelimiter = false;
    int m_uc = 1;
    ListNumbering m_numbering;
    ListNumbering m_readNumbering; // the count of list paragraphs as a reader of this output keeps it
    RtfListOutput m_lists;
    int m_paraStateIndex = -1;
    RtfParaState m_paraState;
    int m_charStateIndex = -1;
    RtfCharState m_charState;
    QStringList m_openFields;
    QList<Saved> m_saved;
    QString m_blockProps; // the paragraph properties of the paragraph being written
    bool m_blockStyled = false; // and whether they name a style
    bool m_hasNormalStyle = false; // the style sheet defines \s0
    bool m_inBlock = false;
    bool m_pieceGoesOn = false; // the block written last is a piece of a paragraph that goes on in the next
    RtfStyleSheet m_styles; // the document's style sheet: its styles are named where paragraphs and runs have them
    QString m_styleSheet; // as it was kept, with its own fonts and colours (serialized)
    QSet<int> m_paraStylesUsed; // the styles named in what is written: a part of a document takes their entries
    QSet<int> m_charStylesUsed;
    QHash<int, bool> m_listStyles; // whether a paragraph style puts its paragraphs in a list
    bool m_listStyleWritten = false; // a paragraph was written with such a style
    QHash<int, QList<int>> m_styleTabs; // the tab stops a paragraph style gives
    bool m_styleTabsLost = false; // a paragraph was written with a style of tab stops it does not have
    bool m_completeChar = false; // a style's words came: the next character words are written in full
    int m_section = 0; // the section break written last
    bool m_sectionEnded = false; // the paragraph written last ended with a section break
    int m_column = 0; // the column break written last
};

} // namespace qel
