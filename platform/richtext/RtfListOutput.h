#pragma once

#include "platform/richtext/RtfListTable.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace qel {

// One level of a written list as readers of list tables take it.
struct RtfListLevel
{
    int nfc = 0; // \levelnfc: 23 bullets, 0 arabic numbers, 1 and 2 roman, 3 and 4 letters
    QString text; // the content of \leveltext as written: its length, the characters and the level's number
    QString numbers; // the content of \levelnumbers as written: where the number stands in the text
    int font = -1; // the font of a bullet, or -1
    int li = 0;
    int fi = 0;

    bool operator==(const RtfListLevel &) const = default;
};

// The list table of written numbered and bulleted paragraphs (\listtable, \listoverridetable and each
// paragraph's \lsN\ilvlN), for readers that take lists from it rather than from the paragraphs' own numbering
// words. A list table numbers the paragraphs of one list on, level by level, whatever comes between them, where the
// paragraphs' own numbering starts again when text without numbering or a paragraph numbered otherwise comes
// between: a paragraph goes on in the list last placed in, or else in a recent one of its kind whose count gives
// its number (lists taking turns are each written once), and one whose kind or number no such list gives begins a
// list of its own.
class RtfListOutput final
{
public:
    // The words that put a paragraph at the level of a list; the number is the paragraph's own (-1 for a bullet,
    // which any count suits).
    QString place(const RtfListLevel &level, int depth, int number);
    bool isEmpty() const { return m_lists.isEmpty(); }
    // The list table and the table of its uses, one use per list.
    QString tables() const;

private:
    struct List
    {
        std::array<std::optional<RtfListLevel>, MaxListLevels> levels;
        std::array<int, MaxListLevels> starts {};
        std::array<int, MaxListLevels> counts {}; // the count at each level, as its readers count
    };
    // Whether the list numbers a paragraph at the level as given; a list may take a level it has none at yet.
    static bool fits(const List &list, const RtfListLevel &level, int depth, int number, bool mayTakeLevel);
    QList<List> m_lists;
    qsizetype m_last = -1; // the list last placed in
};

} // namespace qel
