#pragma once

#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfKept.h"

#include <QLatin1String>
#include <cstdint>
#include <optional>

namespace qel {

// The control words that the reader's handlers tell apart, each by its own number: the words the reader knows only
// by a property (a destination kept as it came, a page word, an underline kind, a character) need none.
enum class RtfWordId : std::uint16_t {
    Unknown,
    // the lexer's own
    Bin,
    // destinations
    Fonttbl,
    Colortbl,
    Pict,
    Object,
    Pn,
    Pntext,
    Listtext,
    Stylesheet,
    Listtable,
    Listoverridetable,
    Field,
    Fldinst,
    Fldrslt,
    Shppict,
    Nesttableprops,
    Nonshppict,
    Nonesttables,
    Generator,
    Footnote,
    // hidden text and tracked deletions
    V,
    Deleted,
    // character formats
    Plain,
    F,
    Fs,
    B,
    I,
    Strike,
    Striked,
    Cf,
    Highlight,
    Cb,
    Chcbpat,
    Super,
    Sub,
    Nosupersub,
    Up,
    Dn,
    Caps,
    Protect,
    Cs,
    // paragraph formats
    Pard,
    S,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Sl,
    Slmult,
    Tx,
    Tb,
    Tqr,
    Tqc,
    Tqdec,
    Tldot,
    Tlhyph,
    Tlul,
    Tlth,
    Tleq,
    Intbl,
    Itap,
    Ls,
    Ilvl,
    Pagebb,
    Contextualspace,
    Brdrb, // a paragraph's bottom border: a rule below it
    Cbpat, // a paragraph's background
    Rtlpar, // a paragraph's direction: right to left, left to right
    Ltrpar,
    Pnlvlblt,
    Pnlvlbody,
    // numbering definitions
    Pnlvlcont,
    Pnlvl,
    Pnstart,
    Pnindent,
    Pnstyle,
    Pnf,
    Pntxta,
    Pntxtb,
    // table definitions
    Trowd,
    Cellx,
    Clvmgf,
    Clvmrg,
    Clmgf,
    Clmrg,
    Trgaph,
    Trleft,
    Trrh,
    Trhdr,
    Trql,
    Trqc,
    Trqr,
    Trpaddl, // the row's cell padding on each side, and its unit
    Trpaddt,
    Trpaddr,
    Trpaddb,
    Trpaddfl,
    Trpaddft,
    Trpaddfr,
    Trpaddfb,
    Clpadl, // cell padding on each side, and its unit
    Clpadt,
    Clpadr,
    Clpadb,
    Clpadfl,
    Clpadft,
    Clpadfr,
    Clpadfb,
    Clvertalt,
    Clvertalc,
    Clvertalb,
    Clcbpat,
    Clcfpat,
    Clshdng,
    Clbrdrt,
    Clbrdrl,
    Clbrdrb,
    Clbrdrr,
    Brdrw,
    Brdrcf,
    OtherBorder, // a border of a row or paragraph side, or \box: not kept
    RowBorder, // any \trbrdr… word: not kept
    BorderKind, // any other \brdr… word: the line's kind
    // text and the document's structure
    U,
    Uc,
    Par,
    Page,
    Column,
    Sect,
    Fldlock,
    Fldedit,
    Flddirty,
    Fldpriv,
    Cell,
    Nestcell,
    Row,
    Nestrow,
    Deff,
    Ansi,
    Mac,
    Pc,
    Pca,
    Ansicpg,
    Chftn,
    Chatn,
    Chpgn,
    Chdate,
    Chtime,
    // pictures
    Pngblip,
    Jpegblip,
    Picw,
    Pich,
    Picwgoal,
    Pichgoal,
    Picscalex,
    Picscaley,
    OtherPicture, // a picture of a format that is not shown
    // list tables
    List,
    Leveltext,
    Levelnumbers,
    Listname,
    Listoverride,
};

// Where a page word goes: the document's words, the words of the section being read, or the section's defaults
// that start its words again.
enum class RtfPageWord : std::uint8_t { None, Document, Section, SectionDefaults };

// What the reader knows of a control word: everything its handlers ask of it, found with one look-up of its letters.
struct RtfWord
{
    enum Flag : std::uint16_t {
        HeadDestination = 1 << 0, // a document-wide group kept as it came and written back after the colour table
        MarkerDestination = 1 << 1, // a group shown as a marker where it stands
        OpensOwnGroup = 1 << 2, // met after other content of a group, it would take the text after it
        ReadOnce = 1 << 3, // a destination that hidden text keeps unread, read again from it it would count twice
        TableWord = 1 << 4, // a word of a table's row and cell definitions
        FontNumber = 1 << 5, // its number names a font
        ColorNumber = 1 << 6, // its number names a colour of the colour table
        CommentLead = 1 << 7, // a part of a comment that leads up to its text
        CommentPart = 1 << 8, // any part of a comment
    };

    QLatin1String name; // empty for a word the reader does not know
    RtfWordId id = RtfWordId::Unknown;
    std::uint16_t flags = 0;
    RtfPageWord page = RtfPageWord::None;
    MarkerKind marker = MarkerKind::Other; // the marker a kept destination or mark shows
    std::optional<UnderlineKind> underline;
    std::int8_t alignment = -1; // a paragraph alignment's word: 0 left, 1 right, 2 centred, 3 justified
    std::int8_t numbering = 0; // a numbering kind's word in a numbering definition (wNumbering 2 to 6)
    char16_t character = 0; // the character a word or control symbol stands for

    bool is(Flag flag) const { return (flags & flag) != 0; }
};

// What the reader knows of the word or control symbol of these letters ("b", "brdrs", "~"): a record of no id and no
// properties for a word it does not know. The table is made once from the reader's and writer's word tables.
const RtfWord &rtfWord(QLatin1String name);

} // namespace qel
