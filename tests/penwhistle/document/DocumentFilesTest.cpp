// Documents from files: the fixtures opened through the frame's commands and the command line, edited, saved
// as rich text and as plain text, and opened again.
#include "penwhistle/document/SelectionFeedback.h"
#include "platform/core/VbRound.h"
#include "platform/richtext/RichDocument.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/support/QtPrinters.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

namespace {

// What a reader sees of the words' formatting: font, size, bold, italic, colour, table cell and bullet.
QString formatsOf(qel::RichTextBox &box, const QString &words)
{
    const int at = box.findText(words, 0, -1, qel::FindFlag::Down | qel::FindFlag::MatchCase);
    if (at < 0)
        return QStringLiteral("missing");
    box.SetSelStart(at);
    box.SetSelLength(int(words.size()));
    const auto flag
        = [](std::optional<bool> value) { return value ? QString::number(*value) : QStringLiteral("mixed"); };
    const QTextTable *table = box.textCursor().currentTable();
    return QStringLiteral("%1 %2 b%3 i%4 c%5 table %6 bullet %7")
        .arg(box.SelFontName().value_or(QStringLiteral("mixed")))
        .arg(box.SelFontSize().value_or(0))
        .arg(flag(box.SelBold()), flag(box.SelItalic()))
        .arg(box.SelColor() ? QString::number(*box.SelColor(), 16) : QStringLiteral("mixed"))
        .arg(table ? QStringLiteral("%1x%2").arg(table->rows()).arg(table->columns()) : QStringLiteral("-"))
        .arg(flag(box.SelBullet()));
}

const std::pair<const char *, const char *> FormattedProbes[] = {
    {"Plain Times", "Times New Roman 12 b0 i0 c0 table - bullet 0"},
    {"bold", "Times New Roman 12 b1 i0 c0 table - bullet 0"},
    {"italic", "Times New Roman 12 b0 i1 c0 table - bullet 0"},
    {"both", "Times New Roman 12 b1 i1 c0 table - bullet 0"},
    {"Arial heading", "Arial 16 b0 i0 c0 table - bullet 0"},
    {"red Courier", "Courier New 10 b0 i0 cc0 table - bullet 0"},
    {"Cell two", "Times New Roman 12 b0 i0 c0 table 1x2 bullet 0"},
    {"Second bullet", "Times New Roman 12 b0 i0 c0 table - bullet 1"},
    {"After the list", "Times New Roman 12 b0 i0 c0 table - bullet 0"},
};

} // namespace

class DocumentFilesTest : public DocumentFixture
{
protected:
    // opens the files through File > Open, as chosen together in its dialog
    void openThroughDialog(const QStringList &paths)
    {
        fileDialogs.answer = paths;
        frame->commands().files.mnuFileOpen_Click();
    }

    static void checkFormats(qel::RichTextBox &box)
    {
        for (const auto &[words, formats] : FormattedProbes) {
            SCOPED_TRACE(words);
            EXPECT_EQ(formatsOf(box, QString::fromLatin1(words)), QString::fromLatin1(formats));
        }
    }
};

