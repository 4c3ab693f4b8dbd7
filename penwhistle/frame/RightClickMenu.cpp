/*
 * Prepares and answers the document's context menu. Cut and Copy are enabled by the selection, the
 * fonts of the document's font table are listed as items that set the selection's font, and Get
 * Info describes the selection. The free helpers pictureInfo and selectionInfo read the
 * selection's RTF and text for Get Info. The status label shows a notice while the font table is
 * read and while the information is gathered, and is cleared afterwards. mnuRightClick_Click
 * rebuilds the font items and connects the handlers of those after the first, so it must run
 * before they are clicked.
 */
#include "penwhistle/frame/RightClickMenu.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameMenus.h"
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/core/VbText.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>

namespace penwhistle {

namespace {

constexpr int GettingFontsInDocument = 1172; // "Getting Fonts in Document..."
constexpr int GettingContextInfo = 1184; // "Getting contextual information..."
constexpr qsizetype PictureDataOverhead = 4;
const QString PictureStart = QStringLiteral("{\\pict");
const QString FontItem = QStringLiteral("mnuRightClickFontsUsedFont");
const QString FontsMenu = QStringLiteral("mnuRightClickFontsUsed");

// The whole number that follows a word in a picture's head, up to the next word or the head's end; nothing when
// the word is missing or no number follows it.
std::optional<long long> numberAfter(const QString &head, QLatin1StringView word)
{
    const qsizetype at = head.indexOf(word);
    if (at < 0)
        return std::nullopt;
    const qsizetype from = at + word.size();
    qsizetype to = from;
    // The number ends at the next backslash or blank: in the head "{\pict\picwgoal1440\pichgoal720
    // ", the word \picwgoal yields 1440.
    while (to < head.size() && head.at(to) != u'\\' && head.at(to) != u' ')
        ++to;
    bool ok = false;
    // An empty span, as when a backslash follows the word at once, fails the conversion and gives
    // nothing.
    const long long number = QStringView(head).mid(from, to - from).toLongLong(&ok);
    return ok ? std::optional<long long>(number) : std::nullopt;
}

} // namespace

std::optional<PictureInfo> pictureInfo(const QString &rtf)
{
    const qsizetype start = rtf.indexOf(PictureStart);
    if (start < 0)
        return std::nullopt;
    // The head runs from {\pict to the first blank after it, blank included, so the last control
    // word's number is ended by that blank.
    const qsizetype blank = rtf.indexOf(u' ', start);
    if (blank < 0)
        return std::nullopt;
    const QString head = rtf.mid(start, blank - start + 1);
    const auto width = numberAfter(head, QLatin1StringView("\\picwgoal"));
    const auto height = numberAfter(head, QLatin1StringView("\\pichgoal"));
    if (!width || !height)
        return std::nullopt;
    // The first closing brace after {\pict bounds the data. A missing brace gives -1, and with it
    // a data size of 0.
    const qsizetype end = rtf.indexOf(u'}', start);
    // the characters between the head and the group's end, less the part that is no picture data
    const qsizetype data = end > blank ? end - blank - 1 - PictureDataOverhead : 0;
    // The goal sizes are in twips; dividing by qel::TwipsPerPixel and rounding with vbRound gives
    // pixels. max keeps the size at 0 when the data is shorter than the overhead.
    return PictureInfo {qel::vbRound(double(*width) / qel::TwipsPerPixel),
        qel::vbRound(double(*height) / qel::TwipsPerPixel), std::max<qsizetype>(data, 0)};
}

QString selectionInfo(const qel::RichTextBox &box)
{
    const int start = box.SelStart();
    // The line number is GetLineFromChar plus one, so the first line reads 1. The three counts are
    // the lengths of the selection's text, of the selection's RTF and of the whole document's RTF.
    return QStringLiteral("Length: %1  Starting Position: %2  Line: %3\r\nStandalone bytes: %4 (Includes %5/%6)")
        .arg(box.SelLength())
        .arg(start)
        .arg(box.GetLineFromChar(start) + 1)
        .arg(box.SelText().size())
        .arg(box.SelRTF().size())
        .arg(box.TextRTF().size());
}

RightClickMenu::RightClickMenu(const FrameContext &frame)
    : m_frame(frame)
{
}

void RightClickMenu::mnuRightClick_Click()
{
    const DocumentWindow *document = m_frame.documents.ActiveForm();
    const qel::RichTextBox *box = document ? document->rtfText : nullptr;
    const bool selected = box && box->SelLength() != 0;
    m_frame.menus.setItemEnabled(QStringLiteral("mnuRightClickCut"), selected);
    m_frame.menus.setItemEnabled(QStringLiteral("mnuRightClickCopy"), selected);

    // ParseFontTable defaults to "1". Any value that Val reads as 0, non-numeric text included,
    // disables the Fonts Used submenu and skips the scan.
    const bool listFonts
        = qel::Val(m_frame.core.prefs().get(QStringLiteral("ParseFontTable"), QStringLiteral("1"))) != 0;
    m_frame.menus.setItemEnabled(FontsMenu, listFonts);
    if (!listFonts)
        return;
    m_frame.frame.setLblSimple(m_frame.core.str(GettingFontsInDocument));
    fillFontItems(box);
    m_frame.frame.setLblSimple(QString());
}

void RightClickMenu::fillFontItems(const qel::RichTextBox *box)
{
    QMenu *fonts = m_frame.menus.menu(FontsMenu);
    if (!fonts)
        return;
    // item 0 stays; the items after it belong to the document the menu opened on last
    for (QAction *item : fonts->actions()) {
        // Deleting an action also drops its triggered connection, so items from earlier fills
        // leave no handlers behind.
        if (item->objectName() != qel::arrayName(FontItem, 0)) {
            fonts->removeAction(item);
            delete item;
        }
    }
    QAction *first = m_frame.menus.menuItem(qel::arrayName(FontItem, 0));
    // Item 0 stays hidden unless the table has a name at index 0.
    if (first)
        first->setVisible(false);
    const std::vector<std::optional<QString>> names = FontTableNames(m_frame.core, box);
    for (int i = 0; i < int(names.size()); ++i) {
        const std::optional<QString> &name = names[std::size_t(i)];
        // a number missing from the table gets no item
        if (!name || name->isEmpty())
            continue;
        // Table index i becomes item i, so a gap in the table leaves a gap in the item numbers. A
        // click passes i back, and the handler finds its item by that name.
        QAction *item = i == 0 ? first : qel::addMenuItem(fonts, qel::arrayName(FontItem, i), QString());
        if (!item)
            continue;
        if (i != 0)
            QObject::connect(item, &QAction::triggered, fonts, [this, i] { mnuRightClickFontsUsedFont_Click(i); });
        // The raw name goes into the item's data and the escaped copy into its text, so the click
        // handler reads the data.
        item->setData(*name);
        // an ampersand in a name is shown, not taken as the item's access key
        item->setText(QString(*name).replace(u'&', QStringLiteral("&&")));
        item->setVisible(true);
    }
}

void RightClickMenu::mnuRightClickFontsUsedFont_Click(int Index)
{
    const QAction *item = m_frame.menus.menuItem(qel::arrayName(FontItem, Index));
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!item || !document)
        return;
    const QString name = item->data().toString();
    // An item without a name in its data leaves the selection's font unchanged.
    if (!name.isEmpty())
        document->rtfText->SetSelFontName(name);
}

