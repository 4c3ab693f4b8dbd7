/*
 * Runs the Format menu's paragraph commands and sets up the menu's state each time it opens.
 * mnuFormat_Click reads the active document's rich text box (style, text length, alignment and
 * back colour) to set checks, captions and enabled items, then rebuilds the fonts-in-document
 * submenu unless the ParseFontTable preference reads 0. Alignment, numbering kind and number style
 * are written as ParaFormat2 records through SetParaFormat, and ReadParaFormat reads them back by
 * mask. After each numbering change, the menu checks are refreshed and the numbering tab is reset.
 * A chosen font item is handed to CharacterFormatCommands with its index.
 */
#include "penwhistle/frame/ParagraphFormatCommands.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/CharacterFormatCommands.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameMenus.h"
#include "platform/core/VbRound.h"
#include "platform/core/VbText.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>

namespace penwhistle {

namespace {

// Indices 0 to 6 name the numbering kind items, and wNumbering is compared against the same
// indices.
constexpr int NumberingKinds = 7; // off, bullets and five number kinds
constexpr int NumberStyleItems = 5; // the heading and four styles
// A number style maps to its item by dividing by this and rounding. For example, a style of 511
// gives 511 / 256 = 1.996, which rounds to item 2.
constexpr int NumberStyleStep = 256;
// The numbering tab, in twips, written after every numbering kind or number style change.
constexpr int NumberingTab = 360;
// documents whose RTF is this long or longer keep the font list they had
constexpr qsizetype FontListRtfLimit = 200000;

// The object name of numbering kind item index, as arrayName builds it for the menu's control
// array.
QString typeItem(int index)
{
    return qel::arrayName(QStringLiteral("mnuFormatBulletStyleSub"), index);
}

QString suffixItem(int index)
{
    return qel::arrayName(QStringLiteral("mnuFormatBulletStyleSuffix"), index);
}

QString fontItem(int index)
{
    // Item 0 of this array survives each rebuild of the submenu, and items from 1 on are created
    // anew.
    return qel::arrayName(QStringLiteral("mnuFormatFontsInDocumentFont"), index);
}

} // namespace

ParagraphFormatCommands::ParagraphFormatCommands(const FrameContext &frame, CharacterFormatCommands &characters)
    : m_frame(frame)
    , m_characters(characters)
{
}

// ---- the Format menu as it opens ----

void ParagraphFormatCommands::mnuFormat_Click()
{
    // Runs before the document check, so the document items are updated even when no document is
    // open.
    const FrameMenus &menus = m_frame.menus;
    menus.EnableDocumentMenus();
    if (QAction *item = menus.menuItem(QStringLiteral("mnuFormatRealQuotes")))
        item->setText(m_characters.autoCorrectionCaption());
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document)
        return;
    qel::RichTextBox &box = *document->rtfText;

    // Underline Style is enabled only when the whole selection is underlined. A mixed selection
    // (no value) or a plain one disables it.
    menus.setItemEnabled(QStringLiteral("mnuFormatUnderlineStyle"), box.SelUnderline() == std::optional<bool>(true));
    const std::pair<const char *, std::optional<bool>> styles[]
        = {{"mnuFormatBold", box.SelBold()}, {"mnuFormatItalic", box.SelItalic()},
            {"mnuFormatUnderline", box.SelUnderline()}, {"mnuFormatstrikethru", box.SelStrikeThru()}};
    for (const auto &[item, value] : styles) {
        if (value) // a mixed style leaves the item as it was
            menus.setItemChecked(QString::fromLatin1(item), *value);
    }

    const bool hasText = box.textLength(false) > 0;
    menus.setItemEnabled(QStringLiteral("mnuFormatCaseUppercase"), hasText);
    menus.setItemEnabled(QStringLiteral("mnuFormatCaseLowercase"), hasText);