TEST_F(DocumentFilesTest, FormattedRtfKeepsTextAndFormatsThroughSaveAndReopen)
{
    ASSERT_NE(start(), nullptr);
    const QString file = fixture(QStringLiteral("fonts-table-bullets.rtf"));
    openThroughDialog({file});
    frmDocument *document = active();
    ASSERT_EQ(frame->documentWindows().size(), 2);
    EXPECT_EQ(document->windowTitle(), QStringLiteral("fonts-table-bullets.rtf"));
    EXPECT_FALSE(document->bChanged());
    EXPECT_EQ(document->rtfText->Text(),
        QStringLiteral("Plain Times, bold, italic and both.\nArial heading\nred Courier\nCell one\tCell two\n"
                       "First bullet\nSecond bullet\nAfter the list."));
    checkFormats(*document->rtfText);

    document->rtfText->SetSelStart(0);
    document->rtfText->SetSelLength(0);
    type(document->rtfText, QStringLiteral("Edited: "));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("fonts-table-bullets.rtf*"));
    EXPECT_TRUE(document->bChanged());
    const QString editedText = document->rtfText->Text();
    const QString editedRtf = document->rtfText->TextRTF();

    ASSERT_TRUE(frame->commands().files.mnuFileSave_Click());
    EXPECT_EQ(document->windowTitle(), QStringLiteral("fonts-table-bullets.rtf"));
    EXPECT_FALSE(document->bChanged());
    EXPECT_EQ(readFile(QStringLiteral("fonts-table-bullets.rtf")), editedRtf.toLatin1());

    fileDialogs.answer = {path(QStringLiteral("as-text.txt"))};
    presenter.answers = {3}; // "Save as &Text"
    ASSERT_TRUE(frame->commands().files.mnuFileSaveAs_Click());
    EXPECT_EQ(document->windowTitle(), QStringLiteral("as-text.txt"));
    EXPECT_EQ(readFile(QStringLiteral("as-text.txt")), editedText.toUtf8());

    openThroughDialog({file, path(QStringLiteral("as-text.txt"))});
    const QList<DocumentWindow *> documents = frame->documentWindows();
    ASSERT_EQ(documents.size(), 4);
    EXPECT_EQ(documents[2]->windowTitle(), QStringLiteral("fonts-table-bullets.rtf"));
    EXPECT_EQ(documents[2]->rtfText->Text(), editedText);
    EXPECT_EQ(documents[2]->rtfText->TextRTF(), editedRtf);
    checkFormats(*documents[2]->rtfText);
    EXPECT_EQ(documents[3]->rtfText->Text(), editedText);
    EXPECT_FALSE(documents[3]->rtfText->TextRTF().contains(QStringLiteral("\\b"))); // plain text: no bold
    for (DocumentWindow *reopened : {documents[2], documents[3]})
        EXPECT_FALSE(reopened->bChanged());
}

TEST_F(DocumentFilesTest, PlainTextIsReadInItsEncodingAndWrittenAsUtf8WithLineFeeds)
{
    struct Case
    {
        const char *file;
        QString text;
    };
    const Case cases[] = {
        {"utf8-accents.txt", QStringLiteral("Caf\u00E9 cr\u00E8me \u20AC5 \u201Cquoted\u201D\nSecond line \u0416\n")},
        {"cp1252-quotes-crlf.txt", QStringLiteral("Caf\u00E9 cr\u00E8me \u20AC5 \u201Cquoted\u201D\nSecond line\n")},
    };
    ASSERT_NE(start(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString name = QString::fromLatin1(c.file);
        openThroughDialog({fixture(name)});
        frmDocument *document = active();
        EXPECT_EQ(document->windowTitle(), name);
        EXPECT_EQ(document->rtfText->Text(), c.text);
        EXPECT_FALSE(document->bChanged());

        document->rtfText->SetSelStart(int(c.text.size()));
        type(document->rtfText, QStringLiteral("\u00E9dit"));
        EXPECT_EQ(document->windowTitle(), name + u'*');
        presenter.shown.clear();
        presenter.answers = {1}; // "&Save" at the plain-text warning
        ASSERT_TRUE(frame->commands().files.mnuFileSave_Click());
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_TRUE(presenter.shown[0].message.endsWith(
            QStringLiteral("Saving in this format will cause all existing formatting to be lost.")));
        const QString saved = c.text + QStringLiteral("\u00E9dit");
        EXPECT_EQ(readFile(name), saved.toUtf8());

        openThroughDialog({path(name)});
        EXPECT_EQ(active()->rtfText->Text(), saved);
        EXPECT_FALSE(active()->bChanged());
    }
}

TEST_F(DocumentFilesTest, PlainTextNamedRtfOpensRawOnlyWhenAsked)
{
    struct Case
    {
        const char *name;
        int answer;
        QString text;
        QString caption;
        QString recent;
        int windows;
    };
    const QString raw
        = QStringLiteral("This file is named .rtf but holds plain words.\nIt opens only with Open raw.\n");
    const Case cases[] = {
        {"Open raw", 2, raw, QStringLiteral("bad.rtf"), QStringLiteral("bad.rtf"), 2},
        {"OK", 1, QString(), QStringLiteral("untitled"), QString(), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeCore();
        core->services().printDialog = &printDialog;
        presenter.shown.clear();
        ASSERT_NE(start(), nullptr);
        presenter.answers = {c.answer};
        openThroughDialog({fixture(QStringLiteral("bad.rtf"))});
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].message,
            QStringLiteral("The file \u201C"
                           "bad.rtf\u201D could not be opened because it is not a file that "
                           "Penwhistle understands."));
        // the window made for the file takes the raw text, or goes again
        ASSERT_EQ(frame->documentWindows().size(), c.windows);
        EXPECT_EQ(active(), frame->documentWindows().last());
        EXPECT_EQ(active()->rtfText->Text(), c.text);
        EXPECT_EQ(active()->windowTitle(), c.caption);
        EXPECT_FALSE(active()->bChanged());
        EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), c.recent.isEmpty() ? QString() : path(c.recent));
    }
}

