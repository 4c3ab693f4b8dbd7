/*
 * Adds typing aids to a document's rich text box: sequences typed in the box become symbols,
 * letter pairs become ligatures, straight quotes become curly ones, Ctrl accent keys combine with
 * the next typed letter, and a few document shortcuts are handled. The constructor connects the
 * box's KeyDown, KeyPress and KeyUp signals and filters its key events. KeyDown sees a key first
 * and consumes it by setting KeyCode to 0. An accent armed by one KeyDown waits in m_pendingAccent
 * until the next non-modifier KeyDown, which moves it to m_accentForThisKey for the KeyPress that
 * composes the letter. The event filter decides which keys the box keeps and records the
 * status-write count at each press for KeyUp to compare.
 */
#include "penwhistle/document/TypingAids.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentHost.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/core/VirtualKeys.h"
#include "platform/richtext/RichTextBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace penwhistle {

namespace {

// These are bit masks of the Shift argument: tests use == for an exact combination and & for any
// combination that includes the modifier.
constexpr int Alt = qel::VirtualKeys::ShiftMaskAlt;
constexpr int Ctrl = qel::VirtualKeys::ShiftMaskCtrl;
constexpr int Shift = qel::VirtualKeys::ShiftMaskShift;

// Compared with ==, this means Shift with neither Ctrl nor Alt.
constexpr int ExactlyShift = Shift;
constexpr int CtrlShift = Ctrl | Shift;

constexpr char16_t NoBreakSpace = 0x00A0;
constexpr char16_t LeftArrow = 0x2190;
constexpr char16_t RightArrow = 0x2192;
constexpr char16_t OldLeftArrow = 27; // what older documents hold for "<-"
constexpr char16_t OldRightArrow = 26;

using namespace CombiningMark;

const char *const AccentHint = "Type a character to insert an accent";

struct SymbolRow
{
    char16_t symbol;
    const char *sequence;
};

// Each symbol is paired with the sequence that Backspace turns it back into. Both arrow codes map
// to "<-" and "->", so older documents undo the same way, and symbolSequence takes the first
// match.
const SymbolRow Symbols[] = {
    {0x00A9, "(c)"},
    {0x00AE, "(r)"},
    {0x2122, "(tm)"},
    {0x2026, "..."},
    {0x00AB, "<<"},
    {0x00BB, ">>"},
    {LeftArrow, "<-"},
    {RightArrow, "->"},
    {OldLeftArrow, "<-"},
    {OldRightArrow, "->"},
    {0x0153, "oe"},
    {0x0152, "OE"},
    {0x00E6, "ae"},
    {0x00C6, "AE"},
};

bool isModifierKey(int keyCode)
{
    // A modifier pressed on its own leaves a pending accent waiting, so Shift can be held for a
    // capital letter.
    return keyCode == 16 || keyCode == qel::VirtualKeys::VK_CONTROL || keyCode == 18;
}

bool matchesFolded(QChar c, char ascii)
{
    // The match ignores case against a lowercase ASCII character. A null QChar, which stands for a
    // position before the document start, never matches.
    return !c.isNull() && c.toLower() == QLatin1Char(ascii);
}

// Removes count characters before the caret and puts the symbol in their place.
SymbolEdit replace(int count, char16_t symbol)
{
    return {count, QString(QChar(symbol)), false};
}

// Replaces the selection with the symbol and removes nothing before the caret.
SymbolEdit atSelection(char16_t symbol)
{
    return {0, QString(QChar(symbol)), true};
}

// A position before the start gives a null QChar. A stored line break reads as '\n', so the quote
// test below treats it as a line end.
QChar lookChar(const qel::RichDocument &document, int position)
{
    if (position < 0)
        return {};
    const QChar c = document.characterAt(position);
    switch (c.unicode()) {
    case u'\v': // a line break
        return QLatin1Char('\n');
    default:
        return c;
    }
}

} // namespace

QString symbolSequence(QChar symbol)
{
    for (const SymbolRow &row : Symbols) {
        if (row.symbol == symbol.unicode())
            return QString::fromLatin1(row.sequence);
    }
    return {};
}