    // Only the Alignment mask is read. A value other than the four known ones leaves all four
    // checks clear.
    const std::uint16_t alignment = box.paraFormat(qel::Pfm::Alignment).wAlignment;
    menus.setItemChecked(QStringLiteral("mnuFormatAlignLeft"), alignment == qel::Pfa::Left);
    menus.setItemChecked(QStringLiteral("mnuFormatAlignCenter"), alignment == qel::Pfa::Center);
    menus.setItemChecked(QStringLiteral("mnuFormatAlignRight"), alignment == qel::Pfa::Right);
    menus.setItemChecked(QStringLiteral("mnuFormatAlignJustify"), alignment == qel::Pfa::Justify);

    if (QAction *item = menus.menuItem(QStringLiteral("mnuFormatHighlight1"))) {
        // A back colour of 0 is taken as no highlight, so the caption then offers Highlight.
        const bool highlighted = box.charFormat(qel::Cfm::BackColor).crBackColor != 0;
        item->setText(m_frame.core.str(highlighted ? StringId::Unhighlight : StringId::Highlight));
    }

    // The preference defaults to "1". At 0 the submenu is disabled and not rebuilt, so it keeps
    // whatever items it had.
    if (qel::Val(m_frame.core.prefs().get(QStringLiteral("ParseFontTable"), QStringLiteral("1"))) == 0) {
        menus.setItemEnabled(QStringLiteral("mnuFormatFontsInDocument"), false);
        return;
    }
    menus.setItemEnabled(QStringLiteral("mnuFormatFontsInDocument"), true);
    // The notice is set before the list is read and cleared after it.
    m_frame.frame.setLblSimple(m_frame.core.str(StringId::GettingFontsInDocument));
    fillFontsInDocument(box);
    // the notice goes whatever the list found
    m_frame.frame.setLblSimple(QString());
}

void ParagraphFormatCommands::fillFontsInDocument(qel::RichTextBox &box)
{
    // Without the submenu there is nothing to fill.
    QMenu *fonts = m_frame.menus.menu(QStringLiteral("mnuFormatFontsInDocument"));
    if (!fonts)
        return;
    // Every item except fontItem(0) is deleted, so the loop below finds item 0 again and creates
    // the rest.
    for (QAction *item : fonts->actions()) {
        if (item->objectName() != fontItem(0))
            delete item;
    }
    // the RTF is never shorter than the text, so a long text needs no RTF to tell
    if (box.textLength(false) >= FontListRtfLimit || box.TextRTF().size() >= FontListRtfLimit)
        return;
    // the list ends at the first number the table lacks
    QStringList names;
    // FontTableNames gives optional names in order. The first empty one ends the list, even if
    // later ones are set.
    for (const std::optional<QString> &name : FontTableNames(m_frame.core, &box)) {
        if (!name)
            break;
        names << *name;
    }
    for (int i = 0; i < names.size(); ++i) {
        QAction *item = m_frame.menus.menuItem(fontItem(i));
        if (!item) {
            item = qel::addMenuItem(fonts, fontItem(i), QString());
            // The connection is made only when an item is created. The kept item 0 reuses its
            // earlier connection, so no second handler is added on each opening. The click passes
            // index i on to the character commands.
            QObject::connect(
                item, &QAction::triggered, fonts, [this, i] { m_characters.mnuFormatFontsInDocumentFont_Click(i); });
        }
        QString caption = names[i];
        // The caption doubles each & so the menu shows it literally rather than as a mnemonic. The
        // item's data keeps the name unchanged.
        item->setText(caption.replace(u'&', QStringLiteral("&&")));
        item->setData(names[i]);
    }
}

// ---- alignment ----

void ParagraphFormatCommands::setAlignment(int alignment)
{
    // With no active document, nothing is done.
    if (DocumentWindow *document = m_frame.documents.ActiveForm())
        document->rtfText->SetSelAlignment(alignment);
}

void ParagraphFormatCommands::mnuFormatAlignLeft_Click()
{
    setAlignment(qel::SelAlign::Left);
}

void ParagraphFormatCommands::mnuFormatAlignCenter_Click()
{
    setAlignment(qel::SelAlign::Center);
}

void ParagraphFormatCommands::mnuFormatAlignRight_Click()
{
    setAlignment(qel::SelAlign::Right);
}

