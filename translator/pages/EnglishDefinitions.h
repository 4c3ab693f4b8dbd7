#pragma once

#include <QObject>
#include <QStringList>

namespace translator {

class frmQuorvendal;

// The "English" definitions page: the entry line of the first headword that begins with the word, and the
// lines after it, read from the letter files under the program folder's "Diveviveve" folder.
class EnglishDefinitions final : public QObject
{
    Q_OBJECT

public:
    // Lines after the entry line that are shown with it.
    static constexpr int FollowingLines = 26;

    explicit EnglishDefinitions(frmQuorvendal &window);

    // The result lines for a word, trimmed and lower-cased by the caller or not; empty when nothing is found.
    // folder is the program folder.
    static QStringList Lookup(const QString &folder, const QString &word);
    // The text the result box shows: each line followed by an empty line.
    static QString resultText(const QStringList &lines);

    void Command9_Click();

private:
    frmQuorvendal &m_window;
};

} // namespace translator
