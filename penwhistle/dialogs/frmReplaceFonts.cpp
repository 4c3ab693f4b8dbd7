/*
 * Renames one entry of the active document's RTF font table, so text set in that font shows in
 * another. showFor opens the dialog modally over the frame only when there is a document. The
 * constructor builds the controls and fills both boxes in Form_Load: installed families sorted
 * without regard to case, and the document's font table names, each item carrying its font number
 * as data. Replace checks the typed name with isUsableFontName, rewrites the document's whole RTF
 * through replaceFontName and puts it back with SetTextRTF. The document is held by QPointer, so a
 * window that has gone makes Replace just close.
 */
#include "penwhistle/dialogs/frmReplaceFonts.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormLayout.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace penwhistle {

namespace {

constexpr int ReplaceFontsFormWidth = 4110;
constexpr int ReplaceFontsFormHeight = 1875;
const QString FontTable = QStringLiteral("{\\fonttbl");
const QString TableEnd = QStringLiteral(";}}");

} // namespace

// Searches only between the first "{\fonttbl" and the first ";}}" after it. Example:
// "{\fonttbl{\f0 Arial;}{\f12 Courier;}}" with fontNumber 1 finds "{\f1" only inside "{\f12",
// where the next character is a digit, so the result is nothing; with fontNumber 12 the entry
// matches and becomes "{\f12 " + newName + ";}}".
std::optional<QString> replaceFontName(const QString &rtf, int fontNumber, const QString &newName)
{
    const qsizetype table = rtf.indexOf(FontTable);
    if (table < 0)
        return std::nullopt;
    const qsizetype end = rtf.indexOf(TableEnd, table);
    if (end < 0)
        return std::nullopt;
    // the entry of exactly this number: "{\f1" must not find "{\f12"
    const QString tag = QStringLiteral("{\\f") + QString::number(fontNumber);
    qsizetype entry = -1;
    // from < end keeps the search inside the font table, so a "{\f" group after it is never taken.
    for (qsizetype from = rtf.indexOf(tag, table); from >= 0 && from < end; from = rtf.indexOf(tag, from + 1)) {
        const qsizetype after = from + tag.size();
        // A tag that ends the text has no following character to test and is not taken.
        if (after < rtf.size() && !rtf.at(after).isDigit()) {
            entry = from;
            break;
        }
    }
    if (entry < 0)
        return std::nullopt;
    // The first blank after the tag starts the name, so control words such as "\fswiss\fcharset0"
    // before it stay as they are.
    const qsizetype blank = rtf.indexOf(u' ', entry);
    const qsizetype semicolon = blank < 0 ? -1 : rtf.indexOf(u';', blank);
    // The name's semicolon must lie inside the table. In the example the last entry's semicolon is
    // the one that starts ";}}", which equals end and is accepted.
    if (blank < 0 || semicolon < 0 || semicolon > end)
        return std::nullopt;
    // left(blank + 1) keeps the blank, and mid(semicolon) keeps the semicolon and everything after
    // it.
    return rtf.left(blank + 1) + newName + rtf.mid(semicolon);
}

// A name of blanks only is refused like an empty one, and so are control characters below 32,
// along with the characters that would end an entry or a group.
bool isUsableFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    return std::none_of(name.cbegin(), name.cend(),
        [](QChar c) { return c == u'\\' || c == u'{' || c == u'}' || c == u';' || c.unicode() < 32; });
}

