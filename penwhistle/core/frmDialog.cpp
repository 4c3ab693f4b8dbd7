/*
 * Builds, fills, lays out and runs the program's own message box. The constructor calls
 * createControls, connectHandlers, fill and layoutControls in that order; fill sets the texts that
 * layoutControls measures, so the layout must come after it. A button press stores its index plus
 * one and accepts the dialog, and FrmDialogPresenter reads that value after exec returns. The Copy
 * and Log actions share the same boxText.
 */
#include "penwhistle/core/frmDialog.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/FormColours.h"
#include "platform/ui/KeyboardReturn.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace penwhistle {

namespace {

// Sizes are in pixels; each twip note gives the same size at 15 twips to a pixel, e.g. 6105 / 15 =
// 407.
constexpr int InnerWidth = 407; // 6105 twips
constexpr int DesignHeight = 150; // 2250 twips
constexpr int ButtonWidth = 75; // 1125 twips
constexpr int ButtonHeight = 23; // 345 twips
constexpr int IconSize = 32;
constexpr int Margin = 24;
constexpr int IconTop = 15;
constexpr int IconGap = 16;
constexpr int InfoGap = 8;
constexpr int ButtonGap = 12;
constexpr int BottomGap = 20;

// Index 0 to 3 gives the warning, critical, information and question icons at 32 pixels; these are
// the defaults that imgTemp starts with.
QPixmap builtInIcon(int index)
{
    static const QStyle::StandardPixmap kinds[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion};
    return QApplication::style()->standardIcon(kinds[index]).pixmap(IconSize, IconSize);
}

} // namespace

frmDialog::frmDialog(const OwnBoxContent &content, Logger logger, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowCloseButtonHint)
    , m_logger(std::move(logger))
{
    setObjectName(QStringLiteral("frmDialog"));
    setWindowTitle(QString());
    qel::setOwnGround(this, Qt::white);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    createControls();
    connectHandlers();
    fill(content);
    layoutControls();
}

