/*
 * Reads the list table and the list override table of an RTF document, then sets each listed
 * paragraph's numbering from them. Lists are built word by word between beginList and endList, and
 * the finished list is stored under its \listid. Overrides are built between beginOverride and
 * endOverride and stored under their \ls number. Level text reaches the current list level, or the
 * current override level, through endLevelText. apply then resolves a paragraph's \ls and \ilvl
 * through an override to its list and counts items per \ls number across paragraphs.
 */
#include "platform/richtext/RtfListTable.h"

#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfFormatWords.h"

#include <algorithm>

namespace qel {

namespace {

constexpr int NoNumberNfc = 255; // the number format of a level that shows no number

// The wNumbering kind of a list level's number format.
int numberingOfNfc(int nfc)
{
    // A level that shows no number takes kind 1, the kind apply treats as text shown as it stands.
    return nfc == NoNumberNfc ? 1 : numberingOfLevelNfc(nfc);
}

} // namespace

bool isUsualBullet(const QString &text, const QString &font)
{
    // Both checks must pass: the font is empty or matches the usual bullet font ignoring case, and
    // the text is the bullet alone or that bullet moved into the U+F000 range. apply then leaves
    // the paragraph's bullet and bullet font empty.
    const bool symbol = font.isEmpty() || font.compare(QLatin1String(UsualBulletFont), Qt::CaseInsensitive) == 0;
    return symbol && (text == QString(QChar(UsualBullet)) || text == QString(QChar(0xF000 | UsualBullet)));
}

void RtfListTable::beginList()
{
    // Clearing m_inOverride sends the level texts that follow to this list's last level.
    m_inOverride = false;
    m_list = QList<Level>();
    m_listId = 0;
}

void RtfListTable::listWord(QLatin1String name, bool hasParam, int param)
{
    if (name == QLatin1String("listid")) {
        m_listId = param;
    } else if (name == QLatin1String("listlevel")) {
        // Levels past MaxListLevels are not added.
        if (m_list.size() < MaxListLevels)
            m_list.append(Level());
    } else if (!m_list.isEmpty()) {
        Level &level = m_list.last();
        if (name == QLatin1String("levelnfc") && hasParam)
            level.nfc = param;
        else if (name == QLatin1String("levelstartat") && hasParam)
            level.start = std::clamp(param, 0, 65535);
        else if (name == QLatin1String("f") && hasParam)
            level.font = param;
    }
}

void RtfListTable::endLevelText()
{
    if (!m_inOverride && !m_list.isEmpty())
        m_list.last().text = m_levelText;
    else if (m_inOverride && m_overrideFormat && m_override.levels.contains(m_overrideLevel))
        m_override.levels[m_overrideLevel].text = m_levelText;
}

void RtfListTable::endList()
{
    // Only the first list with a given id is kept; later lists with the same id are dropped.
    if (!m_lists.contains(m_listId))
        m_lists.insert(m_listId, m_list);
}

void RtfListTable::beginOverride()
{
    m_override = Override();
    m_overrideNumber = -1;
    m_overrideLevel = -1;
    m_overrideFormat = false;
    m_inOverride = true;
}

void RtfListTable::overrideWord(QLatin1String name, bool hasParam, int param)
{
    if (name == QLatin1String("listoverride")) {
        beginOverride();
    } else if (name == QLatin1String("listid")) {
        m_override.listId = param;
    } else if (name == QLatin1String("ls")) {
        m_overrideNumber = param;
    } else if (name == QLatin1String("lfolevel")) {
        // Each \lfolevel moves to the next level index, starting at 0, and its format stays off
        // until \listoverrideformat turns it on.
        ++m_overrideLevel;
        m_overrideFormat = false;
    } else if (m_overrideLevel < 0 || m_overrideLevel >= MaxListLevels) {
        return;
    } else if (name == QLatin1String("listoverrideformat")) {
        // A bare \listoverrideformat or a nonzero one turns the format on; \listoverrideformat0
        // turns it off.
        m_overrideFormat = !hasParam || param != 0;
    } else if (name == QLatin1String("listlevel")) {
        if (m_overrideFormat)
            m_override.levels.insert(m_overrideLevel, Level());
    } else if (name == QLatin1String("levelstartat") && hasParam) {
        // The start is recorded even without a format. When the format level exists, the code
        // below also sets that level's own start.
        m_override.startAt.insert(m_overrideLevel, std::clamp(param, 0, 65535));
    }
    // the words of a level that stands for the list's
    const auto level = m_override.levels.find(m_overrideLevel);
    if (!m_overrideFormat || level == m_override.levels.end())
        return;
    if (name == QLatin1String("levelnfc") && hasParam)
        level->nfc = param;
    else if (name == QLatin1String("levelstartat") && hasParam)
        level->start = std::clamp(param, 0, 65535);
    else if (name == QLatin1String("f") && hasParam)
        level->font = param;
}

void RtfListTable::endOverride()
{
    // an override without its number defines none
    if (m_overrideNumber >= 0 && !m_overrides.contains(m_overrideNumber))
        m_overrides.insert(m_overrideNumber, m_override);
    m_inOverride = false;
}

const RtfListTable::Level &RtfListTable::levelOf(const Override &override, const QList<Level> &list, int at)
{
    // Callers pass an index below the list's size whenever the override has no level there.
    const auto replaced = override.levels.constFind(at);
    return replaced != override.levels.cend() ? *replaced : list[at];
}

bool RtfListTable::apply(RtfParaState &para, int ls, int ilvl, const RtfFontTable &fonts, ListNumbering &numbering)
{
    const auto override = m_overrides.constFind(ls);
    // The paragraph is left untouched when its \ls or that override's list is unknown, or when the
    // list is empty.
    if (override == m_overrides.cend())
        return false;
    const auto list = m_lists.constFind(override->listId);
    if (list == m_lists.cend() || list->isEmpty())
        return false;
    // Clamped to the list's levels, so \ilvl5 on a list of three levels gives level 2.
    const int level = std::clamp(ilvl, 0, static_cast<int>(list->size()) - 1);
    const Level &def = levelOf(*override, *list, level);
    // The first character of \leveltext is the length of the text that follows; characters below
    // MaxListLevels stand for the numbers of those levels.
    const QString text = def.text.isEmpty() ? QString() : def.text.mid(1, def.text[0].unicode());
    if (def.nfc == NoNumberNfc
        && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= MaxListLevels; })) {
        // a level that shows neither a number nor text (an outline list's headings without numbers) makes no item
        numbering.next(para);
        return true;
    }
    std::array<int, MaxListLevels> &counts = m_counts[ls];
    const auto startOf = [&](int at) {
        return override->startAt.value(at, at < list->size() ? levelOf(*override, *list, at).start : 1);
    };
    // A level counts on from its last number, or starts at its start value. Deeper levels are
    // reset, so a later deeper item starts again.
    const int number = counts[level] > 0 ? counts[level] + 1 : startOf(level);
    counts[level] = number;
    for (int deeper = level + 1; deeper < MaxListLevels; ++deeper)
        counts[deeper] = 0;

    // the level's text, with the numbers of the levels above as they stand now
    QString before;
    QString after;
    bool own = false;
    for (const QChar c : text) {
        const int code = c.unicode();
        // Taking level 1 text {0, '.', 1, '.'}, level 0 at 2 gives before as 2 in level 0's format
        // and '.', and after as '.'.
        if (code >= MaxListLevels) {
            (own ? after : before) += c;
        } else if (code == level && !own) {
            own = true;
        } else if (code < list->size()) {
            const int count = counts[code] > 0 ? counts[code] : startOf(code);
            (own ? after : before) += numberText(numberingOfNfc(levelOf(*override, *list, code).nfc), count);
        }
    }
    // the paragraph's own numbering style stands where its texts are the level's (a style may name none)
    const int ownStyle = para.numbering >= 2 && numberingAffixes(para.numberingStyle) == std::pair(before, after)
        ? para.numberingStyle
        : -1;
    // a level whose text has no place for its own number shows the text as it stands, as a bullet's
    para.numbering = own || text.isEmpty() ? numberingOfNfc(def.nfc) : 1;
    para.listLevel = level;
    // A negative first-line indent sets the tab, so fi -360 gives 360; otherwise the tab is 360.
    para.numberingTab = para.fi < 0 ? -para.fi : 360;
    para.numberingStyle = 0;
    para.ownAffixes = false;
    para.numberBefore.clear();
    para.numberAfter.clear();
    para.bullet.clear();
    para.bulletFont.clear();
    if (para.numbering == 1) {
        // a text shown as it stands is in the document's font where the level names none, not in a bullet's
        const int fontNumber = def.font >= 0 || own || text.isEmpty() ? def.font : fonts.defaultFont();
        const QString font = fontNumber >= 0 ? fonts.name(fontNumber) : QString();
        if (!isUsualBullet(before, font)) {
            para.bullet = before;
            para.bulletFont = font;
        }
        numbering.next(para);
        return true;
    }
    // The paragraph's own style comes first, then a style whose affixes match. Otherwise the
    // paragraph keeps its own texts around the number.
    const int style = ownStyle >= 0 ? ownStyle : numberingStyleOf(before, after);
    if (style >= 0) {
        para.numberingStyle = style;
    } else {
        para.ownAffixes = true;
        para.numberBefore = before;
        para.numberAfter = after;
    }
    numbering.fit(para, number);
    return true;
}

} // namespace qel
