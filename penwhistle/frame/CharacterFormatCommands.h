#pragma once

#include "penwhistle/frame/FrameContext.h"
#include "platform/core/Colors.h"

#include <QString>

namespace qel {
class RichTextBox;
}

namespace penwhistle {

class FormatBar;

// The Format menu's character commands: bold, italic, underline and strikethrough, the underline kinds, the
// highlight and its colour, superscript and subscript, the case commands, the fonts of the document and the
// switch of the typing aids. They act on the selection of the active document.
class CharacterFormatCommands final
{
public:
    CharacterFormatCommands(const FrameContext &frame, FormatBar &bar);

    // The highlight colour, 0x00BBGGRR; 0 until one is picked, and 0 highlights in yellow.
    qel::OleColor lngHighlightColor = 0;

    void mnuFormatBold_Click();
    void mnuFormatItalic_Click();
    void mnuFormatUnderline_Click();
    void mnuFormatstrikethru_Click();
    // The underline kinds, in the order of the menu: single, dotted, dash, dot dash, dot dot dash, thick, wave.
    void mnuFormatUnderlineStyleSub_Click(int Index);
    // Highlights the selection, or removes the highlight it has.
    void mnuFormatHighlight1_Click();
    // Picks the highlight colour and highlights a non-empty selection with it.
    void mnuFormatHC_Click();
    void mnuFormatSuperscript_Click();
    void mnuFormatSubscript_Click();
    // The selection's letters in capitals or small letters, each character keeping its format.
    void mnuFormatCaseUppercase_Click();
    void mnuFormatCaseLowercase_Click();
    void mnuFormatCaseToggleCaps_Click();
    // Item Index of Fonts in Document: the selection takes the font the item names.
    void mnuFormatFontsInDocumentFont_Click(int Index);
    // Turns the typing aids (SymbolMatic symbols and smart quotes) off or on.
    void mnuFormatRealQuotes_Click();

    // The caption of the auto-correction item for the typing aids' state.
    QString autoCorrectionCaption() const;

private:
    enum class Style { Bold, Italic, Underline, StrikeThru };
    void toggleStyle(Style style);
    void changeCase(bool upper);
    // The active document's text, or nullptr after the no-windows notice.
    qel::RichTextBox *textOrNotice() const;

    FrameContext m_frame;
    FormatBar &m_bar;
};

} // namespace penwhistle
