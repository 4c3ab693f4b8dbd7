/*
 * Runs a speech-to-text window for wave files. Open picks a file and enables Recognize and Stop,
 * Recognize starts the recogniser on that file, and each recognition signal appends a time-stamped
 * line. The end-of-stream signal or Stop ends the run. bStreamOpen records whether a run is going,
 * and the wait cursor set at the start is cleared by failure, by end of stream or by Stop.
 */
#include "translator/learning/wav2text.h"

#include "controls/qelButton/qelButton.h"
#include "platform/core/AppPaths.h"
#include "platform/shell/FileDialogService.h"
#include "platform/speech/recognition/SpeechRecognizer.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/PasteSafe.h"
#include "platform/ui/PlainTextBoxes.h"
#include "platform/ui/PropertyBag.h"
#include "translator/learning/LearningWindow.h"
#include "translator/services/Services.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <cmath>

namespace translator {

namespace {

// The tool window's size in twips.
constexpr int Wav2TextWidthTwips = 7710;
constexpr int Wav2TextHeightTwips = 6150;
constexpr int SecondsPerMinute = 60;
constexpr int HundredthsPerSecond = 100;

// meaning: what the picture says, for screen readers
qelButton *iconButton(
    QWidget *parent, const char *name, const qel::TwipsRect &place, QStyle::StandardPixmap icon, const char *meaning)
{
    // The caption is only "-"; the icon is the style's standard pixmap of the given kind.
    auto *button = qel::placedControl<qelButton>(parent, name, place);
    button->ReadProperties(qel::PropertyBag {
        {"Style", 8},
        {"Caption", QStringLiteral("-")},
        {"Icon", QVariant::fromValue(parent->style()->standardIcon(icon))},
    });
    button->setAccessibleName(QString::fromLatin1(meaning));
    return button;
}

} // namespace

// Form_Load runs after the controls exist, since it disables two of the buttons.
wav2text::wav2text(Services &services, QWidget *owner)
    : QWidget(owner)
    , m_services(services)
{
    setObjectName(QStringLiteral("wav2text"));
    setupToolWindow(this, QStringLiteral("Voice2Text"), Wav2TextWidthTwips, Wav2TextHeightTwips);
    createControls();
    connectHandlers();
    Form_Load();
}

// The recogniser is owned here, so no event of it can reach a closed window.
wav2text::~wav2text() = default;

void wav2text::createControls()
{
    cmdOpen = iconButton(this, "cmdOpen", {240, 600, 495, 495}, QStyle::SP_DialogOpenButton, "Open");
    cmdRecognize = iconButton(this, "cmdRecognize", {720, 600, 495, 495}, QStyle::SP_MediaPlay, "Recognize");
    cmdStop = iconButton(this, "cmdStop", {1200, 600, 495, 495}, QStyle::SP_MediaStop, "Stop");
    txtFileTitle = qel::placedControl<QLineEdit>(this, "txtFileTitle", {1800, 600, 5655, 375});
    txtFileTitle->setReadOnly(true);
    lblCurrentResult = qel::placedControl<QLabel>(this, "lblCurrentResult", {240, 1200, 0, 0});
    lblCurrentResult->setTextFormat(Qt::PlainText);
    lblCurrentResult->setText(QStringLiteral("current"));
    lblCurrentResult->adjustSize();
    txtResult = qel::placedControl<qel::PlainTextBox>(this, "txtResult", {240, 1440, 7215, 4455});
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResult->setAccessibleName(QStringLiteral("Recognized text"));
}

void wav2text::connectHandlers()
{
    connect(cmdOpen, &qelButton::Click, this, &wav2text::cmdOpen_Click);
    connect(cmdRecognize, &qelButton::Click, this, &wav2text::cmdRecognize_Click);
    connect(cmdStop, &qelButton::Click, this, &wav2text::cmdStop_Click);
}

// The recogniser comes from the services' factory, if there is one; without it no signal is
// connected and Recognize only shows an error. Recognize and Stop stay disabled until a file is
// chosen.
void wav2text::Form_Load()
{
    if (m_services.recognizers)
        m_recognizer = m_services.recognizers();
    if (m_recognizer) {
        connect(m_recognizer.get(), &qel::speech::SpeechRecognizer::recognition, this, &wav2text::RC_Recognition);
        connect(m_recognizer.get(), &qel::speech::SpeechRecognizer::endStream, this, &wav2text::RC_EndStream);
    }
    cmdRecognize->SetEnabled(false);
    cmdStop->SetEnabled(false);
}

void wav2text::cmdOpen_Click()
{
    QStringList chosen;
    // Without a file dialog service nothing is chosen, so the click only clears the result box.
    if (m_services.fileDialog) {
        qel::FileDialogRequest request;
        request.owner = this;
        request.title = QStringLiteral("Open");
        request.directory = qel::AppPaths::programFolder();
        request.nameFilters = {QStringLiteral("Wave Files (*.wav *.WAV)")};
        request.fileMustExist = true;
        chosen = m_services.fileDialog->run(request);
    }
    txtResult->clear();
    // value(0) gives an empty string for an empty list. An empty name or a single space counts as
    // no choice and keeps the earlier file.
    const QString fileName = chosen.value(0);
    if (fileName.isEmpty() || fileName == QLatin1String(" "))
        return;
    strWaveFile = fileName;
    txtFileTitle->setText(QFileInfo(fileName).fileName());
    cmdRecognize->SetEnabled(true);
    lblCurrentResult->clear();
    cmdStop->SetEnabled(true);
}

void wav2text::cmdRecognize_Click()
{
    setCursor(Qt::WaitCursor);
    txtResult->clear();
    // Time stamps restart at zero for each run.
    lngLastPosition = 0;
    QString error;
    bool started = false;
    if (!m_recognizer) {
        error = QStringLiteral("No speech recogniser is available.");
    } else {
        // Dictation is switched on only when no stream is open, so a second start during a run
        // does not switch it on again.
        if (!bStreamOpen)
            m_recognizer->setDictationActive(true);
        started = m_recognizer->startFile(strWaveFile, &error);
    }
    // On failure the run state is undone, the cursor is restored and the error is shown.
    if (!started) {
        bStreamOpen = false;
        if (m_recognizer)
            m_recognizer->setDictationActive(false);
        unsetCursor();
        m_services.messageBox->MsgBox(error, qel::MsgButtons::OkOnly, qel::MsgIcon::Exclamation);
        return;
    }
    bStreamOpen = true;
    cmdRecognize->SetEnabled(false);
    cmdStop->SetEnabled(true);
}

// Each line is stamped with where the previous phrase ended, which is where this one starts. At
// 32000 bytes per second, a last position of 3040000 is 95 s, written "(1 : 35.00) " with a point
// locale. The new position is then kept for the next line.
void wav2text::RC_Recognition(qint64 streamPosition, const QString &text)
{
    lblCurrentResult->setText(text);
    lblCurrentResult->adjustSize();
    qel::appendAtEnd(*txtResult,
        QStringLiteral("(") + FormatStreamTime(lngLastPosition, m_recognizer->byteRate(), m_locale)
            + QStringLiteral(") ") + text + QStringLiteral("\n"));
    lngLastPosition = streamPosition;
}

// Clearing bStreamOpen lets the next Recognize switch dictation on again.
void wav2text::RC_EndStream(qint64)
{
    m_recognizer->setDictationActive(false);
    cmdStop->SetEnabled(false);
    unsetCursor();
    bStreamOpen = false;
    lblCurrentResult->setText(QStringLiteral("done!"));
    lblCurrentResult->adjustSize();
}

// Also works without a recogniser; it then only resets the state, the cursor and the label.
void wav2text::cmdStop_Click()
{
    if (m_recognizer) {
        m_recognizer->setDictationActive(false);
        m_recognizer->stop();
    }
    bStreamOpen = false;
    unsetCursor();
    lblCurrentResult->setText(QStringLiteral("stopped"));
    lblCurrentResult->adjustSize();
}

QString wav2text::FormatStreamTime(qint64 position, qint64 byteRate, const QLocale &locale)
{
    // A byte rate of zero or less is taken as 1, so the position then counts as seconds.
    if (byteRate <= 0)
        byteRate = 1;
    const double seconds = double(position) / double(byteRate);
    qint64 minutes = qint64(std::floor(seconds / SecondsPerMinute));
    const double rest = seconds - double(minutes) * SecondsPerMinute;
    // Rounding happens after the minutes are split off. 119999 bytes at 1000 per second is 119.999
    // s: minutes 1, rest 59.999, rounded to 6000 hundredths, which the next step turns into 2
    // minutes and 0.
    qint64 hundredths = qint64(std::nearbyint(rest * HundredthsPerSecond));
    // seconds that round up to a whole minute are the next minute, never ":60.00"
    if (hundredths >= qint64(SecondsPerMinute) * HundredthsPerSecond) {
        ++minutes;
        hundredths -= qint64(SecondsPerMinute) * HundredthsPerSecond;
    }
    // Minutes are unpadded, while whole seconds and hundredths get two digits each with leading
    // zeros, e.g. "2 : 05.30".
    return QStringLiteral("%1 : %2%3%4")
        .arg(minutes)
        .arg(hundredths / HundredthsPerSecond, 2, 10, QLatin1Char('0'))
        .arg(locale.decimalPoint())
        .arg(hundredths % HundredthsPerSecond, 2, 10, QLatin1Char('0'));
}

} // namespace translator
