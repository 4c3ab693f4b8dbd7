// A font a document names that the system lacks is drawn in a face the document's font table points to.
#include "platform/richtext/RichTextBox.h"

#include <QFontInfo>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace qel;

TEST(LayoutFamilies, AFontTheSystemLacksIsDrawnInItsAlternativeElseItsFamilyElseTheDefault)
{
    const auto drawnAs = [](const char *family) {
        QFont font;
        font.setFamilies({QString::fromLatin1(family)});
        return QFontInfo(font).family();
    };
    RichTextBox box;
    box.SetTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f1\\fmodern Qel Missing Mono;}{\\f2\\fswiss Qel Missing Sans;}"
                                  "{\\f3\\froman Qel Missing Serif;}{\\f4\\fnil Qel Missing Face;}"
                                  "{\\f5\\froman\\fcharset204 Times New Roman CYR{\\*\\falt Courier New};}}"
                                  "\\pard\\f1 Monospace\\par\\f2 Sans\\par\\f3 Serif\\par"
                                  "\\f4 Default\\par\\f5 Alternative\\par}"));
    const struct
    {
        const char *name;
        QString family;
    } cases[] = {{"Qel Missing Mono", drawnAs("monospace")}, {"Qel Missing Sans", drawnAs("sans-serif")},
        {"Qel Missing Serif", drawnAs("serif")}, {"Qel Missing Face", drawnAs("Times New Roman")},
        {"Times New Roman CYR", drawnAs("Courier New")}};
    ASSERT_NE(drawnAs("monospace"), drawnAs("serif")) << "the system has faces of both kinds";
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        // the face the paragraph's text is laid out and drawn in
        const QTextBlock block = box.document()->findBlockByNumber(i);
        EXPECT_EQ(QFontInfo(block.begin().fragment().charFormat().font()).family(), cases[i].family);
    }
    // the families are saved with the fonts, to fall back by again
    const QString saved = box.TextRTF();
    for (const char *entry : {"\\fmodern\\fcharset0 Qel Missing Mono;", "\\fswiss\\fcharset0 Qel Missing Sans;",
             "\\froman\\fcharset0 Qel Missing Serif;"})
        EXPECT_TRUE(saved.contains(QLatin1String(entry))) << entry;
}
