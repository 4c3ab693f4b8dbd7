#pragma once

#include <QHash>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <array>

namespace qel {

class ListNumbering;
class RtfFontTable;
struct RtfParaState;

constexpr int MaxListLevels = 9;

// Whether a bullet's text in its font is the layer's usual bullet, which paragraphs do not keep as their own.
bool isUsualBullet(const QString &text, const QString &font);

// The lists of an RTF document (\listtable) and their uses (\listoverridetable) as the parser reads them, and the
// numbers and texts they give the paragraphs that name them (\ls, \ilvl), counted as the paragraphs come.
class RtfListTable final
{
public:
    // Reading the list table: a list begins (\list), its words come (\listid, \listlevel and the words of the
    // level last begun), the text of a level (\leveltext), and the list's group ends. The first list of an id holds.
    void beginList();
    void listWord(QLatin1String name, bool hasParam, int param);
    void beginLevelText() { m_levelText.clear(); }
    void addLevelText(QChar c) { m_levelText += c; }
    void endLevelText();
    void endList();

    // Reading the overrides: one begins (\listoverride), its words come (\listid, \ls, \lfolevel and a level's
    // \levelstartat; after \listoverrideformat, a \listlevel with its words and text that stands for the list's
    // level), and its group ends. The first override of a number holds.
    void beginOverride();
    void overrideWord(QLatin1String name, bool hasParam, int param);
    void endOverride();

    // Gives a paragraph of the override's list at the level its number and texts, and counts it. A number that
    // names no list leaves the paragraph as it is; whether it names one is returned.
    bool apply(RtfParaState &para, int ls, int ilvl, const RtfFontTable &fonts, ListNumbering &numbering);

private:
    struct Level
    {
        int nfc = 0;
        int start = 1;
        QString text; // \leveltext: a length, then characters and level numbers as characters below 9
        int font = -1;
    };

    struct Override
    {
        int listId = 0;
        QHash<int, int> startAt; // per level
        QHash<int, Level> levels; // per level, those that stand for the list's own (\listoverrideformat)
    };

    // A level of the list as the override gives it.
    static const Level &levelOf(const Override &override, const QList<Level> &list, int at);

    QHash<int, QList<Level>> m_lists;
    QList<Level> m_list;
    int m_listId = 0;
    QString m_levelText;
    QHash<int, Override> m_overrides;
    Override m_override;
    int m_overrideNumber = 0;
    int m_overrideLevel = -1;
    bool m_overrideFormat = false; // the override's current level replaces the list's
    bool m_inOverride = false; // the words and text read are an override's, not a list's
    QHash<int, std::array<int, MaxListLevels>> m_counts; // per override, the count at each level
};

} // namespace qel
