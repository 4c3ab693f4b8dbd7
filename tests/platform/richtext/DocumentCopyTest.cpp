// A copy made in steps (for printing) is the document: every fixture, cut at every place a run may end, writes back
// the same RTF as the document it was copied from.
#include "platform/richtext/DocumentCopy.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QDir>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace qel;

namespace {

std::unique_ptr<QTextDocument> copied(const QTextDocument &source, int runChars)
{
    DocumentCopy copy(source);
    copy.setRunChars(runChars);
    EXPECT_TRUE(copy.step(QDeadlineTimer(QDeadlineTimer::Forever)));
    EXPECT_TRUE(copy.isWhole());
    EXPECT_EQ(copy.share(), 1.0);
    return copy.take();
}

} // namespace

TEST(DocumentCopy, EveryFixtureCopiedInRunsWritesBackAsTheDocument)
{
    const QStringList names = QDir(test::fixturePath(QString())).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QTextDocument source;
        RtfReader::read(test::fixture(name), source);
        const QString original = RtfWriter::write(source);
        // a run per paragraph cuts at every place it may; long runs copy the whole text at once
        for (const int runChars : {1, 1 << 20}) {
            SCOPED_TRACE(runChars);
            const auto copy = copied(source, runChars);
            EXPECT_EQ(copy->blockCount(), source.blockCount());
            EXPECT_EQ(copy->toRawText(), source.toRawText());
            EXPECT_EQ(RtfWriter::write(*copy).toStdString(), original.toStdString());
            // pictures are drawn from the document's resources
            for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    if (!it.fragment().charFormat().isImageFormat())
                        continue;
                    const QUrl picture(it.fragment().charFormat().toImageFormat().name());
                    EXPECT_EQ(copy->resource(QTextDocument::ImageResource, picture).value<QImage>(),
                        source.resource(QTextDocument::ImageResource, picture).value<QImage>());
                }
            }
        }
    }
}

TEST(DocumentCopy, AnEmptyDocumentKeepsItsParagraphsFormat)
{
    QTextDocument source;
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCursor(&source).setBlockFormat(centred);
    const auto copy = copied(source, 1);
    EXPECT_EQ(copy->characterCount(), 1);
    EXPECT_EQ(copy->begin().blockFormat().alignment(), Qt::AlignHCenter);
}