void frmDialog::createControls()
{
    // Auto-default is off so that the default button stays the one fill chooses, even when focus
    // moves to another button.
    for (int i = 0; i < 3; ++i) {
        cmdButton[i] = new QPushButton(this);
        cmdButton[i]->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
        cmdButton[i]->setAutoDefault(false);
        cmdButton[i]->resize(ButtonWidth, ButtonHeight);
    }
    cmdButton[0]->setText(QStringLiteral("&OK"));
    // These texts last only until fill replaces them, which the constructor always calls.
    lblMsg = new QLabel(QStringLiteral("This message box is not being displayed properly."), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    QFont bold = lblMsg->font();
    bold.setBold(true);
    lblMsg->setFont(bold);
    lblInfo
        = new QLabel(QStringLiteral("Try freeing more system resources and/or completing your request again."), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    for (QLabel *label : {lblMsg, lblInfo}) {
        label->setWordWrap(true);
        // Plain text, so a message containing "<" or "&" is shown as written and not read as
        // markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(Margin, IconTop, IconSize, IconSize);
    for (int i = 0; i < 4; ++i) {
        imgTemp[i] = new QLabel(this);
        imgTemp[i]->setObjectName(QStringLiteral("imgTemp(%1)").arg(i));
        imgTemp[i]->setPixmap(builtInIcon(i));
        imgTemp[i]->hide();
    }
    mnuRightClick = new QMenu(this);
    mnuRightClick->setObjectName(QStringLiteral("mnuRightClick"));
    mnuRightClickCopy = mnuRightClick->addAction(QStringLiteral("&Copy"));
    mnuRightClickCopy->setObjectName(QStringLiteral("mnuRightClickCopy"));
    mnuRightClickCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuRightClickLog = mnuRightClick->addAction(QStringLiteral("&Log"));
    mnuRightClickLog->setObjectName(QStringLiteral("mnuRightClickLog"));
    mnuRightClickLog->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // the shortcuts work while the menu is closed
    addAction(mnuRightClickCopy);
    addAction(mnuRightClickLog);
    // The design height only; layoutControls later fixes the real height from the wrapped texts.
    resize(InnerWidth, DesignHeight);
}

void frmDialog::connectHandlers()
{
    for (int i = 0; i < 3; ++i)
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    connect(mnuRightClickCopy, &QAction::triggered, this, &frmDialog::mnuRightClickCopy_Click);
    connect(mnuRightClickLog, &QAction::triggered, this, &frmDialog::mnuRightClickLog_Click);
}

void frmDialog::fill(const OwnBoxContent &content)
{
    for (int i = 0; i < 3; ++i) {
        cmdButton[i]->setText(content.captions[i]);
        // An empty caption hides its button; the other buttons keep their indexes and places.
        cmdButton[i]->setVisible(!content.captions[i].isEmpty());
    }
    for (int i = 0; i < 4; ++i) {
        if (!content.icons[i].isNull())
            imgTemp[i]->setPixmap(content.icons[i]);
    }
    lblMsg->setText(content.message);
    lblInfo->setText(content.info);
    // iconIndex picks one of the four imgTemp pixmaps, so an icon the content supplies at that
    // index replaces the built-in one.
    imgIcon->setPixmap(imgTemp[content.iconIndex]->pixmap());
    QPushButton *chosen = cmdButton[content.defaultIndex];
    // The default button is the one Enter presses; it also gets the first focus.
    chosen->setDefault(true);
    chosen->setFocus();
}

void frmDialog::layoutControls()
{
    // With the icon at 24 and 32 wide: msgLeft = 24 + 32 + 16 = 72, textWidth = 407 - 72 - 24 =
    // 311.
    const int msgLeft = imgIcon->x() + imgIcon->width() + IconGap;
    const int textWidth = InnerWidth - msgLeft - Margin;
    // heightForWidth gives the wrapped height, so a longer message pushes the info label and the
    // buttons down.
    lblMsg->setGeometry(msgLeft, IconTop, textWidth, lblMsg->heightForWidth(textWidth));
    lblInfo->setGeometry(
        msgLeft, lblMsg->y() + lblMsg->height() + InfoGap, textWidth, lblInfo->heightForWidth(textWidth));
    // One button height of space is left between the info text and the button row.
    const int buttonTop = lblInfo->y() + lblInfo->height() + ButtonHeight;
    // Button 0 sits at the right edge, 407 - 24 - 75 = 308; button 1 goes to 308 - 12 - 75 = 221;
    // button 2 lines up with the text at 72.
    cmdButton[0]->move(InnerWidth - Margin - ButtonWidth, buttonTop);
    cmdButton[1]->move(cmdButton[0]->x() - ButtonGap - ButtonWidth, buttonTop);
    cmdButton[2]->move(lblInfo->x(), buttonTop);
    // Height = buttonTop + 23 + 20, fixed so the user cannot resize the box.
    setFixedSize(InnerWidth, buttonTop + ButtonHeight + BottomGap);
}

QString frmDialog::boxText() const
{
    // Message and info are separated by CRLF, then the captions left to right (2, 1, 0) separated
    // by tabs; hidden buttons add empty fields.
    return lblMsg->text() + QStringLiteral("\r\n") + lblInfo->text() + QStringLiteral("\r\n") + cmdButton[2]->text()
        + u'\t' + cmdButton[1]->text() + u'\t' + cmdButton[0]->text();
}

void frmDialog::cmdButton_Click(int index)
{
    // Results run from 1 to 3, so 0 means the box was closed without a button, for example through
    // its close button or Escape.
    m_result = index + 1;
    accept();
}

void frmDialog::mnuRightClickCopy_Click()
{
    qel::copyToClipboard(boxText());
}

void frmDialog::mnuRightClickLog_Click()
{
    // Without a logger, Log does nothing.
    if (m_logger)
        m_logger(QStringLiteral("Mirvo: ") + boxText());
}

void frmDialog::mousePressEvent(QMouseEvent *event)
{
    // The menu pops up at the press point, and the event still goes on to QDialog.
    if (event->button() == Qt::RightButton)
        mnuRightClick->popup(event->globalPosition().toPoint());
    QDialog::mousePressEvent(event);
}

int FrmDialogPresenter::present(const OwnBoxContent &content)
{
    int result = 0;
    {
        // Locals are destroyed in reverse order, so the box ends before back; the result is copied
        // out first.
        const qel::KeyboardReturn back;
        frmDialog box(content, m_logger, back.owner());
        // exec blocks until a button accepts or the box is closed.
        box.exec();
        result = box.dialogResult();
    } // the box has gone before the keyboard goes back
    return result;
}

} // namespace penwhistle
