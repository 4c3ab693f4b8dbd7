/*
 * Fills each editable plain or rich text box under the window with a fixed text, selects one word,
 * empties the clipboard and pastes with Ctrl+V, then with a middle click where a selection
 * clipboard exists, expecting the text and, after Ctrl+V, the selection to be unchanged. Checks
 * are gtest expectations traced with the box's object name, so one failing box does not stop the
 * others. textOf and selectedTextOf expect a box that prepare accepted.
 */
#include "tests/support/EmptyPaste.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qel::test {

namespace {

const QString KeptText = QStringLiteral("keep this text");

// An editable box of either kind gets a short text of which the word "this" is selected; false for any other.
bool prepare(QAbstractScrollArea *area)
{
    const auto select = [](auto *box) {
        box->setPlainText(KeptText);
        QTextCursor cursor = box->textCursor();
        // Positions 5 to 9 of "keep this text" cover exactly "this", the selection checked after
        // the paste.
        cursor.setPosition(5);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    };
    // Read-only boxes and any other scroll area return false and are left untested.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(area); plain && !plain->isReadOnly()) {
        select(plain);
        return true;
    }
    if (auto *rich = qobject_cast<QTextEdit *>(area); rich && !rich->isReadOnly()) {
        select(rich);
        return true;
    }
    return false;
}

QString textOf(const QAbstractScrollArea *area)
{
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(area))
        return plain->toPlainText();
    return qobject_cast<const QTextEdit *>(area)->toPlainText();
}

QString selectedTextOf(const QAbstractScrollArea *area)
{
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(area))
        return plain->textCursor().selectedText();
    return qobject_cast<const QTextEdit *>(area)->textCursor().selectedText();
}

void emptyClipboards()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A fresh QMimeData with no formats at all; the clipboard takes ownership of it.
    clipboard->setMimeData(new QMimeData, QClipboard::Clipboard);
    // The selection clipboard exists only on some platforms, such as X11.
    if (clipboard->supportsSelection())
        clipboard->setMimeData(new QMimeData, QClipboard::Selection);
}

} // namespace

QStringList pasteEmptyClipboardIntoEveryBox(QWidget *window)
{
    QStringList names;
    for (QAbstractScrollArea *area : window->findChildren<QAbstractScrollArea *>()) {
        if (!prepare(area))
            continue;
        names << area->objectName();
        SCOPED_TRACE(area->objectName().toStdString());
        area->setFocus();
        emptyClipboards();
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(textOf(area), KeptText);
        EXPECT_EQ(selectedTextOf(area), QStringLiteral("this"));
        if (QGuiApplication::clipboard()->supportsSelection()) {
            emptyClipboards();
            // The click lands near the top-left corner of the viewport, inside the box's text
            // area.
            QTest::mouseClick(area->viewport(), Qt::MiddleButton, {}, QPoint(4, 4));
            EXPECT_EQ(textOf(area), KeptText);
        }
    }
    return names;
}

} // namespace qel::test
