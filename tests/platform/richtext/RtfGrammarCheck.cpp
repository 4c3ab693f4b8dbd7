/*
 * Checks an RTF string against grammar rules a reader relies on and returns one message per fault
 * found. A Checker walks the lexer's tokens once, keeping the current group's state in m_group and
 * the enclosing groups' states on a stack that open() pushes and close() pops, so properties such
 * as \intbl and \itap fall back when a group ends. Table state is kept per story and swapped out
 * while a footnote, header or similar story is read. Style, character style and list numbers are
 * collected as defined or used while reading and compared only after the last token, so a use that
 * comes before its definition is no fault.
 */
#include "tests/platform/richtext/RtfGrammarCheck.h"

#include "platform/richtext/RtfLexer.h"

#include <QList>
#include <QSet>

namespace qel::test {

namespace {

// What a group holds, as a reader of the grammar takes it.
enum class Area {
    Text, // the document's text, or a story of its own (a footnote, a header)
    NestProps, // {\*\nesttableprops}: a nested row's definition and end
    Skipped, // tables, information and stand-ins for older readers
    // The style sheet and every group inside it; numbers are taken only from the words directly in
    // a style's own group.
    StyleSheet,
    // The list override table, where \ls numbers get defined.
    ListOverrides,
    Pict, // a picture's words and data
    PictPart, // a destination inside a picture, before its data
};

// The tables of a story being read: whether a row of the outermost table has cells, the depths of nested tables
// whose rows have cells, and whether a nested row's end has ended the paragraph properties.
struct Tables
{
    bool rowOpen = false;
    QSet<int> nestedOpen;
    bool propertiesEnded = false;
};

struct Group
{
    Area area = Area::Text;
    // Set by \intbl and cleared by \pard; subgroups inherit it and it is restored when they close,
    // as itap is.
    bool intbl = false;
    // The depth from \itap; a missing or negative parameter gives 0.
    int itap = 0;
    bool first = true; // nothing but the brace (and "\*") came yet
    bool story = false; // the group is a story of its own, with its own tables
    int styleLevel = -1; // a style's own group in the style sheet
    bool numbered = false; // a style's group named its number (one without is paragraph style 0)
};

struct Picture
{
    // The last picture-type word seen before the data, such as pngblip; if none came it stays
    // empty and no signature is checked.
    QString kind;
    // Hex digits as they came, decoded only when the picture ends.
    QByteArray hex;
    // Bytes from \bin tokens, placed after the decoded hex data.
    QByteArray binary;
    // Set by the first data digit or \bin; after it, any group or word in the picture is a fault.
    bool dataStarted = false;
};

// Destinations that open a story of their own, whose tables are checked apart from those of the
// enclosing text.
bool isStory(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("footnote"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("annotation"),
        QStringLiteral("shptxt"),
        QStringLiteral("shpinst"),
        QStringLiteral("shprslt"),
    };
    return words.contains(word);
}

// Destinations whose words are ignored, so numbers in them count neither as used nor as defined.
bool isSkipped(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("fonttbl"),
        QStringLiteral("colortbl"),
        QStringLiteral("info"),
        QStringLiteral("listtable"),
        QStringLiteral("nonesttables"),
        QStringLiteral("nonshppict"),
        QStringLiteral("generator"),
        QStringLiteral("latentstyles"),
    };
    return words.contains(word);
}

// All state is in members and run() never resets it, so each call needs a fresh Checker, as
// rtfGrammarFaults makes.
class Checker
{
public:
    QStringList run(const QString &rtf)
    {
        RtfLexer lexer {RtfInput(QStringView(rtf))};
        for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
            // Faults report the start of the token being handled.
            m_at = t.start;
            switch (t.kind) {
            case RtfToken::Kind::Open:
                open();
                break;
            case RtfToken::Kind::Close:
                close();
                break;
            case RtfToken::Kind::Symbol:
                // \* only marks a destination as optional, so it leaves first set and the
                // following word is still taken as the destination.
                if (t.c != QLatin1Char('*'))
                    content();
                break;
            case RtfToken::Kind::Word:
                // A word without a parameter passes -1, which textWord's \s, \cs and \ls checks
                // skip.
                word(t.name(), t.hasParam ? t.param : -1);
                // Cleared only after word() has run, so word() can still see that this is the
                // group's first word.
                m_group.first = false;
                break;
            case RtfToken::Kind::Bin:
                if (m_group.area == Area::Pict) {
                    m_picture.dataStarted = true;
                    // dataStart and dataSize index the source string; each character is taken as
                    // one byte through Latin-1.
                    m_picture.binary += rtf.mid(t.dataStart, t.dataSize).toLatin1();
                }
                m_group.first = false;
                break;
            case RtfToken::Kind::Hex:
                // An escaped byte in a picture gives this fault and, through content(), a second
                // one about text.
                if (m_group.area == Area::Pict)
                    fault(QStringLiteral("an escaped byte in a picture's data"));
                content();
                break;
            case RtfToken::Kind::Text:
                text(t.c);
                break;
            case RtfToken::Kind::End:
                break;
            }
        }
        // Each opening brace never matched leaves one saved state on the stack.
        if (!m_groups.isEmpty())
            m_faults.append(QStringLiteral("%1 groups are left open at the end").arg(m_groups.size()));
        // Reports each number used in text but never defined; QSet's order leaves the order of
        // these messages unspecified.
        const auto undefined = [this](const QSet<int> &used, const QSet<int> &defined, const char *word) {
            for (const int number : used) {
                if (!defined.contains(number))
                    m_faults.append(QStringLiteral("\\%1%2 is used but not defined").arg(QLatin1String(word)).arg(number));
            }
        };
        undefined(m_usedStyles, m_styles, "s");
        undefined(m_usedCharStyles, m_charStyles, "cs");
        undefined(m_usedLists, m_lists, "ls");
        return m_faults;
    }

private:
    void fault(const QString &what) { m_faults.append(QStringLiteral("at %1: %2").arg(m_at).arg(what)); }