TEST_F(DocumentFilesTest, CommandLineDocumentOpensInTheFirstWindow)
{
    const QString file = fixture(QStringLiteral("fonts-table-bullets.rtf"));
    const std::pair<const char *, QString> cases[] = {
        {"plain", file},
        {"quoted", u'"' + file + u'"'},
    };
    for (const auto &[name, argument] : cases) {
        SCOPED_TRACE(name);
        makeCore();
        ASSERT_NE(start({QStringLiteral("penwhistle.qelapp"), argument}), nullptr);
        ASSERT_EQ(frame->documentWindows().size(), 1);
        frmDocument *document = active();
        EXPECT_EQ(document->windowTitle(), QStringLiteral("fonts-table-bullets.rtf"));
        EXPECT_EQ(document->FileName(), file);
        EXPECT_TRUE(document->rtfText->Text().startsWith(QStringLiteral("Plain Times, bold")));
        EXPECT_FALSE(document->bChanged());
        EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), file);
        EXPECT_TRUE(presenter.shown.empty());
    }
}

TEST_F(DocumentFilesTest, MissingCommandLineDocumentIsReportedAndTheWindowStaysUntitled)
{
    core->prefs().set(QStringLiteral("DebugErrorTrap"), QStringLiteral("0"));
    ASSERT_NE(start({QStringLiteral("penwhistle.qelapp"), path(QStringLiteral("gone.rtf"))}), nullptr);
    ASSERT_EQ(frame->documentWindows().size(), 1);
    EXPECT_EQ(active()->windowTitle(), QStringLiteral("untitled"));
    EXPECT_TRUE(active()->rtfText->Text().isEmpty());
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("The file gone.rtf could not be found."));
}

TEST_F(DocumentFilesTest, DocumentWindowsOpenMaximizedAndRestoreToThePageWidth)
{
    ASSERT_NE(start(), nullptr);
    frame->LoadNewDoc();
    settle();
    for (QMdiSubWindow *window : frame->documents().subWindowList(QMdiArea::CreationOrder)) {
        SCOPED_TRACE(window->widget()->windowTitle().toStdString());
        // as in any MDI frame, the active window is the maximized one
        frame->documents().setActiveSubWindow(window);
        settle();
        EXPECT_TRUE(window->isMaximized());
        EXPECT_EQ(window->size(), frame->documents().viewport()->size());
        auto *document = qobject_cast<frmDocument *>(window->widget());
        ASSERT_NE(document, nullptr);
        // the text box fills the window below the ruler, inside the margins
        EXPECT_EQ(document->rtfText->geometry(), document->currentLayout().text.toPixels());
        EXPECT_GT(document->rtfText->height(), 200);
        EXPECT_GT(document->rtfText->width(), 200);
    }
    // restored: the page's width (text width and both margins) by the designed height
    frame->documents().currentSubWindow()->showNormal();
    EXPECT_EQ(active()->size(), QSize(qel::vbRound(11906 / 15.0), 4800 / 15));
}

