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
        // a run per paragraph cuts at every place it may; long runs copy the whole text at once, and the copy in runs
        // gives the HTML of that one run to the byte
        const QString htmlOfOneRun = copied(source, 1 << 20)->toHtml();
        for (const int runChars : {1, 1 << 20}) {
            SCOPED_TRACE(runChars);
            const auto copy = copied(source, runChars);
            EXPECT_EQ(copy->blockCount(), source.blockCount());
            EXPECT_EQ(copy->toRawText(), source.toRawText());
            EXPECT_EQ(RtfWriter::write(*copy).toStdString(), original.toStdString());
            EXPECT_EQ(copy->toHtml().toStdString(), htmlOfOneRun.toStdString());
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

// Tables that follow one another with a paragraph between them (nests of tables in a long report) are copied a table
// at a time, each run a step of its own, and the copy is the document: they were copied in one run, all of them.
TEST(DocumentCopy, TablesWithParagraphsBetweenAreCopiedOneAtATime)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\pard Above\\par\r\n";
    constexpr int Nests = 4;
    for (int i = 0; i < Nests; ++i) {
        rtf += "\\pard Nest " + QByteArray::number(i) + "\\par\r\n"
            + "\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\itap1 outer\\cell\r\n"
              "\\pard\\intbl\\itap2 inner a\\nestcell\\pard\\intbl\\itap2 inner b\\nestcell\r\n"
              "\\pard\\intbl\\itap2{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}\r\n"
              "\\pard\\intbl\\itap1 after\\cell\\trowd\\cellx3000\\cellx6000\\row\r\n";
    }
    rtf += "\\pard The end.\\par}";
    QTextDocument source;
    RtfReader::read(QString::fromLatin1(rtf), source);
    ASSERT_EQ(source.rootFrame()->childFrames().size(), Nests);
    const QString original = RtfWriter::write(source);
    const QString htmlOfOneRun = copied(source, 1 << 20)->toHtml();

    DocumentCopy copy(source);
    copy.setRunChars(1);
    int steps = 0;
    while (!copy.step(QDeadlineTimer(0))) {
        ++steps;
        EXPECT_LT(copy.share(), 1.0);
        EXPECT_LE(copy.copy().rootFrame()->childFrames().size(), steps);
    }
    EXPECT_GE(steps, Nests);
    const auto whole = copy.take();
    EXPECT_EQ(RtfWriter::write(*whole).toStdString(), original.toStdString());
    EXPECT_EQ(whole->toHtml().toStdString(), htmlOfOneRun.toStdString());
}