std::optional<SymbolEdit> symbolMaticEdit(const LookBack &look, int keyCode, int shift, bool ligatures)
{
    const QChar c3 = look.c3;
    // Backspace right after a symbol in the table restores its sequence: the one character before
    // the caret is replaced, for example the "(c)" symbol becomes "(c)" again.
    if (keyCode == qel::VirtualKeys::VK_BACK) {
        const QString sequence = c3.isNull() ? QString() : symbolSequence(c3);
        if (!sequence.isEmpty())
            return SymbolEdit {1, sequence, false};
        return std::nullopt;
    }
    switch (keyCode) {
    // Shift+0 is taken as the closing parenthesis, so "(c" followed by it removes the 2 characters
    // and inserts the symbol instead. "(tm" needs all three look-back characters and removes 3.
    case '0':
        if (shift == ExactlyShift && matchesFolded(look.c2, '(') && matchesFolded(c3, 'c'))
            return replace(2, 0x00A9);
        if (shift == ExactlyShift && matchesFolded(look.c2, '(') && matchesFolded(c3, 'r'))
            return replace(2, 0x00AE);
        if (shift == ExactlyShift && matchesFolded(look.c1, '(') && matchesFolded(look.c2, 't')
            && matchesFolded(c3, 'm'))
            return replace(3, 0x2122);
        if ((shift & Shift) && c3 == QLatin1Char(':'))
            return replace(1, 0x263A);
        break;
    // Three periods make the ellipsis, the unshifted period replacing the two before it.
    // Shift+period is taken as '>', so "-" then ">" gives the right arrow and ">>" gives the
    // symbol of that sequence.
    case qel::VirtualKeys::VK_OEM_PERIOD:
        if (shift == 0 && look.c2 == QLatin1Char('.') && c3 == QLatin1Char('.'))
            return replace(2, 0x2026);
        if (shift == ExactlyShift && c3 == QLatin1Char('-'))
            return replace(1, RightArrow);
        if (shift == ExactlyShift && c3 == QLatin1Char('>'))
            return replace(1, 0x00BB);
        break;
    // Shift+comma is taken as '<', so "<<" gives the symbol of that sequence. Below, an unshifted
    // minus after '<' forms "<-".
    case qel::VirtualKeys::VK_OEM_COMMA:
        if (shift == ExactlyShift && c3 == QLatin1Char('<'))
            return replace(1, 0x00AB);
        break;
    case qel::VirtualKeys::VK_OEM_MINUS:
        if (shift == 0 && c3 == QLatin1Char('<'))
            return replace(1, LeftArrow);
        break;
    default:
        break;
    }
    // Key codes are upper-case letters; with no modifier, 'I' after 'f' is the typing of "fi".
    if (ligatures) {
        const bool plain = shift == 0;
        // only a typed capital E joins: Ctrl+E and Alt+E after a capital are commands
        const bool typed = shift == ExactlyShift;
        if (keyCode == 'I' && plain && c3 == QLatin1Char('f'))
            return replace(1, 0xFB01);
        if (keyCode == 'L' && plain && c3 == QLatin1Char('f'))
            return replace(1, 0xFB02);
        if (keyCode == 'E') {
            if (plain && c3 == QLatin1Char('a'))
                return replace(1, 0x00E6);
            if (plain && c3 == QLatin1Char('o'))
                return replace(1, 0x0153);
            if (typed && c3 == QLatin1Char('A'))
                return replace(1, 0x00C6);
            if (typed && c3 == QLatin1Char('O'))
                return replace(1, 0x0152);
        }
    }
    // Only the apostrophe key without Ctrl goes on to the quotes; with Ctrl it is the acute accent
    // key of accentOfKey.
    if (keyCode != qel::VirtualKeys::VK_OEM_7 || (shift & Ctrl))
        return std::nullopt;
    // At the document start the quote always opens: single when unshifted, double with any
    // modifier.
    if (look.atStart)
        return atSelection(shift == 0 ? 0x2018 : 0x201C);
    // After a space, tab, line end or '|' the quote opens, otherwise it closes. Only exactly Shift
    // gives the double form, so Alt+Shift gives a single quote.
    const bool opening = c3 == QLatin1Char(' ') || c3 == QLatin1Char('\t') || c3 == QLatin1Char('\r')
        || c3 == QLatin1Char('\n') || c3 == QLatin1Char('|');
    if (opening)
        return atSelection(shift == ExactlyShift ? 0x201C : 0x2018);
    return atSelection(shift == ExactlyShift ? 0x201D : 0x2019);
}

// A result of 0 means no accent, and callers test the result as a truth value.
char16_t accentOfKey(int keyCode, int shift)
{
    if (shift == Ctrl) {
        switch (keyCode) {
        case qel::VirtualKeys::VK_OEM_7:
            return Acute;
        case qel::VirtualKeys::VK_OEM_3:
            return Grave;
        case qel::VirtualKeys::VK_OEM_1:
            return Diaeresis;
        case qel::VirtualKeys::VK_OEM_COMMA:
            return Cedilla;
        default:
            return 0;
        }
    }
    if (shift == CtrlShift) {
        switch (keyCode) {
        case qel::VirtualKeys::VK_OEM_3:
            return Tilde;
        case '6':
            return Circumflex;
        case qel::VirtualKeys::VK_OEM_1:
            return Diaeresis; // Ctrl+: as well
        default:
            return 0;
        }
    }
    return 0;
}

