/*
 * Checks that pasting into a PlainTextBox leaves the text unchanged when the clipboard data
 * carries no format, while plain text is still pasted over the selection. hasPasteFormats is the
 * test that decides this: it rejects null and formatless data, and accepts any format, not only
 * text.
 */
#include "platform/ui/PasteSafe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QMimeData *mimeWithText(const QString &text)
{
    auto *data = new QMimeData;
    // A null string leaves the QMimeData with no formats at all, which stands for an empty
    // clipboard.
    if (!text.isNull())
        data->setText(text);
    return data;
}

TEST(PasteSafe, APasteOfDataWithoutAFormatChangesNothingAndTextIsPastedAsBefore)
{
    struct Case
    {
        const char *name;
        QString clipboard; // null: data without a format
        QString after;
    };
    const Case cases[] = {
        {"an empty clipboard", QString(), QStringLiteral("one two")},
        {"text", QStringLiteral("three"), QStringLiteral("one three")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        qel::PlainTextBox box;
        box.setPlainText(QStringLiteral("one two"));
        QTextCursor cursor = box.textCursor();
        // The cursor selects characters 4 to 7, "two", so a paste replaces that word: "three"
        // gives "one three".
        cursor.setPosition(4);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        QGuiApplication::clipboard()->setMimeData(mimeWithText(c.clipboard));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.toPlainText(), c.after);
    }
}

TEST(PasteSafe, OnlyDataWithAFormatCounts)
{
    EXPECT_FALSE(qel::hasPasteFormats(nullptr));
    QMimeData empty;
    EXPECT_FALSE(qel::hasPasteFormats(&empty));
    QMimeData picture;
    // An empty payload still counts, because only the format's presence matters.
    picture.setData(QStringLiteral("image/png"), QByteArray());
    EXPECT_TRUE(qel::hasPasteFormats(&picture));
}

} // namespace
