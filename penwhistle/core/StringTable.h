#pragma once

#include <QString>
#include <map>
#include <optional>

class QByteArray;

namespace penwhistle {

// The program's string table: texts under the numbers 1000 to 1412.
class StringTable
{
public:
    StringTable() = default;
    explicit StringTable(std::map<int, QString> texts);

    // The table the program ships with (the resource ":/strings/strings.tsv").
    static const StringTable &builtIn();
    // Lines "id<TAB>text"; lines that are not of that form are skipped.
    static StringTable fromTsv(const QByteArray &data);

    std::optional<QString> text(int id) const;
    bool contains(int id) const { return m_texts.count(id) > 0; }
    const std::map<int, QString> &texts() const { return m_texts; }

    // The id a text stands for: only a text that is, once trimmed, a whole number the table holds, so a message
    // that merely begins with digits ("2024 report.rtf") is never taken for an id.
    std::optional<int> idOf(const QString &text) const;
    // The text with the string-id rule applied.
    QString resolve(const QString &text) const;

private:
    std::map<int, QString> m_texts;
};

} // namespace penwhistle
