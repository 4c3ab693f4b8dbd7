#include "penwhistle/frame/FormatBar.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "platform/core/Twips.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormLayout.h"

#include <QCollator>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLineEdit>
#include <algorithm>

namespace penwhistle {

namespace {

constexpr int FormatButtonCount = 16;
constexpr int FormatButtonWidth = 360; // twips per format-bar button, left of the first at FormatBarLeft
constexpr int FormatBarLeft = 5760;
constexpr int CheckFrameSize = 345;
constexpr int PreviewWidth = 1785;
constexpr int SizeBoxLeft = 3600;
constexpr int SizeBoxWidth = 720;
constexpr int DefaultSizeIndex = 2; // "12"

} // namespace

FormatBar::FormatBar(modMain &core, const DocumentArea &documents, QWidget *parent)
    : QWidget(parent)
    , m_core(core)
    , m_documents(documents)
{
    setObjectName(QStringLiteral("pctFormat"));
    setFixedHeight(qel::twipsToPixels(BarHeight));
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
    shpDownFormat = new QFrame(this);
    shpDownFormat->setObjectName(QStringLiteral("shpDownFormat"));
    shpDownFormat->setFrameShape(QFrame::Box);
    shpDownFormat->hide();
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

void FormatBar::CheckBoxFormat(int index, bool check)
{
    if (index < 0 || index >= FormatButtonCount)
        return;
    QFrame *&shape = shpCheckFormat[index];
    if (!shape) {
        shape = new QFrame(this);
        shape->setObjectName(qel::arrayName(QStringLiteral("shpCheckFormat"), index + 1));
        shape->setFrameShape(QFrame::Box);
        shape->setGeometry(
            qel::TwipsRect {FormatBarLeft + index * FormatButtonWidth - 15, 15, CheckFrameSize, CheckFrameSize}
                .toPixels());
    }
    shape->setVisible(check);
}

bool FormatBar::formatChecked(int index) const
{
    return index >= 0 && index < FormatButtonCount && shpCheckFormat[index] && !shpCheckFormat[index]->isHidden();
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
    // the style buttons follow the selection
    const std::pair<int, std::optional<bool>> styles[]
        = {{0, box.SelBold()}, {1, box.SelItalic()}, {2, box.SelUnderline()}, {4, box.SelStrikeThru()}};
    for (const auto &[index, value] : styles) {
        if (value)
            CheckBoxFormat(index, *value);
    }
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

} // namespace penwhistle
