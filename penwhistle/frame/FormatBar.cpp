#include "penwhistle/frame/FormatBar.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameMenus.h"
#include "platform/core/Twips.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormLayout.h"

#include <QCollator>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

namespace penwhistle {

namespace {

constexpr int PreviewWidth = 1785;
constexpr int SizeBoxLeft = 3600;
constexpr int SizeBoxWidth = 720;
constexpr int DefaultSizeIndex = 2; // "12"

} // namespace

FormatBar::FormatBar(modMain &core, const DocumentArea &documents, QWidget *parent)
    : ButtonBar(BarKind::Format, parent)
    , m_core(core)
    , m_documents(documents)
{
    setObjectName(QStringLiteral("pctFormat"));
    cboFontFace = new QComboBox(this);
    cboFontFace->setObjectName(QStringLiteral("cboFontFace"));
    cboFontFace->setEditable(true);
    cboFontFace->setEditText(QStringLiteral("Times New Roman"));
    cboFontFace->setToolTip(QStringLiteral("Font selector"));
    cboFontFace->setGeometry(3, 3, 180, 22);
    cboFontSize = new QComboBox(this);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize->setEditable(true);
    cboFontSize->setToolTip(QStringLiteral("Size selector"));
    cboFontSize->addItems(
        {"08", "10", "12", "14", "16", "18", "20", "22", "24", "26", "30", "36", "42", "48", "54", "60", "66", "72"});
    cboFontSize->setGeometry(qel::twipsToPixels(SizeBoxLeft), 3, qel::twipsToPixels(SizeBoxWidth), 22);

    txtPreview = new QLineEdit(this);
    txtPreview->setObjectName(QStringLiteral("txtPreview"));
    txtPreview->setReadOnly(true);
    txtPreview->setFrame(false);
    txtPreview->setGeometry(cboFontFace->geometry().adjusted(2, 2, -20, -2));
    txtPreview->hide();
    connect(txtPreview, &QLineEdit::textChanged, this, &FormatBar::txtPreview_Change);
}

void FormatBar::txtPreview_Change(const QString &text)
{
    if (text.isEmpty())
        return;
    if (DocumentWindow *document = m_documents.ActiveForm()) {
        QFont look(document->rtfText->SelFontName().value_or(QString()));
        txtPreview->setFont(look);
    }
    txtPreview->resize(qel::twipsToPixels(PreviewWidth), txtPreview->height());
    txtPreview->show();
}

void FormatBar::ChangeFont(int lngFontIndex)
{
    DocumentWindow *document = m_documents.ActiveForm();
    if (!document) {
        m_core.ShowNoWindowsNotice();
        return;
    }
    if (lngFontIndex < 0 || lngFontIndex >= int(m_quickFonts.size())) {
        m_core.HandleError(
            QStringLiteral("changing font"), UnspecifiedFile, qel::makeError(qel::ErrorNumber::SubscriptOutOfRange));
        return;
    }
    lngQuickFontIndex = lngFontIndex;
    const QuickFontSlot &slot = m_quickFonts[lngFontIndex];
    qel::RichTextBox &box = *document->rtfText;
    box.SetSelFontName(slot.fontName);
    box.SetSelFontSize(slot.size);
    box.SetSelColor(qel::OleColor(slot.colour));
    cboFontSize->setEditText(QString::number(slot.size));
    cboFontFace->setEditText(slot.fontName);
    box.SetSelBold(slot.bold);
    box.SetSelItalic(slot.italic);
    box.SetSelUnderline(slot.underline);
    box.SetSelStrikeThru(slot.strikethru);
    txtPreview->setText(QStringLiteral(" ") + box.SelFontName().value_or(QString()));
    RefreshStyleButtons();
}

void FormatBar::setFontBoxes(const QString &face, const QString &size, const QString &preview)
{
    cboFontFace->setEditText(face);
    cboFontSize->setEditText(size);
    setFontPreview(preview);
}

void FormatBar::setFontPreview(const QString &preview)
{
    txtPreview->setText(preview);
}

void FormatBar::fillFontList()
{
    QStringList families = QFontDatabase::families();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(families.begin(), families.end(),
        [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    const QString shown = cboFontFace->currentText();
    cboFontFace->clear();
    cboFontFace->addItems(families);
    cboFontFace->setEditText(shown);
}

void FormatBar::applyQuickFontDefaults()
{
    cboFontSize->setCurrentIndex(DefaultSizeIndex);
    m_quickFonts = quickFontDefaults();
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
    QuickFontSlot &slot = m_quickFonts[lngQuickFontIndex];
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
