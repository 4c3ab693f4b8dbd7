/*
 * Builds, once, a lookup from RTF control word names to records that tell the reader what each
 * word is: its handler id, destination roles, table, font and colour number flags, page class,
 * underline, alignment, numbering and character. WordTable's constructor folds the constant lists
 * into one record per name, merging what later lists say into the record an earlier list made.
 * Lookup hashes the name into an open-addressed table of 2048 slots holding 1-based indices into
 * the records. rtfWord builds the table on its first call and returns references that stay valid.
 * Names the table does not hold fall back to shared records for border words by their beginning,
 * or to a default record.
 */
#include "platform/richtext/RtfWordTable.h"

#include "platform/richtext/RtfFormatWords.h"
#include "platform/richtext/RtfTextOut.h"

#include <array>
#include <cstring>
#include <vector>

namespace qel {

namespace {

using Id = RtfWordId;

// The words the handlers tell apart by their number.
constexpr std::pair<const char *, Id> HandledWords[] = {
    {"bin", Id::Bin},
    {"fonttbl", Id::Fonttbl},
    {"colortbl", Id::Colortbl},
    {"pict", Id::Pict},
    {"object", Id::Object},
    {"pn", Id::Pn},
    {"pntext", Id::Pntext},
    {"listtext", Id::Listtext},
    {"stylesheet", Id::Stylesheet},
    {"listtable", Id::Listtable},
    {"listoverridetable", Id::Listoverridetable},
    {"field", Id::Field},
    {"fldinst", Id::Fldinst},
    {"fldrslt", Id::Fldrslt},
    {"shppict", Id::Shppict},
    {"nesttableprops", Id::Nesttableprops},
    {"nonshppict", Id::Nonshppict},
    {"nonesttables", Id::Nonesttables},
    {"generator", Id::Generator},
    {"footnote", Id::Footnote},
    {"v", Id::V},
    {"deleted", Id::Deleted},
    {"plain", Id::Plain},
    {"f", Id::F},
    {"fs", Id::Fs},
    {"b", Id::B},
    {"i", Id::I},
    {"strike", Id::Strike},
    {"striked", Id::Striked},
    {"cf", Id::Cf},
    {"highlight", Id::Highlight},
    {"cb", Id::Cb},
    {"chcbpat", Id::Chcbpat},
    {"super", Id::Super},
    {"sub", Id::Sub},
    {"nosupersub", Id::Nosupersub},
    {"up", Id::Up},
    {"dn", Id::Dn},
    {"caps", Id::Caps},
    {"protect", Id::Protect},
    {"cs", Id::Cs},
    {"pard", Id::Pard},
    {"s", Id::S},
    {"li", Id::Li},
    {"ri", Id::Ri},
    {"fi", Id::Fi},
    {"sb", Id::Sb},
    {"sa", Id::Sa},
    {"sl", Id::Sl},
    {"slmult", Id::Slmult},
    {"tx", Id::Tx},
    {"tb", Id::Tb},
    {"tqr", Id::Tqr},
    {"tqc", Id::Tqc},
    {"tqdec", Id::Tqdec},
    {"tldot", Id::Tldot},
    {"tlhyph", Id::Tlhyph},
    {"tlul", Id::Tlul},
    {"tlth", Id::Tlth},
    {"tleq", Id::Tleq},
    {"intbl", Id::Intbl},
    {"itap", Id::Itap},
    {"ls", Id::Ls},
    {"ilvl", Id::Ilvl},
    {"pagebb", Id::Pagebb},
    {"contextualspace", Id::Contextualspace},
    {"cbpat", Id::Cbpat},
    {"rtlpar", Id::Rtlpar},
    {"ltrpar", Id::Ltrpar},
    {"pnlvlblt", Id::Pnlvlblt},
    {"pnlvlbody", Id::Pnlvlbody},
    {"pnlvlcont", Id::Pnlvlcont},
    {"pnlvl", Id::Pnlvl},
    {"pnstart", Id::Pnstart},
    {"pnindent", Id::Pnindent},
    {"pnstyle", Id::Pnstyle},
    {"pnf", Id::Pnf},
    {"pntxta", Id::Pntxta},
    {"pntxtb", Id::Pntxtb},
    {"trowd", Id::Trowd},
    {"cellx", Id::Cellx},
    {"clvmgf", Id::Clvmgf},
    {"clvmrg", Id::Clvmrg},
    {"clmgf", Id::Clmgf},
    {"clmrg", Id::Clmrg},
    {"trgaph", Id::Trgaph},
    {"trleft", Id::Trleft},
    {"trrh", Id::Trrh},
    {"trhdr", Id::Trhdr},
    {"trql", Id::Trql},
    {"trqc", Id::Trqc},
    {"trqr", Id::Trqr},
    {"trpaddl", Id::Trpaddl},
    {"trpaddt", Id::Trpaddt},
    {"trpaddr", Id::Trpaddr},
    {"trpaddb", Id::Trpaddb},
    {"trpaddfl", Id::Trpaddfl},
    {"trpaddft", Id::Trpaddft},
    {"trpaddfr", Id::Trpaddfr},
    {"trpaddfb", Id::Trpaddfb},
    {"clpadl", Id::Clpadl},
    {"clpadt", Id::Clpadt},
    {"clpadr", Id::Clpadr},
    {"clpadb", Id::Clpadb},
    {"clpadfl", Id::Clpadfl},
    {"clpadft", Id::Clpadft},
    {"clpadfr", Id::Clpadfr},
    {"clpadfb", Id::Clpadfb},
    {"clvertalt", Id::Clvertalt},
    {"clvertalc", Id::Clvertalc},
    {"clvertalb", Id::Clvertalb},
    {"clcbpat", Id::Clcbpat},
    {"clcfpat", Id::Clcfpat},
    {"clshdng", Id::Clshdng},
    {"clbrdrt", Id::Clbrdrt},
    {"clbrdrl", Id::Clbrdrl},
    {"clbrdrb", Id::Clbrdrb},
    {"clbrdrr", Id::Clbrdrr},
    {"brdrw", Id::Brdrw},
    {"brdrcf", Id::Brdrcf},
    {"brdrt", Id::OtherBorder},
    {"brdrb", Id::Brdrb},
    {"brdrl", Id::OtherBorder},
    {"brdrr", Id::OtherBorder},
    {"brdrbtw", Id::OtherBorder},
    {"brdrbar", Id::OtherBorder},
    {"box", Id::OtherBorder},
    {"u", Id::U},
    {"uc", Id::Uc},
    {"par", Id::Par},
    {"page", Id::Page},
    {"column", Id::Column},
    {"sect", Id::Sect},
    {"fldlock", Id::Fldlock},
    {"fldedit", Id::Fldedit},
    {"flddirty", Id::Flddirty},
    {"fldpriv", Id::Fldpriv},
    {"cell", Id::Cell},
    {"nestcell", Id::Nestcell},
    {"row", Id::Row},
    {"nestrow", Id::Nestrow},
    {"deff", Id::Deff},
    {"ansi", Id::Ansi},
    {"mac", Id::Mac},
    {"pc", Id::Pc},
    {"pca", Id::Pca},
    {"ansicpg", Id::Ansicpg},
    {"chftn", Id::Chftn},
    {"chatn", Id::Chatn},
    {"chpgn", Id::Chpgn},
    {"chdate", Id::Chdate},
    {"chtime", Id::Chtime},
    {"pngblip", Id::Pngblip},
    {"jpegblip", Id::Jpegblip},
    {"picw", Id::Picw},
    {"pich", Id::Pich},
    {"picwgoal", Id::Picwgoal},
    {"pichgoal", Id::Pichgoal},
    {"picscalex", Id::Picscalex},
    {"picscaley", Id::Picscaley},
    {"wmetafile", Id::OtherPicture},
    {"emfblip", Id::OtherPicture},
    {"dibitmap", Id::OtherPicture},
    {"wbitmap", Id::OtherPicture},
    {"macpict", Id::OtherPicture},
    {"pmmetafile", Id::OtherPicture},
    {"list", Id::List},
    {"leveltext", Id::Leveltext},
    {"levelnumbers", Id::Levelnumbers},
    {"listname", Id::Listname},
    {"listoverride", Id::Listoverride},
};

// clang-format off
// Document-wide groups kept as they came and written back after the colour table.
constexpr const char *HeadDestinations[] = {
    "info", "revtbl", "rsidtbl", "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "filetbl",
    "pgdsctbl", "mmathPr", "defchp", "defpap", "userprops", "docvar", "pnseclvl", "ftnsep", "ftnsepc", "aftnsep",
    "aftnsepc", "ftncn", "aftncn", "listpicture", "wgrffmtfilter", "template", "fchars", "lchars", "protusertbl",
    "background", "docfmt",
};

// Groups shown as markers where they stand.
constexpr const char *MarkerDestinations[] = {
    "footnote", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "annotation",
    "atnid", "atnauthor", "atntime", "atnicn", "atndate", "atnref", "atnparent", "atrfstart", "atrfend", "shp",
    "shpgrp", "do", "bkmkstart", "bkmkend", "xe", "tc", "tcn", "txe", "rxe", "bxe", "ixe", "pxe", "mmathPara", "mmath",
};

// The marker each kept destination or mark shows; the others show as Other.
constexpr std::pair<const char *, MarkerKind> MarkerKinds[] = {
    {"footnote", MarkerKind::Footnote}, {"chftn", MarkerKind::Footnote}, {"header", MarkerKind::Header},
    {"headerl", MarkerKind::Header}, {"headerr", MarkerKind::Header}, {"headerf", MarkerKind::Header},
    {"footer", MarkerKind::Footer}, {"footerl", MarkerKind::Footer}, {"footerr", MarkerKind::Footer},
    {"footerf", MarkerKind::Footer}, {"annotation", MarkerKind::Comment}, {"atnid", MarkerKind::Comment},
    {"atnauthor", MarkerKind::Comment}, {"atntime", MarkerKind::Comment}, {"atnicn", MarkerKind::Comment},
    {"atndate", MarkerKind::Comment}, {"atnref", MarkerKind::Comment}, {"atnparent", MarkerKind::Comment},
    {"chatn", MarkerKind::Comment}, {"atrfstart", MarkerKind::Comment}, {"atrfend", MarkerKind::Comment},
    {"shp", MarkerKind::Shape}, {"shpgrp", MarkerKind::Shape}, {"do", MarkerKind::Shape},
    {"bkmkstart", MarkerKind::Bookmark}, {"bkmkend", MarkerKind::Bookmark}, {"field", MarkerKind::Field},
    {"chpgn", MarkerKind::Field}, {"chdate", MarkerKind::Field}, {"chtime", MarkerKind::Field},
    {"xe", MarkerKind::IndexEntry}, {"tc", MarkerKind::IndexEntry}, {"tcn", MarkerKind::IndexEntry},
    {"txe", MarkerKind::IndexEntry},
};

// The parts of a comment that lead up to its text, and may be followed by more of it; and its other parts.
constexpr const char *CommentLeads[] = {"atnid", "atnauthor", "atntime", "atnicn", "chatn", "atndate"};
// Comment leads get both CommentLead and CommentPart in the constructor; these three get
// CommentPart alone.
constexpr const char *CommentParts[] = {"annotation", "atnref", "atnparent"};

// Groups that open a group of their own besides the kept ones: met elsewhere, they would take the text after them
// into what they keep, or (a numbering definition) give what the rest of the group says to the paragraph around it.
constexpr const char *OwnGroupDestinations[] = {"stylesheet", "listtable", "listoverridetable", "field", "pn"};

// Destinations that hidden text keeps with it unread.
constexpr const char *ReadOnceDestinations[] = {"fonttbl", "colortbl", "pn", "field", "fldinst"};

// Words of a table's row and cell definitions; besides these, every word that begins with "brdr" or "trbrdr".
constexpr const char *TableWords[] = {
    "trowd", "cellx", "clvmgf", "clvmrg", "clmgf", "clmrg", "trgaph", "trleft", "trrh", "trhdr", "clvertalt",
    "clvertalc", "clvertalb", "clcbpat", "clcfpat", "clshdng", "clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr", "box",
    "trql", "trqc", "trqr", "clpadl", "clpadt", "clpadr", "clpadb", "clpadfl", "clpadft", "clpadfr", "clpadfb",
    "trpaddl", "trpaddt", "trpaddr", "trpaddb", "trpaddfl", "trpaddft", "trpaddfr", "trpaddfb",
};

// Words whose number names a font, and words whose number names a colour of the colour table.
constexpr const char *FontNumberWords[] = {"f", "af", "pnf"};
// Several of these also appear in HandledWords or TableWords; the constructor merges them into one
// record, so clcbpat carries Id::Clcbpat, TableWord and ColorNumber.
constexpr const char *ColorNumberWords[] = {
    "cf", "cb", "highlight", "chcbpat", "chcfpat", "cbpat", "cfpat", "clcbpat", "clcfpat", "clcbpatraw", "clcfpatraw",
    "brdrcf", "trcbpat", "trcfpat", "pncf", "ulc",
};

// Words of the document's page, and of its sections.
constexpr const char *DocumentPageWords[] = {
    "paperw", "paperh", "margl", "margr", "margt", "margb", "gutter", "landscape", "margmirror", "facingp", "gutterprl",
    "rtlgutter", "twoonone", "bookfold", "bookfoldrev", "bookfoldsheets", "pgnstart",
};
// sectd is not listed here; the constructor gives it SectionDefaults on its own.
constexpr const char *SectionPageWords[] = {
    "sbknone", "sbkcol", "sbkpage", "sbkeven", "sbkodd", "cols", "colsx", "colno", "colsr", "colw", "linebetcol",
    "pgwsxn", "pghsxn", "marglsxn", "margrsxn", "margtsxn", "margbsxn", "guttersxn", "lndscpsxn", "titlepg", "headery",
    "footery", "pgnstarts", "pgncont", "pgnrestart", "pgndec", "pgnucrm", "pgnlcrm", "pgnucltr", "pgnlcltr", "vertalt",
    "vertalb", "vertalc", "vertalj", "endnhere", "sectunlocked", "linemod", "linex", "linestarts", "linerestart",
    "lineppage", "linecont", "binfsxn", "binsxn", "rtlsect", "ltrsect", "sectdefaultcl", "sftnbj",
};
// clang-format on

// A word of a border that the table words take by its beginning: \trbrdr… of a row, \brdr… of a line.
Id borderClassOf(QLatin1String name)
{
    // The two beginnings do not overlap, since "trbrdrt" does not begin with "brdr"; anything
    // else, "box" included, is Unknown here.
    if (name.startsWith(QLatin1String("trbrdr")))
        return Id::RowBorder;
    if (name.startsWith(QLatin1String("brdr")))
        return Id::BorderKind;
    return Id::Unknown;
}

// The record of a border word that the table does not hold by name.
constexpr RtfWord borderWord(Id id)
{
    // constexpr, so find can hold its fallback records as static constexpr objects with no
    // run-time initialisation.
    RtfWord word;
    word.id = id;
    word.flags = RtfWord::TableWord;
    return word;
}

// Holds one RtfWord per name in m_words, plus an index of uint16 slots where 0 marks an empty slot
// and n refers to m_words[n - 1].
class WordTable final
{
public:
    // add returns the existing record for a name already seen, so flags from later lists
    // accumulate with |= while marker, page and the other single fields are assigned; "field" ends
    // with Id::Field, OpensOwnGroup, ReadOnce and MarkerKind::Field.
    WordTable()
    {
        m_words.reserve(512);
        for (const auto &[name, id] : HandledWords)
            add(name).id = id;
        for (const char *name : HeadDestinations)
            add(name).flags |= RtfWord::HeadDestination | RtfWord::OpensOwnGroup;
        for (const char *name : MarkerDestinations)
            add(name).flags |= RtfWord::MarkerDestination | RtfWord::OpensOwnGroup;
        // Marks such as chftn, chpgn and field get a marker kind here without MarkerDestination,
        // as they are not in MarkerDestinations.
        for (const auto &[name, kind] : MarkerKinds)
            add(name).marker = kind;
        for (const char *name : CommentLeads)
            add(name).flags |= RtfWord::CommentLead | RtfWord::CommentPart;
        for (const char *name : CommentParts)
            add(name).flags |= RtfWord::CommentPart;
        for (const char *name : OwnGroupDestinations)
            add(name).flags |= RtfWord::OpensOwnGroup;
        for (const char *name : ReadOnceDestinations)
            add(name).flags |= RtfWord::ReadOnce;
        for (const char *name : TableWords)
            add(name).flags |= RtfWord::TableWord;
        for (const char *name : FontNumberWords)
            add(name).flags |= RtfWord::FontNumber;
        for (const char *name : ColorNumberWords)
            add(name).flags |= RtfWord::ColorNumber;
        for (const char *name : DocumentPageWords)
            add(name).page = RtfPageWord::Document;
        for (const char *name : SectionPageWords)
            add(name).page = RtfPageWord::Section;
        add("sectd").page = RtfPageWord::SectionDefaults;
        for (const auto &[kind, name] : UnderlineWords)
            add(name).underline = kind;
        for (const auto &[alignment, name] : AlignmentWords)
            add(name).alignment = static_cast<std::int8_t>(alignment);
        for (const NumberingKind &kind : NumberingKinds) {
            if (kind.word)
                add(kind.word).numbering = static_cast<std::int8_t>(kind.numbering);
        }
        for (const RtfCharacterWord &word : RtfCharacterWords)
            add(word.word + 1).character = word.character; // named without its backslash
        // the border words the table knows by name are border words as their beginning makes them
        for (RtfWord &word : m_words) {
            // Runs after every list, so it sees names added by any of them: "brdrw" keeps
            // Id::Brdrw and gains TableWord, while a brdr name that only another list added takes
            // Id::BorderKind.
            if (const Id border = borderClassOf(word.name); border != Id::Unknown) {
                word.flags |= RtfWord::TableWord;
                if (word.id == Id::Unknown)
                    word.id = border;
            }
        }
    }

