#pragma once

#include "penwhistle/frame/FrameContext.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace qel {
class RichTextBox;
}

namespace penwhistle {

// What Get Info tells of a selected picture: its goal size in whole pixels and the size of its data as the
// picture's RTF counts it (its hex digits less 4).
struct PictureInfo
{
    int width = 0;
    int height = 0;
    qint64 size = 0;

    bool operator==(const PictureInfo &) const = default;
};

// The first picture of the RTF text, read from its head (up to its first blank): the numbers after "\picwgoal"
// and "\pichgoal", in twips. Nothing when the text holds no picture or its head lacks a goal size.
std::optional<PictureInfo> pictureInfo(const QString &rtf);

// "Length: 5  Starting Position: 10  Line: 1" and the selection's sizes in characters on a second line.
QString selectionInfo(const qel::RichTextBox &box);

// The document's context menu, opened by a right click in a document: the clipboard commands, the fonts of the
// document, the paragraph window, the bullet switch, and information on the selection.
class RightClickMenu final
{
public:
    explicit RightClickMenu(const FrameContext &frame);

    // Sets the items' states and lists the document's fonts as the menu opens.
    void mnuRightClick_Click();
    // Gives the selection the font that font item Index names.
    void mnuRightClickFontsUsedFont_Click(int Index);
    // Tells of the selected picture or text; with nothing selected, opens the file information window.
    void mnuRightClickGetInfo_Click();

private:
    void fillFontItems(const qel::RichTextBox *box);

    FrameContext m_frame;
};

} // namespace penwhistle