// A rich-text file of a megabyte or more is read from the event loop: the open returns at once with the window
// titled and the file recorded; once the load has run half a second the status bar shows how far it has come,
// then the open ends as any open does, and the user types into the whole document.
TEST_F(DocumentFilesTest, LargeRtfLoadsFromTheEventLoopWithItsProgressInTheStatusBar)
{
    QDateTime now = fakes::fixedTime();
    core->services().clock = [&now] { return now; };
    ASSERT_NE(start(), nullptr);
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    QString expected;
    for (int i = 0; rtf.size() < 1100 * 1024; ++i) {
        rtf += "Paragraph " + QByteArray::number(i) + " of a long document.\\par\r\n";
        expected += QStringLiteral("Paragraph %1 of a long document.\n").arg(i);
    }
    rtf += "The end.}";
    expected += QStringLiteral("The end.");
    writeFile(QStringLiteral("long.rtf"), rtf);
    const QString file = path(QStringLiteral("long.rtf"));

    // the clock stands still: the load ends before it has run half a second, and the status bar never moves
    openThroughDialog({file});
    frmDocument *quick = active();
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->rtfText->isLoading());
    EXPECT_TRUE(quick->rtfText->Text().isEmpty());
    EXPECT_EQ(quick->windowTitle(), QStringLiteral("long.rtf"));
    EXPECT_EQ(quick->FileName(), file);
    EXPECT_EQ(core->prefs().get(QStringLiteral("Recent1")), file);
    QStringList quickStatus;
    QObject::connect(
        quick->rtfText, &qel::RichTextBox::loadProgress, quick, [&] { quickStatus << frame->lblStatus(0); });
    while (quick->rtfText->isLoading())
        QCoreApplication::processEvents();
    ASSERT_FALSE(quickStatus.isEmpty());
    EXPECT_TRUE(quickStatus.filter(QStringLiteral("Opening")).isEmpty()) << qPrintable(quickStatus.join(u'|'));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    EXPECT_EQ(quick->rtfText->Text(), expected);

    // half a second passes before the first step: every step shows its share, and the end shows Ready
    openThroughDialog({file});
    frmDocument *slow = active();
    ASSERT_NE(slow, quick);
    QStringList slowStatus;
    QObject::connect(slow->rtfText, &qel::RichTextBox::loadProgress, slow, [&] { slowStatus << frame->lblStatus(0); });
    now = now.addMSecs(500);
    while (slow->rtfText->isLoading())
        QCoreApplication::processEvents();
    ASSERT_FALSE(slowStatus.isEmpty());
    for (const QString &status : slowStatus)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Opening Document\\.\\.\\. \\d+%$")).match(status).hasMatch())
            << qPrintable(status);
    EXPECT_EQ(slowStatus.last(), QStringLiteral("Opening Document... 100%"));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));

    EXPECT_EQ(slow->rtfText->Text(), expected);
    EXPECT_FALSE(slow->bChanged());
    EXPECT_EQ(slow->windowTitle(), QStringLiteral("long.rtf"));
    slow->rtfText->setFocus();
    QTest::keyClicks(slow->rtfText, QStringLiteral("New "));
    EXPECT_TRUE(slow->rtfText->Text().startsWith(QStringLiteral("New Paragraph 0 ")));
    EXPECT_TRUE(slow->bChanged());
    EXPECT_EQ(slow->windowTitle(), QStringLiteral("long.rtf*"));
}

