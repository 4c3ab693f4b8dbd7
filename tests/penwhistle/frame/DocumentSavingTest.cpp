// Every save of a long document (File > Save, AutoSave, Save All, the save a close or a quit asks for) goes in steps:
// the window answers meanwhile, the status line shows how far the save has come, and neither the title nor whoever
// waits for the save takes it for done before the file holds the document.
#include "tests/penwhistle/DocumentFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

class DocumentSavingTest : public DocumentFixture
{
protected:
    // Opens a new file of short lines, long enough to be saved in steps; its bytes.
    QByteArray openLong(const QString &name)
    {
        QByteArray rtf = "{\\rtf1\\ansi ";
        for (int i = 0; rtf.size() < qel::SaveInStepsChars * 5 / 4; ++i)
            rtf += "Line " + QByteArray::number(i) + " of a long list\\par\r\n";
        rtf += "}";
        writeFile(name, rtf);
        fileDialogs.answer = {path(name)};
        frame->commands().files.mnuFileOpen_Click();
        EXPECT_EQ(active()->windowTitle(), name);
        EXPECT_GE(active()->rtfText->Text().size(), qel::SaveInStepsChars);
        return rtf;
    }

    // Opens a file large enough to come in in steps, of text long enough to be saved in steps (most of the file a
    // group the reader skips); its bytes. The open is under way on return.
    QByteArray openComingIn(const QString &name)
    {
        QByteArray rtf = "{\\rtf1\\ansi {\\*\\unknownpadding " + QByteArray(1024 * 1024, 'x') + "}";
        for (int i = 0; i < qel::SaveInStepsChars / 20; ++i)
            rtf += "one two three four\\par\r\n";
        rtf += "}";
        writeFile(name, rtf);
        fileDialogs.answer = {path(name)};
        frame->commands().files.mnuFileOpen_Click();
        EXPECT_TRUE(active()->rtfText->isLoading());
        return rtf;
    }

    // The text the file holds now, as the program reads it.
    QString savedText(const QString &name) const
    {
        qel::RichTextBox saved;
        EXPECT_FALSE(saved.LoadFile(path(name)).has_value());
        return saved.Text();
    }
};

// Ctrl+S on a long document saves it in steps: the window answers, the status line shows how far the save has
// come, and the title keeps its "*" until the file holds the document. A letter typed meanwhile waits for the text to
// be read and goes in after; the file holds the document as it was at Ctrl+S, so the "*" stays. Saved again, the
// file holds the letter and the title says saved.
TEST_F(DocumentSavingTest, CtrlSOnALongDocumentSaysSavedOnlyOnceTheFileHoldsIt)
{
    ASSERT_NE(start(), nullptr);
    const QString name = QStringLiteral("long.rtf");
    const QByteArray old = openLong(name);
    frmDocument *document = active();
    const QString text = document->rtfText->Text();
    document->rtfText->setFocus();
    document->rtfText->SetSelStart(0);
    type(document->rtfText, QStringLiteral("A"));
    ASSERT_EQ(document->windowTitle(), QStringLiteral("long.rtf*"));
    QAction *save = frame->menus().menuItem(QStringLiteral("mnuFileSave"));
    ASSERT_TRUE(save->isEnabled());
    ASSERT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));

    save->trigger();
    EXPECT_TRUE(document->rtfText->isSaving());
    EXPECT_EQ(document->windowTitle(), QStringLiteral("long.rtf*"));
    EXPECT_TRUE(frame->lblStatus(0).startsWith(QStringLiteral("Saving..."))) << qPrintable(frame->lblStatus(0));
    EXPECT_EQ(readFile(name), old);
    QTest::keyClick(document->rtfText, Qt::Key_B);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->rtfText->isSaving(); }, 60'000));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("long.rtf*"));
    EXPECT_TRUE(document->rtfText->Text() == QStringLiteral("Ab") + text);
    EXPECT_TRUE(savedText(name) == u'A' + text);

    // asked for again while it writes, the save follows the one under way
    save->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->rtfText->isReadOnly(); }, 60'000));
    QTest::keyClick(document->rtfText, Qt::Key_C);
    save->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->rtfText->isSaving() && !document->bChanged(); }, 60'000));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("long.rtf"));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    EXPECT_TRUE(savedText(name) == QStringLiteral("Abc") + text);
}