frmReplaceFonts::frmReplaceFonts(modMain &core, DocumentWindow &document, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_core(core)
    , m_document(&document)
{
    setObjectName(QStringLiteral("frmReplaceFonts"));
    createControls();
    connect(cmdReplace, &QPushButton::clicked, this, &frmReplaceFonts::cmdReplace_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReplaceFonts::cmdCancel_Click);
    Form_Load();
}

frmReplaceFonts *frmReplaceFonts::showFor(modMain &core, FrameServices &frame)
{
    DocumentWindow *document = documentForDialog(core, frame);
    if (!document)
        return nullptr;
    auto *window = new frmReplaceFonts(core, *document, frame.frameWidget());
    showModal(window);
    return window;
}

void frmReplaceFonts::createControls()
{
    setWindowTitle(QStringLiteral("Replace Fonts"));
    dressDialog(*this);
    QFont font = this->font();
    // The form's stored outer size, turned into a client size for a fixed tool window border.
    setFixedSize(
        qel::clientTwips({ReplaceFontsFormWidth, ReplaceFontsFormHeight}, qel::FormBorder::FixedToolWindow).toPixels());

    const std::pair<const char *, qel::TwipsRect> labels[]
        = {{"Replace:", {120, 195, 780, 195}}, {"With:", {120, 615, 780, 195}}};
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(labels[i].first), this);
        Label1[i]->setObjectName(qel::arrayName(QStringLiteral("Label1"), i));
        qel::placeTwips(Label1[i], labels[i].second);
    }
    cboCurrFonts = new QComboBox(this);
    cboCurrFonts->setObjectName(QStringLiteral("cboCurrFonts"));
    cboCurrFonts->setEditable(true);
    // Replace reads this box by its current item, not by edited text, and Return does not add
    // typed text as an item.
    cboCurrFonts->setInsertPolicy(QComboBox::NoInsert);
    qel::placeTwips(cboCurrFonts, {900, 150, 3000, 315});
    cboFonts = new QComboBox(this);
    cboFonts->setObjectName(QStringLiteral("cboFonts"));
    cboFonts->setEditable(true);
    cboFonts->setInsertPolicy(QComboBox::NoInsert);
    qel::placeTwips(cboFonts, {900, 570, 3000, 315});
    // each box is read by its label's name
    qel::labelField(Label1[0], cboCurrFonts);
    qel::labelField(Label1[1], cboFonts);

    cmdReplace = new QPushButton(QStringLiteral("&Replace"), this);
    cmdReplace->setObjectName(QStringLiteral("cmdReplace"));
    // Enter triggers Replace; Cancel takes no default role when focused.
    cmdReplace->setDefault(true);
    qel::placeTwips(cmdReplace, {1560, 1020, 1140, 345});
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    qel::placeTwips(cmdCancel, {2760, 1020, 1140, 345});
}

void frmReplaceFonts::Form_Load()
{
    QStringList installed = plainFamilyNames(QFontDatabase::families());
    // Sorted without regard to case, so "arial" falls between "Arial Black" and "Calibri" rather
    // than after all capitals.
    std::sort(installed.begin(), installed.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    cboFonts->addItems(installed);

    const qel::RichTextBox *box = m_document ? m_document->rtfText : nullptr;
    // The current-fonts box stays empty unless the lookup of entry 0 succeeds.
    if (box && GetFontName(m_core, box, 0, true).ok()) {
        const qel::Result<int> last = GetFontCount(box);
        // GetFontCount is used as the last number, so the loop includes it; a number whose name
        // lookup fails gets no item.
        for (int i = 0; last.ok() && i <= *last; ++i) {
            // the item keeps its font number, so a table with a gap still replaces the right entry
            if (const qel::Result<QString> name = GetFontName(m_core, box, i, false); name.ok())
                cboCurrFonts->addItem(*name, i);
        }
    }
    // An empty current-fonts box keeps index -1, which Replace treats as nothing to do.
    cboCurrFonts->setCurrentIndex(cboCurrFonts->count() > 0 ? 0 : -1);
    cboFonts->setCurrentIndex(cboFonts->count() > 0 ? 0 : -1);
}

void frmReplaceFonts::cmdReplace_Click()
{
    const int index = cboCurrFonts->currentIndex();
    // Without a document, its rich text box or a chosen entry there is nothing to rename.
    if (!m_document || !m_document->rtfText || index < 0) {
        close();
        return;
    }
    const QString newName = cboFonts->currentText();
    if (!isUsableFontName(newName)) {
        m_core.ShowMsgBox(QStringLiteral("The font name you typed cannot be used."),
            QStringLiteral("A font name cannot be empty or hold the characters \\ { } or ;."), MsgStyle::Exclamation,
            QString(), QString(), QStringLiteral("&OK"), 0);
        // The dialog stays open so the name can be retyped.
        return;
    }
    // Choosing the name the entry already has leaves the document untouched.
    if (newName != cboCurrFonts->itemText(index)) {
        const std::optional<QString> rtf
            = replaceFontName(m_document->rtfText->TextRTF(), cboCurrFonts->itemData(index).toInt(), newName);
        // When the table or entry cannot be found the document is left as it was, and the dialog
        // still closes.
        if (rtf)
            m_document->rtfText->SetTextRTF(*rtf);
    }
    close();
}

void frmReplaceFonts::cmdCancel_Click()
{
    reject();
}

} // namespace penwhistle