// While a large file comes in, its progress keeps the status bar: notices that would say Ready wait until the text
// is whole. The keys typed before its first step are kept and go into the text once it has come, in their order; the
// status line shows at once what they will type and the title the change, and File > Save asked for meanwhile saves
// them with the whole text once the open has ended, the status line saying that the save waits.
TEST_F(DocumentFilesTest, KeysAndASaveDuringALoadTakeEffectOnceTheTextIsWhole)
{
    ASSERT_NE(start(), nullptr);
    // a numbered list, whose labels are given their room once the text is in
    QByteArray rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs24 )";
    int paragraphs = 0;
    for (; paragraphs < 20; ++paragraphs)
        rtf += R"(\pard{\pntext\f0 )" + QByteArray::number(paragraphs + 1)
            + R"(.\tab}{\*\pn\pnlvlbody\pndec\pnstart1\pnindent240{\pntxta .}}\fi-240\li480 item\par)" + "\r\n";
    rtf += "\\pard ";
    for (; rtf.size() < 1100 * 1024; ++paragraphs)
        rtf += "one two three four five\\par\r\n";
    rtf += "}";
    writeFile(QStringLiteral("typed.rtf"), rtf);
    openThroughDialog({path(QStringLiteral("typed.rtf"))});
    frmDocument *document = active();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->rtfText->isLoading());
    // the status line shows at once, letter by letter, what the keys kept will type
    const QRegularExpression progress(QStringLiteral("^Opening Document\\.\\.\\. \\d+% - typing kept: \"Xy\"$"));

    document->rtfText->setFocus();
    QTest::keyClicks(document->rtfText, QStringLiteral("X"));
    EXPECT_TRUE(frame->lblStatus(0).endsWith(QStringLiteral(" - typing kept: \"X\"")))
        << qPrintable(frame->lblStatus(0));
    QTest::keyClick(document->rtfText, Qt::Key_Y);
    QTest::keyClick(document->rtfText, Qt::Key_Return);
    EXPECT_TRUE(progress.match(frame->lblStatus(0)).hasMatch()) << qPrintable(frame->lblStatus(0));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("typed.rtf*"));
    frame->setLblStatus(0, QStringLiteral("Ready"));
    EXPECT_TRUE(progress.match(frame->lblStatus(0)).hasMatch()) << qPrintable(frame->lblStatus(0));

    frame->menus().menuItem(QStringLiteral("mnuFileSave"))->trigger();
    EXPECT_TRUE(document->rtfText->isLoading());
    EXPECT_TRUE(QRegularExpression(
        QStringLiteral("^Opening Document\\.\\.\\. \\d+% - typing kept: \"Xy\" - then Saving\\.\\.\\.$"))
                    .match(frame->lblStatus(0))
                    .hasMatch())
        << qPrintable(frame->lblStatus(0));
    // the file is not written until the text is whole
    EXPECT_EQ(readFile(QStringLiteral("typed.rtf")), rtf);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !document->bChanged(); }, 60'000));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("typed.rtf"));
    EXPECT_TRUE(document->rtfText->Text().startsWith(QStringLiteral("Xy\nitem\n")));
    // the room the list's labels are given is the file's, no change of it after the save
    document->rtfText->richDocument().fitListLabels();
    EXPECT_FALSE(document->bChanged());
    EXPECT_EQ(document->windowTitle(), QStringLiteral("typed.rtf"));
    qel::RichTextBox reopened;
    ASSERT_FALSE(reopened.LoadFile(path(QStringLiteral("typed.rtf"))).has_value());
    EXPECT_TRUE(reopened.Text() == document->rtfText->Text());
    // the file's paragraphs and the one the typed Return made
    EXPECT_EQ(reopened.document()->blockCount(), paragraphs + 1);
    frame->setLblStatus(0, QStringLiteral("Done"));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Done"));
}

// Keys that type no letter (Delete, Backspace) kept during a load are counted on the status line, one key as one
// key, and take effect once the text is whole.
TEST_F(DocumentFilesTest, KeysKeptDuringALoadAreCountedInWords)
{
    ASSERT_NE(start(), nullptr);
    QByteArray rtf = "{\\rtf1\\ansi ";
    while (rtf.size() < 1100 * 1024)
        rtf += "one two three four five\\par\r\n";
    rtf += "}";
    writeFile(QStringLiteral("deleted.rtf"), rtf);
    openThroughDialog({path(QStringLiteral("deleted.rtf"))});
    frmDocument *document = active();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->rtfText->isLoading());
    document->rtfText->setFocus();
    const struct
    {
        Qt::Key key;
        const char *told;
    } cases[] = {{Qt::Key_Delete, " - 1 key kept"}, {Qt::Key_Delete, " - 2 keys kept"}};
    for (const auto &c : cases) {
        QTest::keyClick(document->rtfText, c.key);
        EXPECT_TRUE(frame->lblStatus(0).endsWith(QLatin1String(c.told))) << qPrintable(frame->lblStatus(0));
    }
    while (document->rtfText->isLoading())
        QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return document->rtfText->keysAheadCount() == 0; }, 60'000));
    EXPECT_TRUE(document->rtfText->Text().startsWith(QStringLiteral("e two three")));
}

