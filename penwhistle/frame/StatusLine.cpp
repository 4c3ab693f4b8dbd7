/*
 * Builds and drives the frame's status line, a fixed-height strip whose children are placed in
 * twips converted to pixels. Label 0 carries notices and, with live word count on, the word count.
 * Label 1 carries the caret position of the document given to follow, refreshed through its
 * selectionSummaryChanged signal. A non-empty transient notice hides both labels and the separator
 * until the notice timer's routine clears it. showProgress and endProgress bracket a span in which
 * writes to label 0 are dropped, and every accepted write to label 0 moves label 1 and the
 * separator clear of its new width.
 */
#include "penwhistle/frame/StatusLine.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/document/SelectionFeedback.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameModes.h"
#include "penwhistle/frame/FrameRules.h"
#include "platform/core/Twips.h"
#include "platform/richtext/RichTextBox.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace penwhistle {

namespace {

// Sizes and places are in twips; the two intervals are in milliseconds.
constexpr int StatusBarHeight = 255;
constexpr int SeparatorOffset = 150;
constexpr int SeparatorLeft = 1560;
constexpr int StatusLabel0Left = 90;
constexpr int StatusLabelTop = 26;
constexpr int PositionLabelLeft = 1740;
constexpr int SimpleLabelLeft = 4005;
constexpr int NoticeInterval = 3000;
constexpr int DefaultWordCountInterval = 1000;
constexpr int WordsSuffix = 1177; // " words"
constexpr int BackgroundOverhang = 60;
// Label 1's caption before any document is followed, and again whenever follow gets none.
const char *const NoPosition = "Ln 0  Pos 0  Sel 0";

// A neutral strip: the window's colour, a touch darker towards the bottom.
QPixmap backgroundPicture(const QColor &window)
{
    // A 1 by 16 strip that imgStatus stretches over the line. Row y is darkened by 100 + y/2
    // percent in whole numbers, so row 0 keeps the window colour and row 15 is darker by a factor
    // of 1.07.
    QImage strip(1, 16, QImage::Format_RGB32);
    for (int y = 0; y < strip.height(); ++y)
        strip.setPixelColor(0, y, window.darker(100 + y / 2));
    return QPixmap::fromImage(strip);
}

QLabel *statusLabel(const QString &name, const QString &caption, QWidget *parent)
{
    // adjustSize fits the label to its caption in the 8.25-point face, so label 0's width can
    // drive the placement in arrangeStatusLabels.
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    label->setFont(tahoma);
    label->adjustSize();
    return label;
}

QTimer *singleShotTimer(const QString &name, int interval, QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    timer->setInterval(interval);
    return timer;
}

} // namespace

StatusLine::StatusLine(modMain &core, const DocumentArea &documents, const FrameModes &modes, QWidget *parent)
    : QWidget(parent)
    , m_core(core)
    , m_modes(modes)
    , m_documents(documents)
{
    setObjectName(QStringLiteral("pctStatus"));
    setFixedHeight(qel::twipsToPixels(StatusBarHeight));
    setAutoFillBackground(true);
    // The background and the top rule start as 1-pixel placeholders; placeBackground and
    // setFrameWidth give them their real sizes.
    imgStatus = new QLabel(this);
    imgStatus->setObjectName(QStringLiteral("imgStatus"));
    imgStatus->setScaledContents(true);
    imgStatus->setPixmap(backgroundPicture(palette().color(QPalette::Window)));
    imgStatus->setGeometry(0, 0, 1, 1);
    lblStatusLabel[0] = statusLabel(QStringLiteral("lblStatus(0)"), QStringLiteral("Ready"), this);
    // Label 0 carries the string id of its first caption as its tag property.
    lblStatusLabel[0]->setProperty("tag", QString::number(StringId::Ready));
    lblStatusLabel[0]->move(qel::twipsToPixels(StatusLabel0Left), qel::twipsToPixels(StatusLabelTop));
    lblStatusLabel[1] = statusLabel(QStringLiteral("lblStatus(1)"), QString::fromLatin1(NoPosition), this);
    lblStatusLabel[1]->move(qel::twipsToPixels(PositionLabelLeft), 2);
    lblSimpleLabel = statusLabel(QStringLiteral("lblSimple"), QString(), this);
    lblSimpleLabel->move(qel::twipsToPixels(SimpleLabelLeft), 2);
    // lblSimple stays hidden until setLblSimple gets a non-empty caption.
    lblSimpleLabel->hide();
    lnSeparator = new QFrame(this);
    lnSeparator->setObjectName(QStringLiteral("lnSeparator"));
    lnSeparator->setFrameShape(QFrame::VLine);
    lnSeparator->setGeometry(qel::twipsToPixels(SeparatorLeft), 0, 1, qel::twipsToPixels(StatusBarHeight));
    lnStatus = new QFrame(this);
    lnStatus->setObjectName(QStringLiteral("lnStatus"));
    lnStatus->setFrameShape(QFrame::HLine);
    lnStatus->setGeometry(0, 0, 1, 1);

    tmrTimer = singleShotTimer(QStringLiteral("tmrTimer"), NoticeInterval, this);
    tmrLiveWC = singleShotTimer(QStringLiteral("tmrLiveWC"), DefaultWordCountInterval, this);
    // The routines are also called directly: tmrTimer_Timer and countWordsIfLive both run
    // tmrLiveWC_Timer without waiting for its timer.
    connect(tmrTimer, &QTimer::timeout, this, &StatusLine::tmrTimer_Timer);
    connect(tmrLiveWC, &QTimer::timeout, this, &StatusLine::tmrLiveWC_Timer);
}