    // Nested table properties are read like text, so the \nestcell and \nestrow words inside them
    // reach paragraphEnd.
    bool inText() const { return m_group.area == Area::Text || m_group.area == Area::NestProps; }

    // The new group starts as a copy of its parent, so area, intbl, itap and styleLevel carry over
    // and only the per-group flags are reset.
    void open()
    {
        if (m_group.area == Area::Pict && m_picture.dataStarted)
            fault(QStringLiteral("a group after a picture's data"));
        m_groups.append(m_group);
        m_group.first = true;
        m_group.story = false;
        m_group.numbered = false;
        // A subgroup of a picture is one of its property destinations, whose words are ignored.
        if (m_group.area == Area::Pict)
            m_group.area = Area::PictPart;
    }

    void close()
    {
        // m_group stays as it is, so reading goes on in the same group.
        if (m_groups.isEmpty()) {
            fault(QStringLiteral("a closing brace without its opening one"));
            return;
        }
        const Group closing = m_group;
        m_group = m_groups.takeLast();
        // Trace: inside {\rtf1, {\stylesheet sets styleLevel 3, and a style's group sits at stack
        // size 3; on its close the stack drops to 2, 2 + 1 matches, so a style group that named no
        // number defines paragraph style 0.
        if (closing.area == Area::StyleSheet && static_cast<int>(m_groups.size()) + 1 == closing.styleLevel
            && !closing.numbered)
            m_styles.insert(0);
        // Only the close of the \pict group itself finishes the picture, since its subgroups are
        // PictPart.
        if (closing.area == Area::Pict && m_group.area != Area::Pict)
            finishPicture();
        // Restores the enclosing story's tables, saved when destination() opened this story.
        if (closing.story)
            m_tables = m_storyTables.takeLast();
    }

    void content()
    {
        // Any token other than plain text, \* or a word counts as content and ends the group's
        // first position.
        if (m_group.area == Area::Pict)
            fault(QStringLiteral("text in a picture"));
        m_group.first = false;
    }

