#include "penwhistle/frame/FormatBar.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/QuickFont.h"
#include "platform/richtext/RichTextBox.h"

#include <QMenu>

namespace penwhistle {

FormatBar::FormatBar(modMain &core, const DocumentArea &documents, QWidget *parent)
    : ButtonBar(BarKind::Format, parent)
    , m_core(core)
    , m_documents(documents)
{
    setObjectName(QStringLiteral("pctFormat"));
    m_quickFont = new QuickFont(core, documents, *this);
    cboFontFace = m_quickFont->cboFontFace;
    cboFontSize = m_quickFont->cboFontSize;
    txtPreview = m_quickFont->txtPreview;
}

const std::array<QuickFontSlot, 4> &FormatBar::quickFonts() const
{
    return m_quickFont->quickFontSlots;
}

QuickFontSlot &FormatBar::currentQuickFont()
{
    return m_quickFont->quickFontSlots[m_quickFont->lngQuickFontIndex];
}

// ---- the format buttons ----

void FormatBar::RefreshStyleButtons()
{
    DocumentWindow *document = m_documents.ActiveForm();
    if (!document)
        return;
    const qel::RichTextBox &box = *document->rtfText;
    const std::pair<int, std::optional<bool>> styles[]
        = {{FormatIndex::Bold, box.SelBold()}, {FormatIndex::Italic, box.SelItalic()},
            {FormatIndex::Underline, box.SelUnderline()}, {FormatIndex::StrikeThru, box.SelStrikeThru()}};
    for (const auto &[index, value] : styles) {
        if (value)
            CheckBoxFormat(index, *value);
    }
}

void FormatBar::imgFormat_Click(int Index)
{
    DocumentWindow *document = m_documents.ActiveForm();
    if (!document) {
        m_core.ShowNoWindowsNotice();
        return;
    }
    qel::RichTextBox &box = *document->rtfText;
    switch (Index) {
    case FormatIndex::Bold:
    case FormatIndex::Italic:
    case FormatIndex::Underline:
    case FormatIndex::StrikeThru:
        toggleStyle(Index);
        break;
    case FormatIndex::AlignLeft:
        box.SetSelAlignment(qel::SelAlign::Left);
        break;
    case FormatIndex::Center:
        box.SetSelAlignment(qel::SelAlign::Center);
        break;
    case FormatIndex::AlignRight:
        box.SetSelAlignment(qel::SelAlign::Right);
        break;
    case FormatIndex::Justify:
        if (m_menus)
            m_menus->runItem(QStringLiteral("mnuFormatAlignJustify"));
        break;
    case FormatIndex::Bullets:
        // a selection that is partly a list keeps its paragraphs; the button only loses its check
        if (const std::optional<bool> bullet = box.SelBullet()) {
            box.SetSelBullet(!*bullet);
            CheckBoxFormat(Index, box.SelBullet().value_or(false));
        } else {
            CheckBoxFormat(Index, false);
        }
        break;
    case FormatIndex::UnderlineArrow:
    case FormatIndex::BulletArrow:
        if (m_menus)
            popupUnder(m_menus->menu(QString::fromLatin1(
                           Index == FormatIndex::UnderlineArrow ? "mnuFormatUnderlineStyle" : "mnuFormatBulletStyle")),
                Index);
        break;
    case FormatIndex::Superscript:
    case FormatIndex::Subscript:
        if (m_menus)
            m_menus->runItem(
                QString::fromLatin1(Index == FormatIndex::Superscript ? "mnuFormatSuperscript" : "mnuFormatSubscript"));
        break;
    default:
        break;
    }
    // whatever was clicked, the alignment buttons show the selection's alignment
    refreshAlignmentChecks();
}

void FormatBar::toggleStyle(int index)
{
    qel::RichTextBox &box = *m_documents.ActiveForm()->rtfText;
    QuickFontSlot &slot = currentQuickFont();
    std::optional<bool> now;
    switch (index) {
    case FormatIndex::Bold:
        box.SetSelBold(toggledStyle(box.SelBold(), MixedStyle::CountsAsOff));
        now = box.SelBold();
        slot.bold = !slot.bold;
        break;
    case FormatIndex::Italic:
        box.SetSelItalic(toggledStyle(box.SelItalic(), MixedStyle::CountsAsOff));
        now = box.SelItalic();
        slot.italic = !slot.italic;
        break;
    case FormatIndex::Underline:
        box.SetSelUnderline(toggledStyle(box.SelUnderline(), MixedStyle::CountsAsOff));
        now = box.SelUnderline();
        slot.underline = !slot.underline;
        break;
    default:
        box.SetSelStrikeThru(toggledStyle(box.SelStrikeThru(), MixedStyle::CountsAsOff));
        now = box.SelStrikeThru();
        slot.strikethru = !slot.strikethru;
        break;
    }
    CheckBoxFormat(index, now.value_or(false));
}

void FormatBar::refreshAlignmentChecks()
{
    const DocumentWindow *document = m_documents.ActiveForm();
    if (!document)
        return;
    const std::uint16_t alignment = document->rtfText->paraFormat(qel::Pfm::Alignment).wAlignment;
    CheckBoxFormat(FormatIndex::AlignLeft, alignment == qel::Pfa::Left);
    CheckBoxFormat(FormatIndex::Center, alignment == qel::Pfa::Center);
    CheckBoxFormat(FormatIndex::AlignRight, alignment == qel::Pfa::Right);
    CheckBoxFormat(FormatIndex::Justify, alignment == qel::Pfa::Justify);
}

void FormatBar::backgroundPress(Qt::MouseButton button, const QPoint &globalPosition)
{
    if (button == Qt::RightButton && m_menus) {
        if (QMenu *view = m_menus->menu(QStringLiteral("mnuView")))
            popupMenu(view, globalPosition);
    }
}

} // namespace penwhistle
