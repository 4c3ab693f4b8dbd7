#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace qel {
class RichTextBox;
}

namespace penwhistle {

class DocumentHost;
class DocumentWindow;
class modMain;

// The accents the next typed letter can take, as combining marks.
namespace CombiningMark {
constexpr char16_t Acute = 0x0301;
constexpr char16_t Grave = 0x0300;
constexpr char16_t Tilde = 0x0303;
constexpr char16_t Diaeresis = 0x0308;
constexpr char16_t Circumflex = 0x0302;
constexpr char16_t Cedilla = 0x0327;
} // namespace CombiningMark

// The three characters before the caret, c3 nearest; a null QChar where the text begins earlier. A paragraph
// or line end reads as "\n".
struct LookBack
{
    QChar c1;
    QChar c2;
    QChar c3;
    bool atStart = false; // the caret stands at position 0
};

// What SymbolMatic does with a key: the `count` characters before the caret become `text`; with
// replaceSelection the text replaces the selection instead.
struct SymbolEdit
{
    int count = 0;
    QString text;
    bool replaceSelection = false;

    bool operator==(const SymbolEdit &) const = default;
};

// The sequence a SymbolMatic character stands for, for Backspace to give it back; "" for other characters.
QString symbolSequence(QChar symbol);

// SymbolMatic's answer to a key going down (Backspace give-back, replacements, ligatures, smart quotes), or
// nothing when the key is left to the box. shift holds the Shift, Ctrl and Alt bits.
std::optional<SymbolEdit> symbolMaticEdit(const LookBack &look, int keyCode, int shift, bool ligatures);

// The combining mark of an accent key (Ctrl+', Ctrl+`, Ctrl+Shift+`, Ctrl+;, Ctrl+Shift+6, Ctrl+,); 0 for others.
char16_t accentOfKey(int keyCode, int shift);
// The letter with the accent as one character; the letter alone when no such character exists.
QString composeAccent(QChar letter, char16_t accent);

// Replaces the n characters before the caret by text, as one undo step; the caret ends after the text.
void ReplaceBeforeCaret(qel::RichTextBox &box, const QString &text, int n);

// The document's key handlers: its own shortcuts, the accent keys and SymbolMatic on key-down, the live word
// count on key-press, the status line on key-up.
class TypingAids final : public QObject
{
    Q_OBJECT

public:
    // Belongs to the document window that shows the box.
    TypingAids(modMain &core, DocumentHost &host, DocumentWindow &document, qel::RichTextBox &box);

    void rtfText_KeyDown(int &KeyCode, int Shift);
    void rtfText_KeyPress(int &KeyAscii);
    void rtfText_KeyUp(int &KeyCode, int Shift);

    LookBack lookBack() const;
    // The next key that types a letter composes it with the accent (a combining mark); any other key ends it.
    void beginAccent(char16_t combiningMark) { m_pendingAccent = combiningMark; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showAccentHint();

    modMain &m_core;
    DocumentHost &m_host;
    DocumentWindow &m_document;
    qel::RichTextBox &m_box;
    char16_t m_pendingAccent = 0;
    char16_t m_accentForThisKey = 0;
    int m_statusWritesAtPress = 0; // the host's count of status line writes as a key last went down in the box
};

// Keys that the document handles on key-down itself, whatever shortcuts the frame or the box have for them.
bool isDocumentKey(int keyCode, int shift);

} // namespace penwhistle
