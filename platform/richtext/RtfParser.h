#pragma once

#include "platform/richtext/RtfCodePages.h"
#include "platform/richtext/RtfColorTable.h"
#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfFormatWords.h"
#include "platform/richtext/RtfGroupState.h"
#include "platform/richtext/RtfItems.h"
#include "platform/richtext/RtfKept.h"
#include "platform/richtext/RtfLexer.h"
#include "platform/richtext/RtfListTable.h"
#include "platform/richtext/RtfStyleSheet.h"
#include "platform/richtext/RtfTableAssembly.h"
#include "platform/richtext/RtfWordTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace qel {

// Reads RTF into paragraphs and tables and hands them on in batches as they are complete, so that a long
// document is built while it is read rather than held twice.
class RtfParser final : private RtfTableAssembly::Paragraphs
{
public:
    using Sink = std::function<void(const QList<RtfItem> &)>;
    // How the fields read are numbered, so that fields next to one another stay apart: with numbers of their own
    // (for a part inserted beside fields already there), or with numbers that tell a field only from one of the
    // same instruction just before it, so that the runs of fields alike share their formats (for a whole document).
    enum class FieldIds { Unique, Local };
    RtfParser(RtfInput input, Sink sink, FieldIds ids = FieldIds::Unique);
    RtfParser(const RtfParser &) = delete;
    RtfParser &operator=(const RtfParser &) = delete;

    // Document-wide groups kept as they came (serialized KeptRtf), in the order read.
    const QStringList &head() const;
    // The document's page and layout words (\paperw, \margl…) as read, and the words of its first section.
    const QString &documentWords() const { return m_documentWords; }
    const QString &firstSection() const { return m_firstSection; }
    // What the font table says of its fonts besides their names.
    const QHash<QString, FontHints> &fontHints() const { return m_fonts.hints(); }
    // The paragraphs whose style named a list before the list table defined it, by their number (RtfPara::lateList),
    // with the list's number and texts that the table, read after them, gives them.
    const QHash<int, RtfParaState> &listedLate() const { return m_listedLate; }
    void parse();
    qsizetype position() const;
    // The first position of the input that the reading may still go back to: where the groups it keeps as they
    // came, its open fields, its picture or its hidden text began.
    qsizetype oldestNeeded() const;

    // Hands on the items read so far (whole paragraphs and tables).
    void handOn();

    // Reads on until the position given, or a little past it; true once the input is all read.
    bool parseUntil(qsizetype until);

    // Ends the reading: what the input left open is closed, and the last items are handed on.
    void finish();

private:
    struct FieldRecord
    {
        QString entry; // id, separator, serialized instruction
        QString words; // the field's own words (\fldlock…), written before its instruction
        bool hasResult = false;
        int start = 0;
        bool opened = true;
        int font = -1;
        int uc = 1;
        int outer = -1; // the field whose group holds this one
        int localId = 0;
        qsizetype documentWords = 0; // the page and section words read before the field
        QString sectionWords;
    };

    // The nesting level of a table that a paragraph or cell end of this state belongs to.
    static int tableDepth(const RtfGroupState &state);
    void flush();

    // ---- lexical level ----

    // A character of text.
    void text(const RtfToken &token);
    // A character of text and, where it went into the paragraph's last run, the plain characters after it up to the
    // position given: each would go the same way, so they are added at once.
    void textRun(const RtfToken &token, qsizetype until);

    // False for an escape that stands for nothing.
    bool controlWord(const RtfToken &token);
    bool controlSymbol(QChar c);

    // ---- bytes of the code pages ----

    // The code page of text in the current font.
    int codePage() const;

    // "{\*" followed by anything but a word is a destination no reader knows: it is skipped.
    bool unknownDestination();
    void byte(int value);
    void flushBytes();