    void text(QChar c)
    {
        // In picture data whitespace is skipped and hex digits accumulate, marking the data as
        // started.
        if (m_group.area == Area::Pict) {
            if (c.isSpace())
                return;
            if (RtfLexer::hexValue(c) < 0) {
                fault(QStringLiteral("\"%1\" in a picture's data").arg(c));
                return;
            }
            m_picture.dataStarted = true;
            m_picture.hex += static_cast<char>(c.unicode());
            return;
        }
        if (!c.isSpace())
            m_group.first = false;
    }

    void destination(const QString &name)
    {
        // Called only for a group's first word, so a later word never changes the group's area.
        if (name == QLatin1String("pict")) {
            m_group.area = Area::Pict;
            // Drops the previous picture's kind and data.
            m_picture = Picture();
        } else if (name == QLatin1String("stylesheet")) {
            m_group.area = Area::StyleSheet;
            // Records the stack size that a style's own group, one level below the style sheet,
            // will have.
            m_group.styleLevel = static_cast<int>(m_groups.size()) + 1;
        } else if (name == QLatin1String("listoverridetable")) {
            m_group.area = Area::ListOverrides;
        } else if (name == QLatin1String("nesttableprops")) {
            m_group.area = Area::NestProps;
        } else if (isSkipped(name)) {
            m_group.area = Area::Skipped;
        } else if (isStory(name) && m_group.area == Area::Text) {
            m_group.story = true;
            m_storyTables.append(m_tables);
            m_tables = Tables();
        }
    }

    void word(const QString &name, int param)
    {
        if (m_group.first && m_group.area != Area::Pict)
            destination(name);
        // The area, perhaps just set by destination(), decides what the word counts for.
        switch (m_group.area) {
        case Area::Pict:
            if (m_picture.dataStarted)
                fault(QStringLiteral("\\%1 after a picture's data").arg(name));
            else if (name.endsWith(QLatin1String("blip")) || name.contains(QLatin1String("metafile"))
                || name == QLatin1String("dibitmap") || name == QLatin1String("wbitmap"))
                m_picture.kind = name;
            return;
        case Area::StyleSheet:
            // Only words directly in a style's group define numbers; those in its subgroups are
            // ignored.
            if (static_cast<int>(m_groups.size()) == m_group.styleLevel) {
                // \ds and \ts also count as naming a number, so the group defines no style 0, but
                // their numbers are not recorded.
                m_group.numbered = m_group.numbered || name == QLatin1String("s") || name == QLatin1String("cs")
                    || name == QLatin1String("ds") || name == QLatin1String("ts");
                if (name == QLatin1String("s"))
                    m_styles.insert(param);
                else if (name == QLatin1String("cs"))
                    m_charStyles.insert(param);
            }
            return;
        case Area::ListOverrides:
            if (name == QLatin1String("ls"))
                m_lists.insert(param);
            return;
        case Area::Skipped:
        case Area::PictPart:
            return;
        case Area::Text:
        case Area::NestProps:
            break;
        }
        textWord(name, param);
    }

    void textWord(const QString &name, int param)
    {
        if (name == QLatin1String("s") && param >= 0) {
            m_usedStyles.insert(param);
        } else if (name == QLatin1String("cs") && param >= 0) {
            m_usedCharStyles.insert(param);
        } else if (name == QLatin1String("ls") && param >= 0) {
            m_usedLists.insert(param);
        } else if (name == QLatin1String("pard")) {
            m_group.intbl = false;
            m_group.itap = 0;
            m_tables.propertiesEnded = false;
        } else if (name == QLatin1String("intbl")) {
            m_group.intbl = true;
        } else if (name == QLatin1String("itap")) {
            // A bare \itap gives 0, which depth() still takes as 1 while \intbl is set.
            m_group.itap = std::max(param, 0);
        } else if (name == QLatin1String("par") || name == QLatin1String("cell") || name == QLatin1String("nestcell")
            || name == QLatin1String("row") || name == QLatin1String("nestrow")) {
            paragraphEnd(name);
        }
    }

    // The depth of the table the paragraph being read belongs to, as its properties state it.
    int depth() const
    {
        // For example, \intbl alone gives 1, \itap2\intbl gives 2, and \itap2 without \intbl gives
        // 0.
        if (m_tables.propertiesEnded || !m_group.intbl)
            return 0;
        return std::max(m_group.itap, 1);
    }