QString composeAccent(QChar letter, char16_t accent)
{
    // The letter and the combining mark are composed to NFC. If the pair has no single precomposed
    // character the result keeps two characters, and the bare letter is returned instead.
    const QString composed = (QString(letter) + QChar(accent)).normalized(QString::NormalizationForm_C);
    return composed.size() == 1 ? composed : QString(letter);
}

// Up to n characters before the caret are selected, clamped at the document start, and then
// replaced; with the caret at 2 and n of 3, the selection is from 0 with length 2.
void ReplaceBeforeCaret(qel::RichTextBox &box, const QString &text, int n)
{
    const int start = box.SelStart();
    box.SetSelStart(std::max(start - n, 0));
    box.SetSelLength(std::min(n, start));
    box.SetSelText(text);
}

// These keys must reach KeyDown and not the frame's shortcuts: the event filter accepts their
// ShortcutOverride so that the box gets them as key presses.
bool isDocumentKey(int keyCode, int shift)
{
    if (shift & Alt) {
        if (keyCode == qel::VirtualKeys::VK_LEFT || keyCode == qel::VirtualKeys::VK_RIGHT || (keyCode >= '1' && keyCode <= '4'))
            return true;
    }
    if (shift & Ctrl) {
        switch (keyCode) {
        case qel::VirtualKeys::VK_SPACE:
        case 'V':
        case 'X':
        case qel::VirtualKeys::VK_OEM_1:
        case qel::VirtualKeys::VK_OEM_COMMA:
        case qel::VirtualKeys::VK_OEM_3:
        case qel::VirtualKeys::VK_OEM_7:
            return true;
        default:
            break;
        }
    }
    if (shift == CtrlShift && (keyCode == '6' || keyCode == 'S' || keyCode == 'W'))
        return true;
    // Delete deletes the next character even where Edit > Delete, which only deletes a selection, is enabled
    if (shift == 0 && keyCode == qel::VirtualKeys::VK_DELETE)
        return true;
    return (shift & Shift) && keyCode == qel::VirtualKeys::VK_F3;
}

// The object is parented to the document window and lives as long as it does.
TypingAids::TypingAids(modMain &core, DocumentHost &host, DocumentWindow &document, qel::RichTextBox &box)
    : QObject(&document)
    , m_core(core)
    , m_host(host)
    , m_document(document)
    , m_box(box)
{
    connect(&box, &qel::RichTextBox::KeyDown, this, &TypingAids::rtfText_KeyDown);
    connect(&box, &qel::RichTextBox::KeyPress, this, &TypingAids::rtfText_KeyPress);
    connect(&box, &qel::RichTextBox::KeyUp, this, &TypingAids::rtfText_KeyUp);
    box.installEventFilter(this);
}

LookBack TypingAids::lookBack() const
{
    const int caret = m_box.SelStart();
    const qel::RichDocument &document = m_box.richDocument();
    // c1 to c3 are the three characters before the caret, c3 the nearest; atStart is set when the
    // caret is at 0.
    return {lookChar(document, caret - 3), lookChar(document, caret - 2), lookChar(document, caret - 1), caret == 0};
}

void TypingAids::showAccentHint()
{
    m_host.showNotice(QString::fromLatin1(AccentHint));
}

