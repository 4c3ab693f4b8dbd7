#pragma once

#include "platform/richtext/LayoutFamilies.h"
#include "platform/richtext/RtfCodePages.h"

#include <QHash>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <utility>

class QTextDocument;

namespace qel {

// The words of a font's family in a font table, the first of each kind being the one written.
inline constexpr std::pair<FontKind, const char *> FontFamilyWords[]
    = {{FontKind::Unknown, "fnil"}, {FontKind::Serif, "froman"}, {FontKind::Sans, "fswiss"},
        {FontKind::Monospace, "fmodern"}, {FontKind::Script, "fscript"}, {FontKind::Decorative, "fdecor"},
        {FontKind::Technical, "ftech"}, {FontKind::Bidi, "fbidi"}};

// The font table of an RTF document as the parser reads it (\fonttbl), and what the reading asks of it by a font's
// number: its name, character set and code page. The document's default font stands in for a number the table
// does not define, the document's code page for its bytes.
class RtfFontTable final
{
public:
    struct Font
    {
        QString name;
        int charset = -1; // as named; -1 when not named
        int cpg = 0; // \cpg, 0 when not named
        FontKind kind = FontKind::Unknown; // \froman, \fswiss...
        QString alternative; // \falt
    };

    int defaultFont() const { return m_defaultFont; }
    void setDefaultFont(int number) { m_defaultFont = number; }
    int documentCodePage() const { return m_documentCodePage; }
    void setDocumentCodePage(int codePage) { m_documentCodePage = codePage; }

    // Reading the table: it begins, its words come (\f starts an entry, \fcharset, \cpg and the family words
    // describe it), the characters of an entry's name and of its alternative, and the end of an entry (at ";", at
    // the next \f and at the table's end). An entry that names a number already defined, or no name, is passed by.
    // A font's family and alternative are what the layout falls back by where the font is not installed.
    void beginTable();
    void word(QLatin1String name, bool hasParam, int param);
    void addToName(QChar c) { m_entry.name += c; }
    void addToAlternative(QChar c) { m_entry.alternative += c; }
    void endEntry();
    // The code page the bytes of the entry being read are in.
    int entryCodePage() const { return codePageOf(m_entry); }

    // The code page of text in a font.
    int codePage(int number) const;
    // A font's name; the default font's, or the layer's default, for a number without one.
    QString name(int number) const;
    // The character set of a font as a run keeps it: the usual one for its name is not told apart from none.
    int charset(int number) const;
    // A font as a kept group names it: its key, and the code page of the group's bytes in it.
    std::pair<QString, int> keptFont(int number) const;
    // What the table says of its fonts besides their names, by name (the first entry of a name holds).
    const QHash<QString, FontHints> &hints() const { return m_hints; }

private:
    int codePageOf(const Font &font) const;

    QHash<int, Font> m_fonts;
    QHash<QString, FontHints> m_hints;
    int m_defaultFont = 0;
    int m_documentCodePage = CodePage::Windows1252;
    int m_entryNumber = -1;
    Font m_entry;
};

// The hints of a document's fonts as its root frame keeps them (RtfProp::FontTableHints): each document keeps those its
// own font table gave, which its saved copies give again, whatever other documents say of the same names.
QHash<QString, FontHints> documentFontHints(const QTextDocument &document);
// The hints of the root frame's property as it holds them (fontHintsText).
QHash<QString, FontHints> fontHintsOf(const QStringList &kept);
// The hints as the root frame's property holds them, one text a font in the order of their names.
QStringList fontHintsText(const QHash<QString, FontHints> &hints);

} // namespace qel