    // ---- words ----
    // Each word comes with what the reader knows of it (found once, by the lexer), and its letters for the handlers
    // that keep or compare a word they do not tell apart by number.
    void word(const RtfWord &word, QLatin1String name, bool hasParam, int param);
    void wordInText(const RtfWord &word, QLatin1String name, bool hasParam, int param);
    bool destinationWord(const RtfWord &word, bool starred);

    // Keeps the group from here on as it came.
    void startKeep(const RtfWord &word, RtfKeepTarget target, bool starred);
    KeptSource keptSource(int fontNumber, int uc);
    KeptRtf keptSince(int start, bool opened, int font, int uc);
    void finishKept(const RtfGroupState &closing);
    // Keeps the part of a list table read since the last part, once a list or an override in it has ended: a list
    // table may be megabytes long, and kept whole at its end it would hold the reading that long.
    void keepListsRead(const RtfGroupState &table);

    // A marker for kept groups where they stand. The parts of one footnote or comment (its reference mark, its
    // author, its text) make one marker.
    void addMarker(const RtfWord &word, const KeptRtf &kept);
    void fontTableWord(const RtfWord &word, QLatin1String name, bool hasParam, int param);
    void commitFont();
    void pictWord(const RtfWord &word, int param);

    // The bytes of \binN data as they are in the file, whichever way its characters were taken in.
    void pictData(const RtfToken &token);

    // ---- styles ----
    void stylesheetWord(const RtfWord &word, QLatin1String name, bool hasParam, int param, bool starred);

    // ---- list tables ----
    void listTableWord(const RtfWord &word, QLatin1String name, bool hasParam, int param, bool starred);
    void listOverrideWord(const RtfWord &word, QLatin1String name, bool hasParam, int param);
    // The text of a list level (\leveltext) and its numbers (\levelnumbers), in a list or an override's level:
    // false for a word that is neither.
    bool levelTextWord(const RtfWord &word, bool hasParam, int param);

    // ---- hidden text, tables and other words ----

    // Hidden text and tracked deletions: kept as markers that show nothing.
    bool invisibleWord(const RtfWord &word, bool hasParam, int param);
    bool capturing() const;
    void startCapture(int from);
    void endCapture(int to);

    // Ends hidden text before a word that ends a paragraph, cell or row; it goes on after the word.
    template <typename F> void outsideCapture(F step);

    // Row and cell definitions. They hold for the table, not for a group, so hidden text does not keep them.
    bool tableWord(const RtfWord &word, QLatin1String name, bool hasParam, int param);
    bool tableDefinitionWord(const RtfWord &word, QLatin1String name, bool hasParam, int param);
    void specialWord(const RtfWord &word, bool hasParam, int param);

    // Words of the document's page and of its sections, kept as read.
    bool pageWord(const RtfWord &word, bool hasParam, int param);
    // A section or column break before the paragraph taken, and the first section's words.
    void breaksOf(RtfPara &para);
    // The words in force now are the first section's, unless it was taken before.
    void takeFirstSection();

    // ---- text ----
    void unicodeCharacter(int param);

    // An escaped character is always text, even where its plain form has a meaning (";" in the font table).
    void character(QChar c, bool escaped = false);
    void deliver(QChar c, bool escaped);
    void appendText(QChar c);

    // The fields around new content have a result. Text of a field's group outside its result counts too, so
    // that the field is not kept whole as well.
    void markResults();

    // A field's group has content, and so has every field around it: a field inside another is part of the outer
    // one's content too.
    void markFieldContent(int field);
    QStringList resultEntries() const;

    // Every run of a paragraph comes through here: it takes the current format, lies in the current fields'
    // results and may be a list label.
    void appendRun(RtfRun run);

    // ---- groups ----
    void beginGroup();
    // A group inside a picture is no data of it: it is kept as it came.
    void finishPictGroup(const RtfGroupState &closing);
    void endGroup();
    // Ends the innermost group, as a closing brace or the end of the input does.
    void closeGroup();
    void finishFontTable();