// AutoSave of a long document saves it in steps, not at once with the window held: the title shows the change
// until the file holds it.
TEST_F(DocumentSavingTest, AutoSaveOfALongDocumentShowsTheChangeUntilTheFileHoldsIt)
{
    ASSERT_NE(start(), nullptr);
    const QString name = QStringLiteral("auto.rtf");
    openLong(name);
    frmDocument *document = active();
    const QString text = document->rtfText->Text();
    document->SetAutoSave(true);
    document->SetAutoSaveInterval(1);
    document->rtfText->SetSelStart(0);
    type(document->rtfText, QStringLiteral("A"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return document->rtfText->isSaving(); }, 5'000));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("auto.rtf*"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->rtfText->isSaving(); }, 60'000));
    EXPECT_EQ(document->windowTitle(), QStringLiteral("auto.rtf"));
    EXPECT_TRUE(savedText(name) == u'A' + text);
}

// Save All saves long documents in steps, one after the other: the second waits for the first, and each title
// keeps its "*" until its file holds the document.
TEST_F(DocumentSavingTest, SaveAllSavesLongDocumentsInStepsOneAfterTheOther)
{
    ASSERT_NE(start(), nullptr);
    const QString names[] = {QStringLiteral("first.rtf"), QStringLiteral("second.rtf")};
    std::vector<frmDocument *> documents;
    QStringList texts;
    for (const QString &name : names) {
        openLong(name);
        documents.push_back(active());
        texts << active()->rtfText->Text();
        active()->rtfText->SetSelStart(0);
        type(active()->rtfText, name.left(1));
    }
    ASSERT_NE(documents[0], documents[1]);

    frame->menus().menuItem(QStringLiteral("mnuFileSaveAll"))->trigger();
    EXPECT_TRUE(documents[0]->rtfText->isSaving());
    EXPECT_FALSE(documents[1]->rtfText->isSaving());
    EXPECT_EQ(documents[0]->windowTitle(), QStringLiteral("first.rtf*"));
    EXPECT_EQ(documents[1]->windowTitle(), QStringLiteral("second.rtf*"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !documents[0]->bChanged() && !documents[1]->bChanged(); }, 60'000));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(documents[i]->windowTitle(), names[i]);
        EXPECT_TRUE(savedText(names[i]) == names[i].left(1) + texts[i]);
    }
}

// Closing a long changed document, or quitting, with Save: the window stays open with its "*" while the document is
// saved in steps, and closes (the program ends) once the file holds it. Esc ends the save: the window stays open
// with its changes, the file as it was, and the status line says so. A close asked for while the file still comes in
// waits for the open to end, the status line saying that the save waits.
TEST_F(DocumentSavingTest, ACloseOrAQuitWithSaveWaitsForTheSaveOfALongDocument)
{
    struct Case
    {
        const char *name;
        bool quit;
        bool escape;
        bool comingIn;
    };
    const Case cases[] = {
        {"close", false, false, false},
        {"close, Esc", false, true, false},
        {"quit", true, false, false},
        {"quit, Esc", true, true, false},
        {"close while the file comes in", false, false, true},
    };
    const QString name = QStringLiteral("closed.rtf");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeCore();
        ASSERT_NE(start(), nullptr);
        const QByteArray old = c.comingIn ? openComingIn(name) : openLong(name);
        const QPointer<frmDocument> document = active();
        document->rtfText->setFocus();
        if (!c.comingIn)
            document->rtfText->SetSelStart(0);
        QTest::keyClick(document->rtfText, Qt::Key_A);
        ASSERT_EQ(document->windowTitle(), name + u'*');
        presenter.answers = {1};
        presenter.shown.clear();

        auto *window = qobject_cast<QMdiSubWindow *>(document->parentWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(c.quit ? frame->close() : window->close());
        ASSERT_EQ(presenter.shown.size(), 1U);
        ASSERT_TRUE(document);
        EXPECT_TRUE(document->closeWaitsForSave());
        EXPECT_EQ(document->windowTitle(), name + u'*');
        EXPECT_EQ(readFile(name), old);
        if (c.comingIn)
            EXPECT_TRUE(frame->lblStatus(0).endsWith(QStringLiteral(" - then Saving...")))
                << qPrintable(frame->lblStatus(0));
        else
            EXPECT_TRUE(frame->lblStatus(0).startsWith(QStringLiteral("Saving..."))) << qPrintable(frame->lblStatus(0));
        // asked again meanwhile, the close asks nothing more and waits for the same save
        EXPECT_FALSE(window->close());
        EXPECT_EQ(presenter.shown.size(), 1U);

        if (c.escape) {
            QTest::keyClick(document->rtfText, Qt::Key_Escape);
            settle();
            ASSERT_TRUE(document);
            EXPECT_FALSE(document->closeWaitsForSave());
            EXPECT_EQ(document->windowTitle(), name + u'*');
            EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Save cancelled: the file is as it was."));
            EXPECT_EQ(readFile(name), old);
            EXPECT_TRUE(frame->isVisible());
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !document; }, 60'000));
        if (c.quit)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->isVisible(); }, 10'000));
        else
            EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(savedText(name).startsWith(u'a'));
    }
}
