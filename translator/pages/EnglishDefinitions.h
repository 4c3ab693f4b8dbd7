#pragma once

#include <QObject>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class qelButton;

namespace translator {

// The controls of the "English" definitions page.
struct EnglishDefinitionControls
{
    QLineEdit *text2 = nullptr;
    qelButton *Command9 = nullptr;
    QPlainTextEdit *Diveviveve = nullptr;
};

// The "English" definitions page: the entry line of the first headword that begins with the word, and the
// lines after it, read from the letter files under the program folder's "Diveviveve" folder.
class EnglishDefinitions final : public QObject
{
    Q_OBJECT

public:
    // Lines after the entry line that are shown with it.
    static constexpr int FollowingLines = 26;

    EnglishDefinitions(const EnglishDefinitionControls &controls, QObject *parent);

    // The result lines for a word, trimmed and lower-cased by the caller or not; empty when nothing is found.
    // folder is the program folder.
    static QStringList Lookup(const QString &folder, const QString &word);
    // The text the result box shows: each line followed by an empty line.
    static QString resultText(const QStringList &lines);

    void Command9_Click();

private:
    const EnglishDefinitionControls m_ui;
};

} // namespace translator
