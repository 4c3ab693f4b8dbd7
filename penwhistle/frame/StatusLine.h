#pragma once

#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QTimer;

namespace penwhistle {

class DocumentArea;
class DocumentWindow;
class FrameModes;
struct SelectionSummary;
class modMain;

// The frame's status line: the notice and position labels, the transient notice that takes the whole line, the
// three-second notice timer and the live word count that shows in it.
class StatusLine final : public QWidget
{
    Q_OBJECT

public:
    StatusLine(modMain &core, const DocumentArea &documents, const FrameModes &modes, QWidget *parent);

    std::array<QLabel *, 2> lblStatusLabel {};
    QLabel *lblSimpleLabel = nullptr;
    QFrame *lnSeparator = nullptr;
    QFrame *lnStatus = nullptr;
    QTimer *tmrTimer = nullptr;
    QTimer *tmrLiveWC = nullptr;
    QLabel *imgStatus = nullptr; // the stretched picture behind the labels

    // A transient notice over the whole line; an empty caption brings the two labels back.
    void setLblSimple(const QString &caption);
    QString lblSimple() const;
    // Label 0 holds the notice, label 1 the caret position; the position label keeps clear of the notice.
    void setLblStatus(int index, const QString &caption);
    QString lblStatus(int index) const;
    // How many times label 0 has been written since the line was made.
    int statusWrites() const { return m_statusWrites; }
    // While a document opens, label 0 shows its progress; other notices for it are passed by until endProgress.
    void showProgress(const QString &caption);
    void endProgress();
    // The position label follows this document's caret from now on; with none, it shows its first caption.
    void follow(DocumentWindow *document);
    void showSummary(const SelectionSummary &summary);
    // Starts the 3-second notice timer.
    void startTmrTimer();
    // The notice timer: the transient notice ends with "Ready" or, with live word count on, the word count.
    void tmrTimer_Timer();

    // The live word count routine: the active document's word count in the notice label when live word count is
    // on; the timer stops in every case.
    void tmrLiveWC_Timer();
    // Runs the live word count once when it is on, as commands that change the text do when they end.
    void countWordsIfLive();
    // Waits the live word count's full interval again, when it is on.
    void restartLiveWordCount();
    int liveWordCountInterval() const;
    void setLiveWordCountInterval(int interval);
    // "57 words"
    QString wordCountCaption(int words) const;
    // The rule along the top of the line spans the frame.
    void setFrameWidth(int width);
    // The background picture from the line's top left corner, as wide as the screen and a little taller than
    // the line, as the frame's load places it.
    void placeBackground(int screenWidthTwips);

private:
    void arrangeStatusLabels();

    modMain &m_core;
    const FrameModes &m_modes;
    const DocumentArea &m_documents;
    bool m_progressShown = false;
    int m_statusWrites = 0;
    QMetaObject::Connection m_following;
};

} // namespace penwhistle
