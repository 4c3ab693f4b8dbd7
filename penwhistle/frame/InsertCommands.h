#pragma once

#include "penwhistle/frame/FrameContext.h"

#include <QString>

namespace penwhistle {

class DocumentWindow;

// The Insert menu: pictures, embedded files, dates and times, sample text, symbols and characters by code, the
// start of a web page, the selection's font as CSS, accents, the special-character picker and citations.
class InsertCommands final
{
public:
    // The accents of the Accent submenu, in its order.
    enum class Accent { Acute, Grave, Tilde, Umlaut, Cedilla, Circumflex };

    explicit InsertCommands(const FrameContext &frame);

    void mnuInsertImage_Click();
    void mnuInsertObject_Click();
    void mnuInsertNonbreakingSpace_Click();
    // The Date and Time submenu as it opens: each item shows the present time in its format.
    void mnuInsertDateandTime_Click();
    void mnuInsertDateTime_Click(int Index);
    // What Insert > Date and Time's item Index inserts now.
    QString dateTimeText(int Index) const;
    void mnuInsertSampleSentence_Click(int Index);
    void mnuInsertKS_Click();
    void mnuInsertCharacter_Click();
    void mnuInsertUSymbol_Click();
    void mnuInsertCitation_Click();
    void mnuInsertStartingHTML_Click();
    void mnuInsertSGMLCurrentFontInfo_Click();
    // The next letter typed into the active document takes the accent; nothing without a document.
    void mnuInsertAccent_Click(Accent accent);

private:
    // The active document, or the no-windows notice and nullptr.
    DocumentWindow *activeDocument() const;
    void InsertPictureFile(const QString &path, const QString &verb);
    void insertText(const QString &text);

    FrameContext m_frame;
};

} // namespace penwhistle