    int deepestOpen() const
    {
        // Stays 0 when no nested row has cells.
        int deepest = 0;
        for (const int d : m_tables.nestedOpen)
            deepest = std::max(deepest, d);
        return deepest;
    }

    void paragraphEnd(const QString &end)
    {
        const int d = depth();
        if (end == QLatin1String("par")) {
            // A paragraph without table properties after the outer row already has cells.
            if (m_tables.rowOpen && d == 0)
                fault(QStringLiteral("a paragraph inside a table row carries no \\intbl"));
            if (deepestOpen() > d)
                fault(QStringLiteral("a paragraph of depth %1 ends before its nested row").arg(d));
            // A \par at depth 1 or more also gives the outer row cells.
            m_tables.rowOpen = m_tables.rowOpen || d >= 1;
        } else if (end == QLatin1String("cell")) {
            if (d != 1)
                fault(QStringLiteral("a paragraph ending in \\cell carries the depth %1").arg(d));
            if (deepestOpen() > 1)
                fault(QStringLiteral("a cell ends before its nested row"));
            m_tables.rowOpen = true;
        } else if (end == QLatin1String("nestcell")) {
            if (d < 2)
                fault(QStringLiteral("a paragraph ending in \\nestcell carries the depth %1, not its \\itap").arg(d));
            if (deepestOpen() > d)
                fault(QStringLiteral("a nested cell ends before the row nested in it"));
            // A \nestcell at a depth below 2 is still recorded as depth 2.
            m_tables.nestedOpen.insert(std::max(d, 2));
            m_tables.rowOpen = true;
        } else if (end == QLatin1String("nestrow")) {
            if (m_group.area != Area::NestProps)
                fault(QStringLiteral("\\nestrow outside {\\*\\nesttableprops}"));
            if (d < 2)
                fault(QStringLiteral("a nested row's end at the depth %1").arg(d));
            // Removing a depth that was never recorded does nothing.
            m_tables.nestedOpen.remove(d);
            // the paragraphs after a nested row state their properties again
            m_tables.propertiesEnded = true;
        } else if (end == QLatin1String("row")) {
            if (m_group.area == Area::NestProps)
                fault(QStringLiteral("\\row inside {\\*\\nesttableprops}"));
            if (!m_tables.nestedOpen.isEmpty())
                fault(QStringLiteral("a row ends before the rows nested in it"));
            // Only the outer row is cleared; nested depths, checked above, are left as they are.
            m_tables.rowOpen = false;
        }
    }

    void finishPicture()
    {
        if (m_picture.hex.size() % 2 != 0)
            fault(QStringLiteral("a picture's hex data has an odd count of digits"));
        const QByteArray data = QByteArray::fromHex(m_picture.hex) + m_picture.binary;
        // A picture without data gets no signature check.
        if (data.isEmpty())
            return;
        // Checks the PNG file signature here and the JPEG start-of-image bytes below.
        if (m_picture.kind == QLatin1String("pngblip") && !data.startsWith("\x89PNG\r\n\x1a\n"))
            fault(QStringLiteral("a \\pngblip picture whose data is no PNG"));
        if (m_picture.kind == QLatin1String("jpegblip") && !data.startsWith("\xff\xd8"))
            fault(QStringLiteral("a \\jpegblip picture whose data is no JPEG"));
    }

    qsizetype m_at = 0;
    QStringList m_faults;
    // States of the enclosing groups, innermost last; m_group itself is not on it.
    QList<Group> m_groups;
    Group m_group;
    Tables m_tables;
    // Tables of the enclosing stories, pushed when a story opens and popped when it closes.
    QList<Tables> m_storyTables;
    Picture m_picture;
    QSet<int> m_styles, m_charStyles, m_lists;
    QSet<int> m_usedStyles, m_usedCharStyles, m_usedLists;
};

} // namespace

// An empty list means no fault was found.
QStringList rtfGrammarFaults(const QString &rtf)
{
    return Checker().run(rtf);
}

} // namespace qel::test