void RightClickMenu::mnuRightClickGetInfo_Click()
{
    FrameServices &frame = m_frame.frame;
    frame.setLblSimple(QString());
    frame.setLblSimple(m_frame.core.str(GettingContextInfo));
    const DocumentWindow *document = m_frame.documents.ActiveForm();
    const qel::RichTextBox *box = document ? document->rtfText : nullptr;
    // With nothing selected, the menu item mnuFileGetInfo is run instead of either message.
    if (!box || box->SelText().isEmpty()) {
        m_frame.menus.runItem(QStringLiteral("mnuFileGetInfo"));
    } else if (const auto picture = pictureInfo(box->SelRTF())) {
        m_frame.core.ShowMsgBox(QStringLiteral("Picture Info"),
            QStringLiteral("Width: %1px  Height: %2px\r\nSize: %3")
                .arg(picture->width)
                .arg(picture->height)
                .arg(FormatByteSize(picture->size, true)),
            MsgStyle::Information, QString(), QString(), QStringLiteral("&OK"), 0);
    } else {
        // text, or a picture whose size cannot be read
        m_frame.core.ShowMsgBox(QStringLiteral("Selection Info"), selectionInfo(*box), MsgStyle::Information, QString(),
            QString(), QStringLiteral("&OK"), 0);
    }
    frame.setLblSimple(QString());
}

} // namespace penwhistle