    const RtfWord &find(QLatin1String name) const
    {
        // A nonzero slot is a 1-based index into m_words; zero means the name is not held.
        if (const std::uint16_t index = m_slots[slotOf(name)])
            return m_words[index - 1];
        // Unknown "trbrdr…" words get the shared RowBorder record and unknown "brdr…" words the
        // BorderKind one, both marked TableWord; anything else gets the default record. All three
        // are function statics, so the references returned stay valid.
        static constexpr RtfWord Unknown {};
        static constexpr RtfWord Row = borderWord(Id::RowBorder);
        static constexpr RtfWord Line = borderWord(Id::BorderKind);
        switch (borderClassOf(name)) {
        case Id::RowBorder:
            return Row;
        case Id::BorderKind:
            return Line;
        default:
            return Unknown;
        }
    }

private:
    // Slots - 1 works as a mask only because Slots is a power of two: it keeps the low 11 bits of
    // the hash.
    static constexpr std::size_t Slots = 2048; // a power of two, several times the words the table holds

    static std::size_t hashOf(QLatin1String name)
    {
        // FNV-1a over the letters, which are at most 32
        std::uint32_t hash = 2166136261u;
        // Each byte is xored in, then the hash is multiplied by the FNV prime; unsigned overflow
        // wraps modulo 2^32 by the language's rules.
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return hash;
    }

