#include "platform/richtext/RtfListOutput.h"

#include <algorithm>

namespace qel {

namespace {

constexpr auto ListLineEnd = "\r\n";

// A level of the list table: the left-aligned label is followed by a tab, as the paragraphs' labels are.
QString listLevelText(const RtfListLevel &level, int start)
{
    QString text = QStringLiteral("{\\listlevel\\levelnfc%1\\leveljc0\\levelfollow0\\levelstartat%2{\\leveltext")
                           .arg(level.nfc)
                           .arg(start);
    text += level.text + QLatin1String("}{\\levelnumbers") + level.numbers + QLatin1Char('}');
    if (level.font >= 0)
        text += QStringLiteral("\\f%1").arg(level.font);
    text += QStringLiteral("\\fi%1\\li%2}").arg(level.fi).arg(level.li);
    return text;
}

} // namespace

bool RtfListOutput::fits(const List &list, const RtfListLevel &level, int depth, int number, bool mayTakeLevel)
{
    if (const auto &defined = list.levels[depth]) {
        const int counted = list.counts[depth] > 0 ? list.counts[depth] + 1 : list.starts[depth];
        if (!(*defined == level) || (number >= 0 && counted != number))
            return false;
    } else if (!mayTakeLevel) {
        return false;
    }
    // a level not counted yet below one that was: some readers count it as if an item had been there, from its
    // start, and number it one on
    return list.counts[depth] > 0
        || std::none_of(list.counts.begin() + depth + 1, list.counts.end(), [](int count) { return count > 0; });
}

QString RtfListOutput::place(const RtfListLevel &level, int depth, int number)
{
    // how many lists back a paragraph looks for one it goes on in, so that the writing stays linear
    constexpr qsizetype RecentLists = 32;
    depth = std::clamp(depth, 0, MaxListLevels - 1);
    qsizetype chosen = m_last >= 0 && fits(m_lists[m_last], level, depth, number, true) ? m_last : -1;
    for (qsizetype i = m_lists.size() - 1; chosen < 0 && i >= std::max<qsizetype>(m_lists.size() - RecentLists, 0);
         --i) {
        if (i != m_last && fits(m_lists[i], level, depth, number, false))
            chosen = i;
    }
    if (chosen < 0) {
        m_lists.append(List());
        chosen = m_lists.size() - 1;
    }
    m_last = chosen;
    List &list = m_lists[chosen];
    if (!list.levels[depth]) {
        list.levels[depth] = level;
        list.starts[depth] = number >= 0 ? number : 1;
    }
    list.counts[depth] = list.counts[depth] > 0 ? list.counts[depth] + 1 : list.starts[depth];
    std::fill(list.counts.begin() + depth + 1, list.counts.end(), 0);
    return QStringLiteral("\\ls%1\\ilvl%2").arg(chosen + 1).arg(depth);
}

QString RtfListOutput::tables() const
{
    QString lists = QStringLiteral("{\\*\\listtable");
    QString uses = QStringLiteral("{\\*\\listoverridetable");
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        const int id = static_cast<int>(i + 1);
        lists += QLatin1String(ListLineEnd);
        lists += QStringLiteral("{\\list\\listtemplateid%1").arg(id);
        const List &list = m_lists[i];
        for (int depth = 0; depth < MaxListLevels; ++depth) {
            if (const auto &level = list.levels[depth]) {
                lists += listLevelText(*level, list.starts[depth]);
                continue;
            }
            // a level no paragraph of the list stands at: numbers, each level further in
            RtfListLevel unused;
            unused.text = QStringLiteral("\\'02\\'0%1.;").arg(depth);
            unused.numbers = QStringLiteral("\\'01;");
            unused.li = 720 * (depth + 1);
            unused.fi = -360;
            lists += listLevelText(unused, 1);
        }
        lists += QStringLiteral("\\listid%1}").arg(id);
        uses += QStringLiteral("{\\listoverride\\listid%1\\listoverridecount0\\ls%1}").arg(id);
    }
    return lists + QLatin1Char('}') + QLatin1String(ListLineEnd) + uses + QLatin1Char('}') + QLatin1String(ListLineEnd);
}

} // namespace qel
