// A document saved in steps gets the file a save made at once writes; the window answers meanwhile, keys typed
// meanwhile wait for the document to be read and are not lost, a change before it is read whole is saved with it, and a
// save ended early or refused leaves the file as it was.
#include "platform/richtext/DocumentSave.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfDocumentWriter.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace qel;
using namespace qel::test;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Saves the document in steps that end at the deadline, stepping it by hand, and waits for the worker; how it ended.
SaveOutcome savedInSteps(RichDocument &document, const QString &path, RichFileType type, qint64 stepMs)
{
    DocumentSave save(document, path, type);
    QSignalSpy read(&save, &DocumentSave::read);
    while (!save.step(QDeadlineTimer(stepMs))) { }
    EXPECT_EQ(read.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&save] { return save.isEnded(); }, 60'000));
    return save.outcome();
}

// A box whose text is long enough to be saved in steps, with a file name of its own, and the file as it was.
struct LongBox : Box
{
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("long.rtf"));
    QByteArray before = "{\\rtf1 before\\par}";

    LongBox()
    {
        box.SetText(test::sentences(3000));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    }
};

} // namespace

// Every fixture and a document whose long paragraphs are held in pieces, as RTF and as text, a paragraph or a table a
// step or all in one: the file holds the bytes a save made at once writes, and the document has the file's name.
TEST(DocumentSave, ASaveInStepsWritesTheFileASaveAtOnceWrites)
{
    QStringList names = QDir(fixturePath(QString())).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    names.append(QString()); // the pieces
    QTemporaryDir folder;
    const QString atOnce = folder.filePath(QStringLiteral("at-once"));
    const QString inSteps = folder.filePath(QStringLiteral("in-steps"));
    for (const QString &name : names) {
        SCOPED_TRACE(name.isEmpty() ? std::string("pieces") : name.toStdString());
        Box b;
        if (name.isEmpty()) {
            b.box.SetText(longText(20'000, true) + QStringLiteral("\nbetween\n") + longText(30'000, false));
            ASSERT_GT(b.box.document()->blockCount(), 3);
        } else {
            b.box.SetTextRTF(fixture(name));
        }
        for (const RichFileType type : {RichFileType::Rtf, RichFileType::Text}) {
            SCOPED_TRACE(static_cast<int>(type));
            ASSERT_FALSE(b.box.SaveFile(atOnce, type).has_value());
            const QByteArray expected = contentOf(atOnce);
            for (const qint64 stepMs : {qint64(0), qint64(60'000)}) {
                SCOPED_TRACE(stepMs);
                QFile::remove(inSteps);
                const SaveOutcome outcome = savedInSteps(b.box.richDocument(), inSteps, type, stepMs);
                EXPECT_FALSE(outcome.stopped);
                EXPECT_FALSE(outcome.failure.has_value());
                EXPECT_FALSE(outcome.changedSince);
                EXPECT_EQ(contentOf(inSteps).toStdString(), expected.toStdString());
                EXPECT_EQ(b.box.FileName(), inSteps);
            }
        }
    }
}

// The window answers while a long save goes on: a timer fires between its steps, the box takes no edit until the
// text is read, a letter typed meanwhile waits and then goes in, and the file holds the text as it was when the save
// began, the letter told as a change made since.
TEST(DocumentSave, TheEventLoopRunsAndKeysWaitDuringALongSave)
{
    LongBox b;
    const QString text = b.box.Text();
    Box expected;
    expected.box.SetText(text);
    const QString atOnce = b.folder.filePath(QStringLiteral("at-once.rtf"));
    ASSERT_FALSE(expected.box.SaveFile(atOnce).has_value());
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(0);
    QSignalSpy ended(&b.box, &RichTextBox::saveEnded);
    QSignalSpy progress(&b.box, &RichTextBox::saveProgress);

    b.box.startSaveFile(b.path);
    EXPECT_TRUE(b.box.isSaving());
    EXPECT_TRUE(b.box.isReadOnly());
    EXPECT_FALSE(b.box.isSettled());
    QTest::keyClick(&b.box, Qt::Key_X);
    EXPECT_EQ(b.box.Text(), text);
    EXPECT_EQ(contentOf(b.path), b.before);
    ASSERT_TRUE(ended.wait(60'000));

    const auto outcome = ended.at(0).at(0).value<SaveOutcome>();
    EXPECT_FALSE(outcome.stopped);
    EXPECT_FALSE(outcome.failure.has_value());
    EXPECT_TRUE(outcome.changedSince);
    EXPECT_GT(ticks, 0);
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_FALSE(b.box.isSaving());
    EXPECT_FALSE(b.box.isReadOnly());
    EXPECT_TRUE(contentOf(b.path) == contentOf(atOnce));
    EXPECT_EQ(b.box.FileName(), b.path);
    // the letter went in once the text was read
    EXPECT_TRUE(b.box.Text() == u'x' + text);
}

// A change the program makes before the text is read whole (a command, not a key) starts the reading over: the file
// holds the document with it.
TEST(DocumentSave, AChangeBeforeTheDocumentIsReadIsSaved)
{
    LongBox b;
    DocumentSave save(b.box.richDocument(), b.path, RichFileType::Rtf);
    save.step(QDeadlineTimer(0));
    ASSERT_FALSE(save.isRead());
    b.box.richDocument().setText(QStringLiteral("other words"));
    while (!save.step(QDeadlineTimer(0))) { }
    ASSERT_TRUE(QTest::qWaitFor([&save] { return save.isEnded(); }, 60'000));
    EXPECT_FALSE(save.outcome().changedSince);
    Box reopened;
    ASSERT_FALSE(reopened.box.LoadFile(b.path).has_value());
    EXPECT_EQ(reopened.box.Text(), QStringLiteral("other words"));
}

// Esc in the box, stopSave and a refusal of the disc each leave the file as it was; a save left alone by its window
// once the text is read still stores the whole file.
TEST(DocumentSave, ASaveEndedEarlyOrRefusedLeavesTheFileAsItWas)
{
    const std::pair<const char *, std::function<void(RichTextBox &)>> ends[] = {
        {"Esc", [](RichTextBox &box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"stopSave", [](RichTextBox &box) { box.stopSave(); }},
    };
    for (const auto &[name, end] : ends) {
        SCOPED_TRACE(name);
        LongBox b;
        QSignalSpy ended(&b.box, &RichTextBox::saveEnded);
        b.box.startSaveFile(b.path);
        end(b.box);
        ASSERT_EQ(ended.count(), 1);
        EXPECT_TRUE(ended.at(0).at(0).value<SaveOutcome>().stopped);
        EXPECT_FALSE(b.box.isSaving());
        EXPECT_FALSE(b.box.isReadOnly());
        QCoreApplication::processEvents();
        EXPECT_EQ(contentOf(b.path), b.before);
        EXPECT_TRUE(QDir(b.folder.path()).entryList(QDir::Files) == QStringList {QStringLiteral("long.rtf")});
    }
    {
        SCOPED_TRACE("a folder in the way");
        LongBox b;
        const QString folder = b.folder.filePath(QStringLiteral("folder.rtf"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QSignalSpy ended(&b.box, &RichTextBox::saveEnded);
        b.box.startSaveFile(folder);
        ASSERT_TRUE(ended.wait(60'000));
        const auto outcome = ended.at(0).at(0).value<SaveOutcome>();
        EXPECT_FALSE(outcome.stopped);
        ASSERT_TRUE(outcome.failure.has_value());
        EXPECT_EQ(outcome.failure->number, ErrorNumber::FileAlreadyExists);
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_NE(b.box.FileName(), folder);
    }
    {
        SCOPED_TRACE("left alone while the worker stores");
        LongBox b;
        Box expected;
        expected.box.SetText(b.box.Text());
        const QString atOnce = b.folder.filePath(QStringLiteral("at-once.rtf"));
        ASSERT_FALSE(expected.box.SaveFile(atOnce).has_value());
        auto save = std::make_unique<DocumentSave>(b.box.richDocument(), b.path, RichFileType::Rtf);
        while (!save->step(QDeadlineTimer(0))) { }
        save.reset();
        EXPECT_TRUE(QTest::qWaitFor([&] { return contentOf(b.path) == contentOf(atOnce); }, 60'000));
    }
}

// The head of a file saved in steps (its font table, with the fonts' families and other names, its colours, the
// document's own groups) is made by the worker from what the writer took as the body ended, not from the document,
// which may change or go meanwhile: made after the document has gone, it is the head a save at once writes.
TEST(DocumentSave, TheHeadIsMadeWithoutTheDocument)
{
    for (const char *name : {"font-family-and-alternative.rtf", "codepage-font-charsets-word.rtf"}) {
        SCOPED_TRACE(name);
        auto document = std::make_unique<Box>();
        document->box.SetTextRTF(fixture(QString::fromLatin1(name)));
        const QTextDocument &text = *document->box.document();
        const RtfWriter::Bytes atOnce = RtfDocumentWriter(text, 0, text.characterCount()).run();
        RtfDocumentWriter writer(text, 0, text.characterCount());
        writer.begin();
        while (!writer.writeFor(QDeadlineTimer(0))) { }
        writer.endBody();
        document.reset();
        const RtfWriter::Bytes inSteps = writer.head();
        EXPECT_EQ(inSteps.head.toStdString(), atOnce.head.toStdString());
        EXPECT_EQ(inSteps.body.toStdString(), atOnce.body.toStdString());
    }
}
