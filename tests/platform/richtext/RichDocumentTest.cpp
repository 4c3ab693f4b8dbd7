#include "platform/richtext/RichDocument.h"

#include "platform/richtext/ParagraphPieces.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QTextDocument>
#include <utility>
#include <vector>

using namespace qel;

// A part of the user's text is read from its paragraphs alone; it is the part of the whole text, with paragraph
// ends, cell separators and line breaks where the whole has them and nothing where two pieces meet.
TEST(RichDocument, APartOfTheTextIsThatPartOfTheWholeText)
{
    QString longParagraph;
    for (int i = 0; i < 3 * PieceChars; ++i)
        longParagraph += i % 9 == 8 ? QChar(u' ') : QChar(u'a' + i % 26);
    std::vector<std::pair<QString, QString>> documents;
    QDirIterator it(QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures"), {QStringLiteral("*.rtf")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            documents.emplace_back(file.fileName(), QString::fromLatin1(file.readAll()));
    }
    documents.emplace_back(QStringLiteral("a paragraph in pieces"),
        QStringLiteral("{\\rtf1\\ansi before\\par ") + longParagraph + QStringLiteral("\\par after\\par}"));
    for (const auto &[name, rtf] : documents) {
        SCOPED_TRACE(name.toStdString());
        RichDocument document;
        document.setRtf(rtf);
        const int length = document.length();
        std::vector<std::pair<std::pair<int, int>, QString>> parts;
        const int step = std::max(length / 13, 1);
        for (int from = 0; from <= length; from += step) {
            for (int size : {0, 1, step / 2 + 1, length})
                parts.push_back({{from, size}, document.text(from, size)});
        }
        const QString whole = document.text();
        ASSERT_EQ(whole.size(), length);
        for (const auto &[range, part] : parts)
            EXPECT_EQ(part, whole.mid(range.first, range.second)) << range.first << "+" << range.second;
    }
}