    // The slot that holds the word, or the empty slot where it would go.
    std::size_t slotOf(QLatin1String name) const
    {
        std::size_t slot = hashOf(name) & (Slots - 1);
        // Linear probing: a slot holding a different name sends the walk to the next slot,
        // wrapping from 2047 to 0. The walk ends only at the name or an empty slot, so at least
        // one slot must stay empty.
        while (m_slots[slot] != 0 && m_words[m_slots[slot] - 1].name != name)
            slot = (slot + 1) & (Slots - 1);
        return slot;
    }

    RtfWord &add(const char *letters)
    {
        const QLatin1String name(letters);
        if (const std::uint16_t index = m_slots[slotOf(name)])
            return m_words[index - 1];
        RtfWord word;
        word.name = name;
        // push_back may move the records, so the reference returned is good only until the next
        // add; the constructor uses each one at once.
        m_words.push_back(word);
        // Probing again gives the same empty slot, since m_slots has not changed; the value stored
        // is the new size, which is the record's 1-based index.
        m_slots[slotOf(name)] = static_cast<std::uint16_t>(m_words.size());
        return m_words.back();
    }

    // Records in insertion order; the constructor's last pass walks them all.
    std::vector<RtfWord> m_words;
    // Value-initialised to zeros, so every slot starts empty.
    std::array<std::uint16_t, Slots> m_slots {};
};

} // namespace

const RtfWord &rtfWord(QLatin1String name)
{
    // Built on the first call only, under the language's thread-safe initialisation of function
    // statics; later calls only probe.
    static const WordTable table;
    // The reference points into the static table or to one of find's static fallbacks, so it lives
    // for the whole program.
    return table.find(name);
}

} // namespace qel
