#pragma once

#include "penwhistle/frame/FrameContext.h"

#include <QStringList>

namespace qel {
class RichTextBox;
struct ParaFormat2;
} // namespace qel

namespace penwhistle {

class CharacterFormatCommands;

// The Format menu's paragraph commands (alignment, bullets and numbering with their number style and numbering
// tab) and the state the whole Format menu shows as it opens.
class ParagraphFormatCommands final
{
public:
    ParagraphFormatCommands(const FrameContext &frame, CharacterFormatCommands &characters);

    // The Format menu as it opens: the document items, the auto-correction caption and, with a document, the
    // style checks, the case items, the alignment checks, the highlight caption and the document's fonts.
    void mnuFormat_Click();

    void mnuFormatAlignLeft_Click();
    void mnuFormatAlignCenter_Click();
    void mnuFormatAlignRight_Click();
    void mnuFormatAlignJustify_Click();
    // The box's own bullet switch (Ctrl+Shift+L).
    void mnuFormatBullet_Click();
    // Checks the Bullets and Numbering items of the selection's numbering kind and number style.
    void mnuFormatBulletStyle_Click();
    // Numbering kind Index: off, bullets, 1 2 3, a b c, A B C, i ii iii, I II III.
    void mnuFormatBulletStyleSub_Click(int Index);
    // Number style Index (1 to 4): "1)", "(1)", "1." and "1".
    void mnuFormatBulletStyleSuffix_Click(int Index);

    // The paragraph format messages of the active document; no document, nothing done.
    void SetParaFormat(const qel::ParaFormat2 &format);
    void ReadParaFormat(qel::ParaFormat2 &format) const;
    void SetNumberingTab(int twips);

private:
    void fillFontsInDocument(qel::RichTextBox &box);
    void setAlignment(int alignment);

    FrameContext m_frame;
    CharacterFormatCommands &m_characters;
};

} // namespace penwhistle
