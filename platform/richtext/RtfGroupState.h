#pragma once

#include "platform/richtext/RtfFormatMap.h"

#include <QList>
#include <QString>

namespace qel {

struct RtfWord;

constexpr int MaxTableDepth = 16; // deeper nesting is read as the deepest table

// Where the text of an RTF group goes: the document's text, one of the document's tables, a picture, a numbering
// definition, a group kept as it came, or nowhere.
enum class RtfDest {
    Text,
    FontTable,
    FontAlternative, // a font's other name (\falt), which the layout falls back to
    ColorTable,
    Skip,
    Pict,
    PictGroup, // a destination inside a picture ({\*\picprop}, {\*\blipuid}), kept with it
    Verbatim, // {\object…} kept as written
    PnDef,
    PnAffix, // the text before or after a number (\pntxtb, \pntxta)
    Keep, // a group kept as it came: a marker, a document-wide group or a field's instruction
    Stylesheet, // read for its styles, and kept
    ListTable, // read for its lists, and kept
    ListOverrides, // read for the lists' uses, and kept
};

// What a kept group becomes.
enum class RtfKeepTarget { Marker, Head, FieldInstruction };

// What an RTF group sets for the groups and text inside it, as the parser reads it.
struct RtfGroupState
{
    RtfCharState chr;
    RtfParaState para;
    bool intbl = false;
    int itap = 0;
    int ls = -1; // the list a paragraph belongs to (\ls), -1 for none
    int ilvl = 0;
    int uc = 1;
    int fontNumber = -1; // -1: none named yet, the document's default
    RtfDest dest = RtfDest::Text;
    bool starred = false; // "{\*" began the group and its word has not come yet
    bool hidden = false;
    bool deleted = false;
    bool label = false; // \listtext or \pntext
    int keptStart = -1; // where a kept or verbatim group began in the input
    bool keptOpened = true; // whether it began with its own brace (else its word came after other content)
    RtfKeepTarget keptTarget = RtfKeepTarget::Marker;
    const RtfWord *keptWord = nullptr; // the destination's word
    int keptFont = -1;
    int keptUc = 1;
    int pendingTabKind = 0;
    int field = -1; // the field whose group this is
    QList<int> results; // the fields whose result this text is, outermost first
    int pnFont = -1; // \pnf of a numbering definition
    bool pnIndent = false; // the paragraph's numbering words gave its numbering tab (\pnindent)
    bool pnContinues = false; // \pnlvlcont: the paragraph goes on in a list without a number
    bool affixAfter = false; // \pntxta rather than \pntxtb
    QString affix;
    int borderSide = -1; // the cell side that border words describe, or -1
    bool listGroup = false; // a \list or \listoverride group of the list tables
    bool levelText = false; // a \leveltext group
};

} // namespace qel
