#pragma once

#include <QHash>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringView>

namespace qel {

struct RtfWord;

// The style sheet of an RTF document (\stylesheet) as the parser reads it: the words of each paragraph style (\s)
// and character style (\cs), to be applied where a paragraph or run names the style. Section and table styles are
// read but not kept.
class RtfStyleSheet final
{
public:
    struct Word
    {
        const RtfWord *word = nullptr; // a word the reader knows
        bool hasParam = false;
        int param = 0;
    };

    // Reading the sheet: a style's group begins, the words of the style itself come, and the group ends. The first
    // style of a number holds.
    void beginStyle();
    void word(QLatin1String name, const RtfWord &word, bool hasParam, int param);
    void endStyle();

    // The words a style applies, in order: those of the styles it is based on come first.
    QList<Word> wordsOf(int number, bool character) const;

    // Reads a style sheet group ({\stylesheet…}) as it was kept, the words of each style's own group only.
    void read(QStringView sheet);
    bool defines(int number, bool character) const
    {
        return (character ? m_charStyles : m_paraStyles).contains(number);
    }
    // Whether a paragraph style puts its paragraphs in a list (\ls), itself or through the styles it is based on.
    bool namesList(int number) const;
    // The places of the tab stops a paragraph style gives its paragraphs (\tx, \tb), in the order they come.
    QList<int> tabsOf(int number) const;

private:
    struct Style
    {
        QList<Word> words;
        int basedOn = -1;
    };

    void collect(int number, bool character, int depth, QList<Word> &words) const;

    QHash<int, Style> m_paraStyles;
    QHash<int, Style> m_charStyles;
    Style m_style;
    int m_number = -1; // -2: a style that is not kept
    bool m_isCharacter = false;
};

} // namespace qel
