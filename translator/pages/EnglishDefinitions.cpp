#include "translator/pages/EnglishDefinitions.h"

#include "controls/qelButton/qelButton.h"
#include "platform/core/AppPaths.h"
#include "platform/core/VbText.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextStream>

namespace translator {

namespace {

constexpr auto DefinitionFolder = "Diveviveve";

// An entry line whose headword begins with w: a capital first letter that is w's first letter, a
// part-of-speech note "(…)" with a full stop in it, and the line beginning with w.
bool isMatchingEntry(const QString &orig, const QString &low, const QString &w)
{
    if (orig.isEmpty() || orig.at(0) != w.at(0).toUpper())
        return false;
    const qsizetype open = orig.indexOf(u'(');
    const qsizetype close = orig.indexOf(u')');
    if (open < 0 || close < 0)
        return false;
    const qsizetype stop = orig.indexOf(u'.', open + 1);
    return stop >= 0 && stop < close && low.startsWith(w);
}

} // namespace

EnglishDefinitions::EnglishDefinitions(const EnglishDefinitionControls &controls, QObject *parent)
    : QObject(parent)
    , m_ui(controls)
{
    setObjectName(QStringLiteral("EnglishDefinitions"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    m_ui.Diveviveve->setFont(font);
    m_ui.Diveviveve->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_ui.Diveviveve->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ui.Diveviveve->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ui.Command9->SetCaption(QStringLiteral("-"));
    // its caption is a dash beside a magnifier: a screen reader says what it does
    m_ui.Command9->setAccessibleName(QStringLiteral("Search"));
    connect(m_ui.Command9, &qelButton::Click, this, &EnglishDefinitions::Command9_Click);
    connect(m_ui.text2, &QLineEdit::returnPressed, this, &EnglishDefinitions::Command9_Click);
}

QStringList EnglishDefinitions::Lookup(const QString &folder, const QString &word)
{
    const QString w = qel::Trim(word).toLower();
    if (w.isEmpty())
        return {};
    // one character cannot leave the folder
    QFile file(QDir(folder).filePath(QStringLiteral("%1/%2.txt").arg(QLatin1String(DefinitionFolder), w.left(1))));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);

    QStringList lines;
    while (!in.atEnd()) {
        const QString orig = qel::Trim(in.readLine());
        const QString low = orig.toLower();
        if (low.isEmpty())
            return {}; // a blank line ends the search; the file closes with it
        if (isMatchingEntry(orig, low, w)) {
            lines.append(orig);
            break;
        }
    }
    for (int i = 0; i < FollowingLines && !lines.isEmpty() && !in.atEnd(); ++i)
        lines.append(qel::Trim(in.readLine()));
    return lines;
}

QString EnglishDefinitions::resultText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\n\n");
    return text;
}

void EnglishDefinitions::Command9_Click()
{
    const QString word = m_ui.text2->text();
    if (qel::Trim(word).isEmpty())
        return;
    m_ui.Diveviveve->clear();
    m_ui.Diveviveve->setPlainText(resultText(Lookup(qel::AppPaths::programFolder(), word)));
}

} // namespace translator