void StatusLine::placeBackground(int screenWidthTwips)
{
    // The picture is as wide as the screen and 255 + 60 = 315 twips tall. Lowering it keeps the
    // labels and rules drawn over it.
    imgStatus->setGeometry(qel::TwipsRect {0, 0, screenWidthTwips, StatusBarHeight + BackgroundOverhang}.toPixels());
    imgStatus->lower();
}

void StatusLine::setLblSimple(const QString &caption)
{
    lblSimpleLabel->setText(caption);
    // A notice starts at label 0's left edge and is as wide as the top-level window, at its own
    // preferred height.
    const bool notice = !caption.isEmpty();
    if (notice) {
        lblSimpleLabel->setGeometry(
            lblStatusLabel[0]->x(), lblSimpleLabel->y(), window()->width(), lblSimpleLabel->sizeHint().height());
    }
    lblSimpleLabel->setVisible(notice);
    lblStatusLabel[0]->setVisible(!notice);
    lblStatusLabel[1]->setVisible(!notice);
    lnSeparator->setVisible(!notice);
}

QString StatusLine::lblSimple() const
{
    return lblSimpleLabel->text();
}

void StatusLine::showProgress(const QString &caption)
{
    // The flag is cleared first so that setLblStatus lets the progress caption itself through.
    // Once it is set again, later writes to label 0 are dropped until endProgress.
    m_progressShown = false;
    setLblStatus(0, caption);
    m_progressShown = true;
}

void StatusLine::endProgress()
{
    m_progressShown = false;
}

void StatusLine::setLblStatus(int index, const QString &caption)
{
    // Indexes other than 0 and 1 are ignored, as are writes to label 0 while progress shows. A
    // dropped write is neither counted nor moves label 1.
    if (index < 0 || index > 1 || (index == 0 && m_progressShown))
        return;
    lblStatusLabel[index]->setText(caption);
    lblStatusLabel[index]->adjustSize();
    if (index == 0) {
        ++m_statusWrites;
        arrangeStatusLabels();
    }
}

void StatusLine::arrangeStatusLabels()
{
    // Label 0's right edge, in twips, gives label 1's left through positionLabelLeft. The
    // separator stands 150 twips before it, so a left of 1740 puts the separator at 1590.
    const int left = positionLabelLeft(qel::pixelsToTwips(lblStatusLabel[0]->x() + lblStatusLabel[0]->width()));
    lblStatusLabel[1]->move(qel::twipsToPixels(left), lblStatusLabel[1]->y());
    lnSeparator->move(qel::twipsToPixels(left - SeparatorOffset), lnSeparator->y());
}

QString StatusLine::lblStatus(int index) const
{
    return (index == 0 || index == 1) ? lblStatusLabel[index]->text() : QString();
}

void StatusLine::follow(DocumentWindow *document)
{
    // The previous document's signal is cut first, so a window no longer followed cannot overwrite
    // the position label.
    disconnect(m_following);
    if (!document) {
        setLblStatus(1, QString::fromLatin1(NoPosition));
        return;
    }
    m_following = connect(document, &DocumentWindow::selectionSummaryChanged, this, &StatusLine::showSummary);
    // The current summary shows at once instead of waiting for the next change.
    showSummary(document->selectionSummary());
}

void StatusLine::showSummary(const SelectionSummary &summary)
{
    setLblStatus(1, positionStatus(summary.line, summary.selStart, summary.selLength));
}

void StatusLine::startTmrTimer()
{
    tmrTimer->start();
}

void StatusLine::tmrTimer_Timer()
{
    setLblSimple(QString());
    // The notice ends either in the word count, when live word count is on, or in the core's
    // "Ready" string.
    if (m_modes.liveWordCount())
        tmrLiveWC_Timer();
    else
        setLblStatus(0, m_core.str(StringId::Ready));
    tmrTimer->stop();
}

QString StatusLine::wordCountCaption(int words) const
{
    return QString::number(words) + m_core.str(WordsSuffix);
}

void StatusLine::tmrLiveWC_Timer()
{
    // Without an active document, or with live word count off, label 0 keeps what it shows.
    // Stopping the timer here also cancels a pending run when the routine is called directly.
    if (DocumentWindow *document = m_documents.ActiveForm(); document && m_modes.liveWordCount())
        setLblStatus(0, wordCountCaption(document->wordCount()));
    tmrLiveWC->stop();
}

void StatusLine::countWordsIfLive()
{
    if (m_modes.liveWordCount())
        tmrLiveWC_Timer();
}

void StatusLine::restartLiveWordCount()
{
    if (!m_modes.liveWordCount())
        return;
    // Stopping before starting gives the count its full interval from now, so repeated calls keep
    // putting it off, as pointer moves over the symbol bar do.
    tmrLiveWC->stop();
    tmrLiveWC->start();
}

int StatusLine::liveWordCountInterval() const
{
    return tmrLiveWC->interval();
}

void StatusLine::setLiveWordCountInterval(int interval)
{
    tmrLiveWC->setInterval(interval);
}

void StatusLine::setFrameWidth(int width)
{
    // lnStatus is a 1-pixel horizontal rule at the line's top, as wide as the width given.
    lnStatus->setGeometry(0, 0, width, 1);
}

} // namespace penwhistle