    // A field whose result holds nothing is kept whole, as a marker.
    void finishField(int index);
    void finishPicture(const RtfGroupState &closing);
    void finishVerbatim(const RtfGroupState &closing);

    // ---- paragraphs and tables ----

    RtfPara takeParagraph(bool ended) override;
    bool hasParagraph() const override;
    // Ends of paragraphs, cells and rows, and row definitions, in the document's text.
    void paragraphEnd();
    void cellEnd(int depth);
    void rowDefinition(int depth);
    void rowEnd(int depth);

    struct Capture
    {
        bool active = false;
        int from = 0;
        bool hasText = false;
        bool deleted = false;
        int font = -1;
        int uc = 1;
    };

    const RtfInput m_in;
    const Sink m_sink;
    const FieldIds m_fieldIds;
    QString m_lastInstruction; // of the field that ended last, with its local number
    int m_lastFieldId = 0;
    qsizetype m_runs = 0; // runs read so far
    qsizetype m_runsAtFieldEnd = -1; // when the last field ended
    RtfLexer m_lexer {m_in};
    qsizetype m_pos = 0;
    bool m_started = false;
    bool m_closed = false; // the document's own group has ended
    int m_depth = 0;
    RtfGroupState m_state;
    QList<RtfGroupState> m_stack;
    int m_groupStart = 0;
    int m_wordStart = 0;
    bool m_firstInGroup = false;
    int m_skip = 0;

    CodePages m_codePages;
    CodePageRun m_run;

    RtfFontTable m_fonts;
    RtfColorTable m_colors;

    RtfStyleSheet m_styles;
    int m_styleDepth = -1;
    RtfListTable m_lists;
    RtfFormatWords m_formats {m_fonts, m_colors, m_styles};
    ListNumbering m_numbering;
    // A paragraph whose style named a list the list table did not define yet (a list table written after the text,
    // as other word processors take it): its list and level, and its state as read.
    struct LateList
    {
        int id = 0;
        qsizetype ordinal = 0; // the paragraph's place among those read
        int ls = 0;
        int ilvl = 0;
        bool pnIndent = false;
        RtfParaState para;
    };
    // Past this many, a paragraph naming a list not defined yet stays in none (a file may name lists it never defines
    // in every paragraph).
    static constexpr qsizetype MaxLateListParagraphs = 65536;
    QList<LateList> m_lateLists;
    int m_lateListCount = 0;
    QHash<int, RtfParaState> m_listedLate;
    qsizetype m_paragraphsTaken = 0;
    // the numbering of the paragraphs numbered late, which goes on from one to the next where they follow each other
    ListNumbering m_lateNumbering;
    qsizetype m_lastListedLate = -1; // the place of the last of them
    // Gives the paragraphs that named a list not yet defined the lists the table defines now, in their order.
    void listLate();

    QList<FieldRecord> m_fields;
    QStringList m_head;
    // the list table being kept in parts: where it began, and how far its input is kept
    std::unique_ptr<KeptGroupSteps> m_keptLists;
    qsizetype m_keptListsStart = -1;
    qsizetype m_keptListsRead = 0;
    bool m_openMarker = false;
    Capture m_capture;
    bool m_atEnd = false; // the input has ended; groups still open are closed without their braces

    QString m_documentWords;
    QString m_sectionWords; // of the section being read
    QString m_firstSection;
    bool m_firstSectionTaken = false;
    bool m_sectionPending = false; // a section break came, for the next paragraph outside tables
    bool m_columnPending = false;

    RtfPict m_pict;
    int m_pictStart = 0;
    bool m_pictOpened = true;
    QByteArray m_pictHex;

    RtfPara m_para;
    bool m_paraOpened = false; // a \pard came since the last paragraph was taken
    bool m_pageBreakPending = false;
    RtfTableAssembly m_tables {*this};
};

} // namespace qel