void TypingAids::rtfText_KeyDown(int &KeyCode, int Shift)
{
    const int keyCode = KeyCode;
    // an accent key waits for the next key that types something
    m_accentForThisKey = 0;
    // The accent moves to this key so that its KeyPress composes it. Taking it off pending means
    // one accent affects only one letter.
    if (m_pendingAccent != 0 && !isModifierKey(keyCode)) {
        m_accentForThisKey = m_pendingAccent;
        m_pendingAccent = 0;
    }

    if (Shift & Alt) {
        if (keyCode == qel::VirtualKeys::VK_LEFT || keyCode == qel::VirtualKeys::VK_RIGHT) {
            SelectWord(m_box, keyCode == qel::VirtualKeys::VK_LEFT, true);
            KeyCode = 0;
            return;
        }
        if (keyCode >= '1' && keyCode <= '4') {
            // Alt+1 to Alt+4 give font indices 0 to 3.
            m_host.ChangeFont(keyCode - '1');
            // the box would type the digit; the Windows box does not
            KeyCode = 0;
            return;
        }
    }
    if (Shift & Ctrl) {
        if (keyCode == qel::VirtualKeys::VK_SPACE) {
            m_box.SetSelText(QString(QChar(NoBreakSpace)));
            KeyCode = 0;
            return;
        }
        if ((keyCode == 'V' || keyCode == 'X') && m_host.liveWordCount())
            m_host.restartLiveWordCount();
    }
    // The else branch shows the hint for Ctrl combinations of these keys that accentOfKey rejects,
    // such as Ctrl+Shift with the apostrophe key, and arms nothing.
    if (const char16_t accent = accentOfKey(keyCode, Shift)) {
        showAccentHint();
        m_pendingAccent = accent;
    } else if ((Shift & Ctrl)
        && (keyCode == qel::VirtualKeys::VK_OEM_1 || keyCode == qel::VirtualKeys::VK_OEM_COMMA || keyCode == qel::VirtualKeys::VK_OEM_3 || keyCode == qel::VirtualKeys::VK_OEM_7)) {
        showAccentHint();
    }
    if (Shift == CtrlShift) {
        if (keyCode == 'S') {
            KeyCode = 0;
            m_host.saveDocument(m_document, SaveAs::Yes, {});
            return;
        }
        if (keyCode == 'W') {
            KeyCode = 0;
            m_host.closeAllDocuments();
            return;
        }
    }
    // With no return here, the key still goes on to the SymbolMatic check below.
    if ((Shift & qel::VirtualKeys::ShiftMaskShift) && keyCode == qel::VirtualKeys::VK_F3) {
        m_host.findPrevious();
    }

    // A key that carries an accent never triggers a replacement, so the composed letter is typed
    // as it is.
    if (!m_core.g.bSymbolMatic || m_accentForThisKey != 0)
        return;
    const auto edit = symbolMaticEdit(lookBack(), keyCode, Shift, m_core.g.bAutoLigatures);
    if (!edit)
        return;
    KeyCode = 0;
    // Quotes replace the selection; every other edit replaces the characters before the caret.
    if (edit->replaceSelection)
        m_box.SetSelText(edit->text);
    else
        ReplaceBeforeCaret(m_box, edit->text, edit->count);
}

void TypingAids::rtfText_KeyPress(int &KeyAscii)
{
    if (m_host.liveWordCount())
        m_host.restartLiveWordCount();
    // Only codes up to 0xFFFF fit one QChar. When no precomposed form exists, composeAccent
    // returns the letter, so KeyAscii keeps its value.
    if (m_accentForThisKey != 0 && KeyAscii > 0 && KeyAscii <= 0xFFFF) {
        const QString composed = composeAccent(QChar(char16_t(KeyAscii)), m_accentForThisKey);
        KeyAscii = composed.at(0).unicode();
    }
    // This is cleared even for a key that typed nothing, so the accent never reaches a later key.
    m_accentForThisKey = 0;
}

void TypingAids::rtfText_KeyUp(int &, int)
{
    // the release leaves what the key's press made the status line say: the Esc that ended a long copy here, or one
    // that cancelled a print in its progress window (the box saw no press of it) and is let go here once the window
    // has gone
    if (m_host.statusWrites() != m_statusWritesAtPress)
        return;
    // Ready is written only while the live word count is off.
    if (!m_host.liveWordCount())
        m_host.showStatus(m_core.str(StringId::Ready));
}

bool TypingAids::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_box && event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int shift = qel::VirtualKeys::ShiftMask(key->modifiers());
        if (isDocumentKey(qel::VirtualKeys::FromQtKey(key->key()), shift)) {
            event->accept();
            return true;
        }
        // keys the box would keep for itself (Ctrl+E, Ctrl+K, Ctrl+U under X11 bindings) go to the frame's commands
        if (m_host.ownsShortcut(QKeySequence(key->keyCombination()))) {
            // Ignoring the override while returning true lets the shortcut system take the key, so
            // the frame's command runs in place of the box's binding.
            event->ignore();
            return true;
        }
    }
    // a frame key that no enabled item took (a menu left it greyed) goes to the frame, never to the box's own
    // bindings (Ctrl+D would delete)
    if (watched == &m_box && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // what the status line says from here on is the press's, until the key is let go; a held key's repeats
        // are the same press
        if (!key->isAutoRepeat())
            m_statusWritesAtPress = m_host.statusWrites();
        const int shift = qel::VirtualKeys::ShiftMask(key->modifiers());
        // A key that comes as a plain press was taken by no enabled shortcut. takeKey hands it to
        // the frame, and returning true keeps it from the box.
        if (!isDocumentKey(qel::VirtualKeys::FromQtKey(key->key()), shift)
            && m_host.ownsShortcut(QKeySequence(key->keyCombination()))) {
            m_host.takeKey(*key);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace penwhistle
