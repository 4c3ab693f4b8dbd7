/*
 * Checks how links are found and opened. The free functions qel::findAddresses and
 * qel::openableLinkUrl are tested on literal strings. Documents opened through EditingFixture with
 * AutoDetectURLs on are then driven with simulated pointer moves and clicks: hovering a link puts
 * its target in the status line, and a left click records the URL in the fixture's links.opened.
 * One test checks that clsSubClass keeps a single hook when Enable is called twice and stops
 * delivering WMArrival after Unsubclass. Other tests check that detection never marks a document
 * changed and that no subclass exists with the preference off.
 */
#include "penwhistle/document/clsSubClass.h"
#include "platform/richtext/TextLinks.h"
#include "tests/penwhistle/EditingFixture.h"
#include "tests/platform/richtext/RtfTestSupport.h"

using namespace penwhistle;
using penwhistle::fakes::EditingFixture;

TEST(Links, DetectorFindsAddressesWithoutClosingPunctuation)
{
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("see http://a.b/c."), {QStringLiteral("http://a.b/c")}},
        {QStringLiteral("www.x.org and https://y.z/q?a=1"),
            {QStringLiteral("www.x.org"), QStringLiteral("https://y.z/q?a=1")}},
        {QStringLiteral("mail mailto:a@b.c, now"), {QStringLiteral("mailto:a@b.c")}},
        {QStringLiteral("(file:///etc/passwd)"), {QStringLiteral("file:///etc/passwd")}},
        {QStringLiteral("plain text, www. and http:// alone"), {}},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        QStringList found;
        for (const auto &[from, to] : qel::findAddresses(text))
            found << text.mid(from, to - from);
        EXPECT_EQ(found, expected);
    }
}

TEST(Links, OnlyWebAndMailAddressesMayBeOpened)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("http://a.b/c"), QStringLiteral("http://a.b/c")},
        {QStringLiteral("HTTPS://a.b"), QStringLiteral("https://a.b")},
        {QStringLiteral("ftp://f.org/x"), QStringLiteral("ftp://f.org/x")},
        {QStringLiteral("mailto:a@b.c"), QStringLiteral("mailto:a@b.c")},
        {QStringLiteral("www.x.org"), QStringLiteral("http://www.x.org")},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("telnet://host"), QString()},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QStringLiteral("http://"), QString()},
    };
    for (const auto &[link, url] : cases) {
        SCOPED_TRACE(link.toStdString());
        const auto opened = qel::openableLinkUrl(link);
        // A result that holds nothing is compared as an empty QString.
        EXPECT_EQ(opened ? opened->toString() : QString(), url);
    }
}

class LinksTest : public EditingFixture
{
protected:
    frmDocument *openDetecting(const QString &text)
    {
        // The stored preference and the flag in core->g are both set before open(), so the new
        // document is made with detection on.
        std::uint8_t mode = 1;
        core->Pref(mode, QStringLiteral("AutoDetectURLs"), QStringLiteral("1"));
        core->g.bAutoDetectURLs = true;
        frmDocument *document = open();
        if (document) {
            document->rtfText->SetText(text);
            // the pointer reaches the text only where the document's MDI window shows it
            document->parentWidget()->resize(800, 600);
            settle();
        }
        return document;
    }

    static QPoint pointAt(frmDocument *document, int position)
    {
        const QRect caret = document->rtfText->caretRectAt(position);
        // Three pixels right of the caret's left edge, at mid height, falls inside the character
        // at position rather than on the boundary before it.
        return QPoint(caret.left() + 3, caret.center().y());
    }
};

TEST_F(LinksTest, HoverShowsTheLinkAfterReady)
{
    frmDocument *document = openDetecting(QStringLiteral("see http://a.b/c here"));
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->FormSubClass, nullptr);
    QTest::mouseMove(document->rtfText->viewport(), pointAt(document, 8));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Click to go to http://a.b/c"));
    QTest::mouseMove(document->rtfText->viewport(), pointAt(document, 1));
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
}

TEST_F(LinksTest, LeftReleaseOpensRightReleaseDoesNot)
{
    frmDocument *document = openDetecting(QStringLiteral("one\ntwo\ngo www.x.org now file:///bin/sh"));
    ASSERT_NE(document, nullptr);
    QWidget *viewport = document->rtfText->viewport();
    // "one\n" and "two\n" take 8 characters and "go " takes 3, so the address starts at 11 and
    // position 12 is its second 'w'.
    const QPoint link = pointAt(document, 12); // third paragraph
    QTest::mouseClick(viewport, Qt::RightButton, {}, link);
    EXPECT_TRUE(links.opened.isEmpty());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, link);
    ASSERT_EQ(links.opened.size(), 1);
    EXPECT_EQ(links.opened[0], QUrl(QStringLiteral("http://www.x.org")));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pointAt(document, 30));
    EXPECT_EQ(links.opened.size(), 1); // shown as a link, never opened
}