// With the live word count on, a load in steps ends with the count of the whole text, not of the part the open
// saw.
TEST_F(DocumentFilesTest, LargeRtfLoadEndsWithTheLiveWordCountOfTheWholeText)
{
    ASSERT_NE(start(), nullptr);
    frame->modes().setLiveWordCount(true);
    QByteArray rtf = "{\\rtf1\\ansi ";
    int paragraphs = 0;
    for (; rtf.size() < 1100 * 1024; ++paragraphs)
        rtf += "one two three four five\\par\r\n";
    rtf += "}";
    writeFile(QStringLiteral("counted.rtf"), rtf);
    openThroughDialog({path(QStringLiteral("counted.rtf"))});
    ASSERT_NE(active(), nullptr);
    EXPECT_TRUE(frame->lblStatus(0).startsWith(QStringLiteral("0 ")));
    while (active()->rtfText->isLoading())
        QCoreApplication::processEvents();
    EXPECT_EQ(frame->lblStatus(0), QString::number(5 * paragraphs) + QStringLiteral(" words"));
}

// A file that starts with a word longer than a step of its load reads: the steps after the first put the text in
// where the caret stands. The document opens with the caret at its start, and the status line says so.
TEST_F(DocumentFilesTest, AFileStartingWithAWordLongerThanAStepOpensWithTheCaretAtItsStart)
{
    ASSERT_NE(start(), nullptr);
    QByteArray word(3'000'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < word.size(); ++i)
        word[i] = static_cast<char>('a' + i % 26);
    writeFile(QStringLiteral("word.rtf"), "{\\rtf1\\ansi " + word + "\\par}");
    openThroughDialog({path(QStringLiteral("word.rtf"))});
    frmDocument *document = active();
    ASSERT_NE(document, nullptr);
    QSignalSpy progress(document->rtfText, &qel::RichTextBox::loadProgress);
    while (document->rtfText->isLoading())
        QCoreApplication::processEvents();
    if (progress.count() < 2)
        GTEST_SKIP() << "the word was read in one step";
    EXPECT_EQ(document->rtfText->SelStart(), 0);
    EXPECT_EQ(frame->lblStatus(1), positionStatus(1, 0, 0));
}

// A numbered list opened: once it is in, its paragraphs are given the room their labels need (from the event loop);
// that room is part of showing the file, not an edit, so the document opens unchanged, and an edit still counts.
TEST_F(DocumentFilesTest, ANumberedListOpensUnchanged)
{
    ASSERT_NE(start(), nullptr);
    QByteArray rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs24 )";
    for (int i = 1; i <= 20; ++i)
        rtf += R"(\pard{\pntext\f0 )" + QByteArray::number(i)
            + R"(.\tab}{\*\pn\pnlvlbody\pndec\pnstart1\pnindent240{\pntxta .}}\fi-240\li480 item )"
            + QByteArray::number(i) + "\\par\n";
    rtf += "}";
    writeFile(QStringLiteral("list.rtf"), rtf);
    openThroughDialog({path(QStringLiteral("list.rtf"))});
    frmDocument *document = active();
    ASSERT_NE(document, nullptr);
    while (document->rtfText->isLoading())
        QCoreApplication::processEvents();
    // the labels get their room from the event loop; here at once
    document->rtfText->richDocument().fitListLabels();
    EXPECT_FALSE(document->bChanged());
    EXPECT_FALSE(document->windowTitle().endsWith(u'*'));
    QTest::keyClick(document->rtfText, Qt::Key_X);
    EXPECT_TRUE(document->bChanged());
}