void ParagraphFormatCommands::mnuFormatAlignJustify_Click()
{
    // Justify goes through a paragraph format record with only the alignment mask set, not through
    // SetSelAlignment as the other three alignments do.
    qel::ParaFormat2 format;
    format.dwMask = qel::Pfm::Alignment;
    format.wAlignment = qel::Pfa::Justify;
    SetParaFormat(format);
}

// ---- bullets and numbering ----

void ParagraphFormatCommands::mnuFormatBullet_Click()
{
    // The notice appears when no document is open. The box gets the focus before its bullet style
    // is cycled.
    DocumentWindow *document = m_frame.activeDocumentOrNotice();
    if (!document)
        return;
    document->rtfText->setFocus();
    document->rtfText->cycleBulletStyle();
}

void ParagraphFormatCommands::mnuFormatBulletStyle_Click()
{
    const FrameMenus &menus = m_frame.menus;
    // the style items' heading is never chosen
    menus.setItemEnabled(suffixItem(0), false);
    qel::ParaFormat2 format;
    format.dwMask = qel::Pfm::NumberingStyle;
    ReadParaFormat(format);
    // a paragraph without a number style of its own leaves the style items as they were
    if (format.wNumberingStyle != 0) {
        for (int i = 0; i < NumberStyleItems; ++i)
            menus.setItemChecked(suffixItem(i), false);
        // The checked item comes from the style divided by 256, rounded with vbRound. A style of
        // 767 reads 2.996, so item 3 is checked.
        menus.setItemChecked(suffixItem(qel::vbRound(double(format.wNumberingStyle) / NumberStyleStep)), true);
    }
    // The first read replaced the whole record, so the mask is set again for a separate numbering
    // read. A kind outside 0 to 6 leaves no kind item checked.
    format.dwMask = qel::Pfm::Numbering;
    ReadParaFormat(format);
    for (int i = 0; i < NumberingKinds; ++i)
        menus.setItemChecked(typeItem(i), i == format.wNumbering);
}

void ParagraphFormatCommands::mnuFormatBulletStyleSub_Click(int Index)
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document || Index < 0 || Index >= NumberingKinds)
        return;
    // The box's own bullet is switched off before the numbering kind is written. Then the checks
    // are refreshed from the new paragraph format.
    document->rtfText->SetSelBullet(false);
    qel::ParaFormat2 format;
    format.dwMask = qel::Pfm::Numbering;
    format.wNumbering = static_cast<std::uint16_t>(Index);
    SetParaFormat(format);
    mnuFormatBulletStyle_Click();
    SetNumberingTab(NumberingTab);
}

void ParagraphFormatCommands::mnuFormatBulletStyleSuffix_Click(int Index)
{
    // Index 0 is the heading, so only items 1 to 4 set a style.
    if (Index < 1 || Index >= NumberStyleItems)
        return;
    qel::ParaFormat2 format;
    format.dwMask = qel::Pfm::NumberingStyle;
    // item x 256 - 1 reads back as the item, rounded
    format.wNumberingStyle = static_cast<std::uint16_t>(Index * NumberStyleStep - 1);
    SetParaFormat(format);
    mnuFormatBulletStyle_Click();
    SetNumberingTab(NumberingTab);
}

// ---- the paragraph format messages ----

void ParagraphFormatCommands::SetParaFormat(const qel::ParaFormat2 &format)
{
    // the box justifies with its own typography; there is nothing to switch on first
    if (DocumentWindow *document = m_frame.documents.ActiveForm())
        document->rtfText->setParaFormat(format);
}

void ParagraphFormatCommands::ReadParaFormat(qel::ParaFormat2 &format) const
{
    // The record is replaced whole by the box's reading for the same mask. Without a document it
    // stays as the caller left it.
    if (const DocumentWindow *document = m_frame.documents.ActiveForm())
        format = document->rtfText->paraFormat(format.dwMask);
}

void ParagraphFormatCommands::SetNumberingTab(int twips)
{
    qel::ParaFormat2 format;
    format.dwMask = qel::Pfm::NumberingTab;
    // The twips value is narrowed to 16 bits as the record's field holds it.
    format.wNumberingTab = static_cast<std::uint16_t>(twips);
    SetParaFormat(format);
}

} // namespace penwhistle