TEST_F(LinksTest, HyperlinkFieldsOfADocumentLeadToTheirTargets)
{
    frmDocument *document = openDetecting(QString());
    ASSERT_NE(document, nullptr);
    document->rtfText->SetTextRTF(QStringLiteral(
        "{\\rtf1 go {\\field{\\*\\fldinst HYPERLINK \"https://example.org/x\"}{\\fldrslt {\\ul here}}} now\\par}"));
    settle();
    // Position 4 is the 'e' of "here", the field's shown result, which follows "go " at 0 to 3.
    const QPoint link = pointAt(document, 4);
    QTest::mouseMove(document->rtfText->viewport(), link);
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Click to go to https://example.org/x"));
    QTest::mouseClick(document->rtfText->viewport(), Qt::LeftButton, {}, link);
    ASSERT_EQ(links.opened.size(), 1);
    EXPECT_EQ(links.opened[0], QUrl(QStringLiteral("https://example.org/x")));
}

TEST_F(LinksTest, WithoutDetectionNothingIsSubclassedOrChanged)
{
    // the start loads the preferences file and reads the flag from it
    core->prefs().LoadPrefs();
    std::uint8_t mode = 1;
    core->Pref(mode, QStringLiteral("AutoDetectURLs"), QStringLiteral("0"));
    core->prefs().SavePrefs();
    frmDocument *document = open();
    // The flag follows the "0" saved to the preferences file, not its earlier value.
    ASSERT_FALSE(core->g.bAutoDetectURLs);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->FormSubClass, nullptr);
    writeFile(QStringLiteral("l.txt"), "http://a.b");
    ASSERT_FALSE(document->LoadFile(path(QStringLiteral("l.txt")), DocumentType::PlainText));
    EXPECT_FALSE(document->bChanged());
    // With no subclass, a click on the address's characters reaches no link handling.
    QTest::mouseClick(document->rtfText->viewport(), Qt::LeftButton, {}, pointAt(document, 3));
    EXPECT_TRUE(links.opened.isEmpty());
}

TEST_F(LinksTest, DetectionIsNoChangeOfTheDocument)
{
    frmDocument *document = openDetecting(QString());
    ASSERT_NE(document, nullptr);
    writeFile(QStringLiteral("l.txt"), "see http://a.b");
    ASSERT_FALSE(document->LoadFile(path(QStringLiteral("l.txt")), DocumentType::PlainText));
    settle();
    EXPECT_FALSE(document->bChanged());
    // Detected links are not written into the RTF as underlines.
    EXPECT_FALSE(document->rtfText->TextRTF().contains(QStringLiteral("\\ul")));
}

TEST(clsSubClassTest, EnableTwiceKeepsOneHook)
{
    QWidget window;
    // Qt hands a widget plain pointer moves only while it tracks the mouse (the text's viewport does)
    window.setMouseTracking(true);
    clsSubClass subclass;
    int arrivals = 0;
    QObject::connect(&subclass, &clsSubClass::WMArrival, &subclass,
        [&](qel::WindowHandle &, std::uint32_t &, std::intptr_t &, std::intptr_t &, std::intptr_t &) { ++arrivals; });
    // A second Enable on the same handle also succeeds, but a single move must still arrive only
    // once.
    EXPECT_TRUE(subclass.Enable(qel::WindowHandles::Of(&window)));
    EXPECT_TRUE(subclass.Enable(qel::WindowHandles::Of(&window)));
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    EXPECT_EQ(arrivals, 1);
    subclass.Unsubclass();
    QApplication::sendEvent(&window, &move);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(LinksTest, AClickOnALinkFieldAfterALongParagraphOpensItsTarget)
{
    // the paragraph before short, or long enough to be held in pieces
    for (const int before : {10, 200'000}) {
        SCOPED_TRACE(before);
        frmDocument *document = openDetecting(QString());
        ASSERT_NE(document, nullptr);
        qel::RichTextBox *box = document->rtfText;
        box->SetTextRTF(QStringLiteral("{\\rtf1\\ansi ") + qel::test::longText(before, true)
            + QStringLiteral(
                "\\par see xx{\\field{\\*\\fldinst HYPERLINK \"http://x.org/\"}{\\fldrslt go}}yy now\\par}"));
        // The long paragraph's characters, its paragraph end and "see xx" come first, so "go"
        // starts at before + 7. The next check confirms this.
        const int go = before + 7;
        ASSERT_EQ(box->Text().mid(go, 2), QStringLiteral("go"));
        // The caret goes to the 'o' of "now", away from the link.
        box->SetSelStart(go + 6);
        settle();
        links.opened.clear();
        QWidget *viewport = box->viewport();
        // beside the link nothing opens; on each of its letters the link's target does
        for (const int at : {go - 1, go + 2}) {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, pointAt(document, at));
            EXPECT_TRUE(links.opened.isEmpty()) << at;
        }
        for (const int at : {go, go + 1}) {
            links.opened.clear();
            QTest::mouseClick(viewport, Qt::LeftButton, {}, pointAt(document, at));
            ASSERT_EQ(links.opened.size(), 1) << at;
            EXPECT_EQ(links.opened[0], QUrl(QStringLiteral("http://x.org/")));
        }
        // The fixture is reset so that each paragraph length starts with a fresh document and an
        // empty links.opened.
        TearDown();
        SetUp();
    }
}
