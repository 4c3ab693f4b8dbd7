/*
 * Checks how Qt keys, modifiers, mouse buttons and typed text become virtual key codes, shift and
 * button masks and KeyAscii values.
 */
#include "platform/core/VirtualKeys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace qel;

TEST(VirtualKeys, QtKeysMapToVirtualKeyCodes)
{
    // Letters and digits give their upper-case ASCII codes; ';' and ':' share 186, and shifted
    // digits give their digit's code, as '!' gives 49. An accented letter has no code and gives 0.
    const std::pair<int, int> cases[] = {
        {Qt::Key_Space, 32},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Escape, 27},
        {Qt::Key_A, 65},
        {Qt::Key_Z, 90},
        {Qt::Key_0, 48},
        {Qt::Key_F1, 112},
        {Qt::Key_F12, 123},
        {Qt::Key_Left, 37},
        {Qt::Key_Delete, 46},
        {Qt::Key_Shift, 16},
        {Qt::Key_Alt, 18},
        {Qt::Key_Semicolon, 186},
        {Qt::Key_Colon, 186},
        {Qt::Key_Comma, 188},
        {Qt::Key_Period, 190},
        {Qt::Key_QuoteLeft, 192},
        {Qt::Key_Apostrophe, 222},
        {Qt::Key_ParenRight, 48},
        {Qt::Key_Exclam, 49},
        {Qt::Key_Eacute, 0},
    };
    for (const auto &[qt, vk] : cases) {
        SCOPED_TRACE(qt);
        EXPECT_EQ(VirtualKeys::FromQtKey(qt), vk);
    }
}

TEST(VirtualKeys, ShiftAndButtonMasks)
{
    // Shift, Control and Alt are the bits 1, 2 and 4, so Shift with Alt is 5; left, right and
    // middle buttons are 1, 2 and 4 likewise, and other buttons give 0.
    EXPECT_EQ(VirtualKeys::ShiftMask(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(VirtualKeys::ShiftMask(Qt::ControlModifier), 2);
    EXPECT_EQ(VirtualKeys::Button(Qt::LeftButton), 1);
    EXPECT_EQ(VirtualKeys::Button(Qt::RightButton), 2);
    EXPECT_EQ(VirtualKeys::Button(Qt::MiddleButton), 4);
    EXPECT_EQ(VirtualKeys::Button(Qt::BackButton), 0);
    EXPECT_EQ(VirtualKeys::Buttons(Qt::LeftButton | Qt::MiddleButton), 5);
}

TEST(VirtualKeys, KeyAsciiIsTheTypedLatin1Character)
{
    EXPECT_EQ(
        VirtualKeys::KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "))), 32);
    EXPECT_EQ(
        VirtualKeys::KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"))), 0xE9);
    EXPECT_EQ(VirtualKeys::KeyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier)), 0);
    // Only text within Latin-1 counts: "é" gives 0xE9, while a key with no text or the euro sign
    // gives 0.
    EXPECT_EQ(VirtualKeys::KeyAscii(QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x20AC)))), 0);
}
