// The round-trip tool as a developer runs it: on a file, reporting what it read.
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RtfRoundtrip, ReportsTheUsersParagraphsAndAnIdenticalRoundTrip)
{
    // one paragraph short, or long enough to be held in pieces; and three paragraphs
    const struct
    {
        QString body;
        int paragraphs;
    } cases[] = {
        {qel::test::longText(10, true), 1},
        {qel::test::longText(199'999, true), 1},
        {QStringLiteral("one\\par two\\par ") + qel::test::longText(199'999, true), 3},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.size());
        const QString in = dir.filePath(QStringLiteral("in.rtf"));
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi ");
        file.write(c.body.toLatin1());
        file.write("}");
        file.close();
        QProcess tool;
        tool.start(QStringLiteral(QEL_RTF_ROUNDTRIP), {in, dir.filePath(QStringLiteral("out.rtf"))});
        ASSERT_TRUE(tool.waitForFinished(60'000));
        const QString report = QString::fromLatin1(tool.readAllStandardOutput());
        EXPECT_EQ(tool.exitCode(), 0) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("paragraphs: %1\n").arg(c.paragraphs))) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("write/read/write: identical"))) << report.toStdString();
    }
}
