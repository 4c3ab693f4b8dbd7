/*
 * Drives a speech voice from the reader page: speaking the main text box, pausing, stopping,
 * choosing voice, audio output, format, rate, volume and speak flags, exporting to a wave file,
 * and logging voice events. The constructor connects the controls and voice signals; setUp then
 * fills the combo boxes and applies each default through the same click handlers the user
 * triggers. bSpeaking and bPaused, written only by UpdateSpeechButtons, hold the speech state that
 * the buttons and stream events read, and lngSpeakFlags collects the flag check boxes. With a null
 * Voice, each voice step either logs a no-engine failure or does nothing.
 */
#include "translator/reader/TextReader.h"

#include "controls/qelButton/qelButton.h"
#include "platform/core/AppPaths.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/speech/AudioFormat.h"
#include "platform/speech/WaveFileStream.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/PlainTextBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

namespace translator {

using qel::Status;
using qel::VbError;
using namespace qel::speech;

namespace {

constexpr int DefaultRate = 0;

constexpr auto CaptionPause = "Pause";
constexpr auto CaptionResume = "Resume";
constexpr auto ExportNote = "Save to .wav file - Please change the file name before you save again!";
constexpr auto ExportError = "Please change your save location, save to Wave file Error: ";
constexpr auto SpeakError = "Speak Error: ";
constexpr auto OutputError = "Set audio output error: ";
constexpr auto FormatError = "Set format error: ";
constexpr auto HighlightError
    = "Failed to high light words. This may be caused by too many charaters in the main text box.";
constexpr auto EventPrefix = "  Event: ";
constexpr auto DefaultWaveFile = "\\Output WAV\\Output1.WAV";

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// arg joins a prefix and a value, so arg("Length=", 5) gives "Length=5".
QString arg(const char *prefix, qint64 value)
{
    return QString::fromLatin1(prefix) + QString::number(value);
}

QString arg(const char *prefix, const QString &value)
{
    return QString::fromLatin1(prefix) + value;
}

} // namespace

// Log

bool SpeechLog::append(const QString &text1, const QString &text2)
{
    // The length is checked before the new line is added, so the log may pass MaxLength until the
    // next append; then the first CutLength characters are dropped and true tells the caller to
    // redraw the whole box.
    const bool cut = m_text.size() > MaxLength;
    if (cut)
        m_text.remove(0, CutLength);
    m_text += text1 + text2 + QStringLiteral("\r\n");
    return cut;
}

QString SpeechLog::displayText(const QString &text)
{
    QString shown = text;
    // The log keeps CRLF line ends; the box is given LF only.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// Set-up

TextReader::TextReader(const TextReaderControls &controls, AbstractSpeechVoice *voice, QObject *parent)
    : QObject(parent)
    , Voice(voice)
    , m_ui(controls)
{
    setObjectName(QStringLiteral("TextReader"));
    // Handlers and voice signals are connected here, but no control gets a value until setUp runs.
    connectHandlers();
    connectVoice();
}

void TextReader::connectHandlers()
{
    connect(m_ui.SpeakBtn, &qelButton::Click, this, &TextReader::SpeakBtn_Click);
    connect(m_ui.StopBtn, &qelButton::Click, this, &TextReader::StopBtn_Click);
    connect(m_ui.PauseBtn, &qelButton::Click, this, &TextReader::PauseBtn_Click);
    connect(m_ui.ResetBtn, &qelButton::Click, this, &TextReader::ResetBtn_Click);
    connect(m_ui.cmdSaveWave, &qelButton::Click, this, &TextReader::cmdSaveWave_Click);
    // activated is the user's choice only; code that selects an item calls the handler itself
    connect(m_ui.VoiceCB, &QComboBox::activated, this, &TextReader::VoiceCB_Click);
    connect(m_ui.AudioOutputCB, &QComboBox::activated, this, &TextReader::AudioOutputCB_Click);
    connect(m_ui.FormatCB, &QComboBox::activated, this, &TextReader::FormatCB_Click);
    // code sets the sliders with their signals blocked
    connect(m_ui.RateSldr, &QSlider::valueChanged, this, &TextReader::RateSldr_Scroll);
    connect(m_ui.VolumeSldr, &QSlider::valueChanged, this, &TextReader::VolumeSldr_Scroll);
    // clicked fires on user clicks only; setCheckValue calls these handlers directly when code
    // sets a box.
    const std::pair<QCheckBox *, void (TextReader::*)()> flagBoxes[] = {
        {m_ui.chkSpFlagAync, &TextReader::chkSpFlagAync_Click},
        {m_ui.chkSpFlagPurgeBeforeSpeak, &TextReader::chkSpFlagPurgeBeforeSpeak_Click},
        {m_ui.chkSpFlagIsFilename, &TextReader::chkSpFlagIsFilename_Click},
        {m_ui.chkSpFlagIsXML, &TextReader::chkSpFlagIsXML_Click},
        {m_ui.chkSpFlagPersistXML, &TextReader::chkSpFlagPersistXML_Click},
        {m_ui.chkSpFlagNLPSpeakPunc, &TextReader::chkSpFlagNLPSpeakPunc_Click},
    };
    for (const auto &[box, click] : flagBoxes)
        connect(box, &QCheckBox::clicked, this, click);
    connect(m_ui.Label18, &qel::ClickLabel::clicked, this, &TextReader::Label18_Click);
}

void TextReader::connectVoice()
{
    // Without a voice no event handler is ever connected, so no event is logged and no word is
    // marked.
    if (!Voice)
        return;
    using V = AbstractSpeechVoice;
    connect(Voice, &V::AudioLevel, this, &TextReader::Voice_AudioLevel);
    connect(Voice, &V::Bookmark, this, &TextReader::Voice_Bookmark);
    connect(Voice, &V::EndStream, this, &TextReader::Voice_EndStream);
    connect(Voice, &V::EnginePrivate, this, &TextReader::Voice_EnginePrivate);
    connect(Voice, &V::Phoneme, this, &TextReader::Voice_Phoneme);
    connect(Voice, &V::Sentence, this, &TextReader::Voice_Sentence);
    connect(Voice, &V::StartStream, this, &TextReader::Voice_StartStream);
    connect(Voice, &V::Viseme, this, &TextReader::Voice_Viseme);
    connect(Voice, &V::VoiceChange, this, &TextReader::Voice_VoiceChange);
    connect(Voice, &V::Word, this, &TextReader::Voice_Word);
}

void TextReader::setDefaultExportFile()
{
    m_ui.txtMessageFileName->setText(qel::AppPaths::programPath(text(DefaultWaveFile)));
}

void TextReader::setUp()
{
    // a step that fails is skipped; the handlers that run log their own failures
    if (Voice) {
        // The combo lists the voices in GetVoices order, and VoiceCB_Click maps its index back
        // into a new GetVoices list, so both lists must keep the same order.
        for (const VoiceToken &token : Voice->GetVoices())
            m_ui.VoiceCB->addItem(token.description);
        selectItem(m_ui.VoiceCB, 0, &TextReader::VoiceCB_Click);
    }
    LoadAudioFormats();
    // The sliders take the voice's current values without sending them back to it, as their
    // signals are blocked.
    if (Voice)
        setSliders(Voice->Rate(), Voice->Volume());
    // findText gives -1 when the default name is not listed; selectItem then does nothing and the
    // voice keeps its format.
    selectItem(m_ui.FormatCB, m_ui.FormatCB->findText(text(DefaultFormatName)), &TextReader::FormatCB_Click);

    const QList<AudioOutputToken> outputs = Voice ? Voice->GetAudioOutputs() : QList<AudioOutputToken> {};
    // With no outputs a disabled placeholder is listed; selecting it still runs
    // AudioOutputCB_Click, which logs the no-device or no-engine failure.
    if (outputs.isEmpty()) {
        m_ui.AudioOutputCB->addItem(text(NoAudioOutput));
        m_ui.AudioOutputCB->setEnabled(false);
    } else {
        for (const AudioOutputToken &output : outputs)
            m_ui.AudioOutputCB->addItem(output.description);
    }
    // A successful output choice also reapplies the format through FormatCB_Click.
    selectItem(m_ui.AudioOutputCB, 0, &TextReader::AudioOutputCB_Click);

    // The flags start from the default and the three checked boxes set their bits; setUp leaves
    // the other boxes as they are, unlike setFlagBoxes in a reset.
    lngSpeakFlags = DefaultSpeakFlags;
    setCheckValue(m_ui.chkSpFlagAync, true, &TextReader::chkSpFlagAync_Click);
    setCheckValue(m_ui.chkSpFlagPurgeBeforeSpeak, true, &TextReader::chkSpFlagPurgeBeforeSpeak_Click);
    setCheckValue(m_ui.chkSpFlagIsXML, true, &TextReader::chkSpFlagIsXML_Click);
    UpdateSpeechButtons(false, false);
}

void TextReader::LoadAudioFormats()
{
    // Every type from First to Last inclusive is listed with the type as item data, which
    // FormatCB_Click and exportWave read back.
    for (int32_t type = SpeechAudioFormatType::First; type <= SpeechAudioFormatType::Last; ++type)
        AddFormatItem(AudioFormat::typeName(type), type);
}

void TextReader::AddFormatItem(const QString &name, int32_t value)
{
    m_ui.FormatCB->addItem(name, value);
}

void TextReader::selectItem(QComboBox *box, int index, void (TextReader::*click)())
{
    // an item that is not there cannot be selected, so nothing is applied
    if (index < 0 || index >= box->count())
        return;
    box->setCurrentIndex(index);
    (this->*click)();
}

void TextReader::setCheckValue(QCheckBox *box, bool on, void (TextReader::*click)())
{
    box->setChecked(on);
    (this->*click)();
}

void TextReader::setSliders(int rate, int volume)
{
    // The blockers lift when the function returns, so later user moves reach the voice again.
    const QSignalBlocker rateBlocker(m_ui.RateSldr);
    const QSignalBlocker volumeBlocker(m_ui.VolumeSldr);
    m_ui.RateSldr->setValue(rate);
    m_ui.VolumeSldr->setValue(volume);
}

Status TextReader::voiceMissing() const
{
    // An empty Status means success; without a voice every caller gets the NoEngine error.
    if (Voice)
        return std::nullopt;
    return VbError {SpeechErrorNumber::NoEngine, QStringLiteral("No speech engine is available")};
}

// Buttons and log

int32_t TextReader::ToggleSpeakFlag(int16_t on, int32_t flags, int32_t bit)
{
    // With flags 6 and bit 2, on = 1 gives 6 and on = 0 gives 4.
    return on != 0 ? (flags | bit) : (flags & ~bit);
}

void TextReader::UpdateSpeechButtons(bool speaking, bool paused)
{
    // Speak stays enabled; Stop and Pause work only while speaking, and the Pause caption reads
    // Resume while paused, which PauseBtn_Click relies on.
    m_ui.SpeakBtn->SetEnabled(true);
    m_ui.StopBtn->SetEnabled(speaking);
    m_ui.PauseBtn->SetEnabled(speaking);
    m_ui.PauseBtn->SetCaption(text(paused ? CaptionResume : CaptionPause));
    bSpeaking = speaking;
    bPaused = paused;
}

void TextReader::AppendLog(const QString &text1, const QString &text2)
{
    QPlainTextEdit *box = m_ui.DebugTxtBox;
    // After a cut the box is rebuilt from the whole log; otherwise only the new line is appended.
    if (m_log.append(text1, text2)) {
        box->setPlainText(SpeechLog::displayText(m_log.text()));
    } else {
        qel::appendAtEnd(*box, SpeechLog::displayText(text1 + text2) + QLatin1Char('\n'));
    }
    // the caret ends at the end, and the box scrolls with it
    qel::showEnd(*box);
}

void TextReader::Label18_Click()
{
    m_log.clear();
    m_ui.DebugTxtBox->clear();
}

QString TextReader::GetDirectory() const
{
    return QString();
}

// Speaking

void TextReader::SpeakBtn_Click()
{
    AppendLog(QStringLiteral("Speak"));
    m_ui.MainTxtBox->setFocus();
    const QString spoken = m_ui.MainTxtBox->Text();
    // An empty box leaves only the "Speak" log line; nothing is spoken.
    if (spoken.isEmpty())
        return;
    const Status failure = [&]() -> Status {
        // Paused speech is not spoken again; the Resume below continues it.
        if (bPaused && bSpeaking)
            return std::nullopt; // paused speech goes on rather than starting again
        if (auto missing = voiceMissing())
            return missing;
        const auto stream = Voice->Speak(spoken, lngSpeakFlags);
        if (!stream)
            return stream.error();
        return std::nullopt;
    }();
    if (failure) {
        AppendLog(text(SpeakError), failure->description);
        // A failure clears the speaking state but keeps bPaused as it was.
        UpdateSpeechButtons(false, bPaused);
        return;
    }
    // Paused but not speaking, the voice is resumed after the new Speak so it does not stay
    // paused.
    if (bPaused && Voice)
        Voice->Resume();
    UpdateSpeechButtons(true, false);
}

void TextReader::StopBtn_Click()
{
    AppendLog(QStringLiteral("Stop"));
    Status failure = voiceMissing();
    if (!failure) {
        // Speaking an empty text with the purge flag discards the speech in progress.
        const auto stopped = Voice->Speak(QString(), SVSFPurgeBeforeSpeak);
        if (!stopped)
            failure = stopped.error();
    }
    if (failure) {
        AppendLog(text(SpeakError), failure->description);
        return;
    }
    // A paused voice is resumed so that the next Speak is not held; Voice is non-null here since
    // voiceMissing found none missing.
    if (bPaused)
        Voice->Resume();
    UpdateSpeechButtons(false, false);
}

void TextReader::PauseBtn_Click()
{
    const QString caption = m_ui.PauseBtn->Caption();
    // The caption chooses the action, so it must match the captions UpdateSpeechButtons sets.
    if (caption == QLatin1String(CaptionPause)) {
        AppendLog(QStringLiteral("Pause"));
        if (Voice)
            Voice->Pause();
        UpdateSpeechButtons(bSpeaking, true);
    } else if (caption == QLatin1String(CaptionResume)) {
        AppendLog(QStringLiteral("Resume"));
        if (Voice)
            Voice->Resume();
        UpdateSpeechButtons(bSpeaking, false);
    }
}

void TextReader::ResetBtn_Click()
{
    selectItem(m_ui.AudioOutputCB, 0, &TextReader::AudioOutputCB_Click);
    if (Voice)
        (void)Voice->SetAudioOutput(std::nullopt);
    selectItem(m_ui.VoiceCB, 0, &TextReader::VoiceCB_Click);
    selectItem(m_ui.FormatCB, m_ui.FormatCB->findText(text(DefaultFormatName)), &TextReader::FormatCB_Click);
    m_ui.MainTxtBox->SetText(text(DefaultText));
    // The sliders are set with their signals blocked, so rate and volume are sent to the voice
    // below.
    setSliders(DefaultRate, AbstractSpeechVoice::MaxVolume);
    if (Voice) {
        Voice->SetVolume(AbstractSpeechVoice::MaxVolume);
        Voice->SetRate(DefaultRate);
    }
    lngSpeakFlags = DefaultSpeakFlags;
    setFlagBoxes();
    // Clearing the log reuses the Label18 handler.
    Label18_Click();
    if (bPaused && Voice)
        Voice->Resume();
    UpdateSpeechButtons(false, false);
}

void TextReader::setFlagBoxes()
{
    setCheckValue(m_ui.chkSpFlagAync, true, &TextReader::chkSpFlagAync_Click);
    setCheckValue(m_ui.chkSpFlagPurgeBeforeSpeak, true, &TextReader::chkSpFlagPurgeBeforeSpeak_Click);
    setCheckValue(m_ui.chkSpFlagIsXML, true, &TextReader::chkSpFlagIsXML_Click);
    setCheckValue(m_ui.chkSpFlagIsFilename, false, &TextReader::chkSpFlagIsFilename_Click);
    setCheckValue(m_ui.chkSpFlagNLPSpeakPunc, false, &TextReader::chkSpFlagNLPSpeakPunc_Click);
    setCheckValue(m_ui.chkSpFlagPersistXML, false, &TextReader::chkSpFlagPersistXML_Click);
}

// Voice, output, format, rate and volume

void TextReader::VoiceCB_Click()
{
    if (!Voice)
        return;
    const QList<VoiceToken> voices = Voice->GetVoices();
    const int index = m_ui.VoiceCB->currentIndex();
    // a voice that cannot be taken leaves the current one
    if (index >= 0 && index < voices.size())
        (void)Voice->SetVoice(voices.at(index));
}

void TextReader::AudioOutputCB_Click()
{
    // The lambda gathers each early failure into one Status so a single log line reports it.
    const Status failure = [&]() -> Status {
        if (auto missing = voiceMissing())
            return missing;
        const QList<AudioOutputToken> outputs = Voice->GetAudioOutputs();
        if (outputs.isEmpty())
            return VbError {SpeechErrorNumber::NoDevice, QStringLiteral("No audio output device is available")};
        const int index = m_ui.AudioOutputCB->currentIndex();
        if (index < 0 || index >= outputs.size())
            return VbError {qel::ErrorNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range")};
        return Voice->SetAudioOutput(outputs.at(index));
    }();
    if (failure) {
        AppendLog(text(OutputError), failure->description);
        return;
    }
    // The format is reapplied only after the output change succeeds.
    FormatCB_Click();
}

void TextReader::FormatCB_Click()
{
    const Status failure = [&]() -> Status {
        if (auto missing = voiceMissing())
            return missing;
        // The voice is told not to allow format changes on the next set before the combo's format
        // is set.
        Voice->SetAllowAudioOutputFormatChangesOnNextSet(false);
        return Voice->SetAudioOutputFormat(m_ui.FormatCB->currentData().toInt());
    }();
    if (failure)
        AppendLog(text(FormatError), failure->description);
}

void TextReader::RateSldr_Scroll()
{
    if (Voice)
        Voice->SetRate(m_ui.RateSldr->value());
}

void TextReader::VolumeSldr_Scroll()
{
    if (Voice)
        Voice->SetVolume(m_ui.VolumeSldr->value());
}

// Speak flags

void TextReader::toggleFlag(QCheckBox *box, int32_t bit)
{
    // The bit follows the box: checked sets it, unchecked clears it.
    lngSpeakFlags = ToggleSpeakFlag(box->isChecked() ? 1 : 0, lngSpeakFlags, bit);
}

void TextReader::chkSpFlagAync_Click()
{
    toggleFlag(m_ui.chkSpFlagAync, SVSFlagsAsync);
}

void TextReader::chkSpFlagPurgeBeforeSpeak_Click()
{
    toggleFlag(m_ui.chkSpFlagPurgeBeforeSpeak, SVSFPurgeBeforeSpeak);
}

void TextReader::chkSpFlagIsFilename_Click()
{
    toggleFlag(m_ui.chkSpFlagIsFilename, SVSFIsFilename);
}

void TextReader::chkSpFlagIsXML_Click()
{
    // markup and plain text exclude each other
    const int16_t on = m_ui.chkSpFlagIsXML->isChecked() ? 1 : 0;
    // Checked sets IsXML and clears IsNotXML; unchecked does the reverse, so exactly one of the
    // two bits is set.
    lngSpeakFlags = ToggleSpeakFlag(on, lngSpeakFlags, SVSFIsXML);
    lngSpeakFlags = ToggleSpeakFlag(on == 0 ? 1 : 0, lngSpeakFlags, SVSFIsNotXML);
}

void TextReader::chkSpFlagPersistXML_Click()
{
    toggleFlag(m_ui.chkSpFlagPersistXML, SVSFPersistXML);
}

void TextReader::chkSpFlagNLPSpeakPunc_Click()
{
    toggleFlag(m_ui.chkSpFlagNLPSpeakPunc, SVSFNLPSpeakPunc);
}

// Wave export

void TextReader::cmdSaveWave_Click()
{
    SaveToWaveFile();
}

void TextReader::SaveToWaveFile()
{
    if (const Status failure = exportWave())
        AppendLog(text(ExportError), failure->description);
}

Status TextReader::exportWave()
{
    if (auto missing = voiceMissing())
        return missing;
    // the file is written beside its target and put in place on Close: a failure keeps the old file
    auto stream = std::make_shared<WaveFileStream>();
    // The file takes the format chosen in FormatCB, the same one the device gets.
    if (auto failure = stream->setFormatType(m_ui.FormatCB->currentData().toInt()))
        return failure;
    if (auto failure = stream->Open(m_ui.txtMessageFileName->text(), SSFMCreateForWrite, false))
        return failure;
    Voice->SetAllowAudioOutputFormatChangesOnNextSet(false);
    if (auto failure = Voice->SetAudioOutputStream(stream))
        return failure;

    AppendLog(text(ExportNote));
    const auto spoken = Voice->Speak(m_ui.MainTxtBox->Text(), lngSpeakFlags);
    // WaitUntilDone is given -1 as its timeout and runs only when Speak succeeded.
    if (spoken)
        Voice->WaitUntilDone(-1);
    // the voice goes back to its device whether or not the text was written
    leaveFileStream();
    // A Speak failure is returned only after the voice is back on its device.
    if (!spoken)
        return spoken.error();
    // The export's result is the result of Close.
    return stream->Close();
}

void TextReader::leaveFileStream()
{
    // Reapplying the chosen output takes the voice off the file stream and reapplies the format.
    AudioOutputCB_Click();
    if (!Voice || !Voice->AudioOutputStream())
        return;
    // the output change failed (no device, for one): never leave the voice on a file that is closed next
    if (Voice->SetAudioOutputStream(nullptr) && Voice->AudioOutputStream())
        (void)Voice->SetAudioOutput(std::nullopt);
}

// Events

void TextReader::LogVoiceEvent(const QStringList &texts)
{
    // Events are logged only while chkShowEvents is checked.
    if (!m_ui.chkShowEvents->isChecked())
        return;
    AppendLog(text(EventPrefix) + texts.join(QStringLiteral(", ")));
}

void TextReader::MarkSpokenWord(int32_t position, int32_t length)
{
    // the positions of a spoken file are not those of the box
    if (m_ui.chkSpFlagIsFilename->isChecked())
        return;
    qel::RichTextBox *box = m_ui.MainTxtBox;
    // The end is computed in 64 bits so position plus length cannot overflow; position 10 and
    // length 4 select 10 to 14.
    const qint64 end = qint64(position) + length;
    // the spoken text is the box's Text(), so its offsets are the user's positions
    if (position < 0 || length < 0 || end > box->textLength(false)) {
        // An out-of-range word is logged and nothing is selected.
        AppendLog(text(HighlightError));
        return;
    }
    box->selectRange(position, int(end));
}

void TextReader::Voice_AudioLevel(int32_t StreamNumber, qint64 StreamPosition, int32_t AudioLevel)
{
    LogVoiceEvent({QStringLiteral("AudioLevel"), arg("StreamNumber=", StreamNumber),
        arg("StreamPosition=", StreamPosition), arg("AudioLevel=", AudioLevel)});
}

void TextReader::Voice_Bookmark(
    int32_t StreamNumber, qint64 StreamPosition, const QString &Bookmark, int32_t BookmarkId)
{
    LogVoiceEvent({QStringLiteral("BookMark"), arg("StreamNumber=", StreamNumber),
        arg("StreamPosition=", StreamPosition), arg("Bookmark=", Bookmark), arg("BookmarkId=", BookmarkId)});
}

void TextReader::Voice_EndStream(int32_t StreamNumber, qint64 StreamPosition)
{
    LogVoiceEvent({QStringLiteral("EndStream"), arg("StreamNum=", StreamNumber), arg("StreamPos=", StreamPosition)});
    // At the end of a stream the whole text is selected.
    MarkSpokenWord(0, m_ui.MainTxtBox->textLength(false));
    // Speaking ends, and the paused state is kept.
    UpdateSpeechButtons(false, bPaused);
}

void TextReader::Voice_EnginePrivate(int32_t StreamNumber, int32_t StreamPosition, const QVariant &lParam)
{
    LogVoiceEvent({QStringLiteral("EnginePrivate"), arg("StreamNumber=", StreamNumber),
        arg("StreamPosition=", StreamPosition), arg("lParam=", lParam.toString())});
}

void TextReader::Voice_Phoneme(int32_t StreamNumber, qint64 StreamPosition, int16_t Duration, int16_t NextPhoneId,
    int32_t Feature, int16_t CurrentPhoneId)
{
    Q_UNUSED(Duration) // not shown in the log
    LogVoiceEvent(
        {QStringLiteral("Phoneme"), arg("StreamNumber=", StreamNumber), arg("StreamPosition=", StreamPosition),
            arg("NextPhoneId=", NextPhoneId), arg("Feature=", Feature), arg("CurrentPhoneId=", CurrentPhoneId)});
}

void TextReader::Voice_Sentence(int32_t StreamNumber, qint64 StreamPosition, int32_t CharacterPosition, int32_t Length)
{
    LogVoiceEvent({QStringLiteral("Sentence"), arg("StreamNum=", StreamNumber), arg("StreamPos=", StreamPosition),
        arg("Pos=", CharacterPosition), arg("Length=", Length)});
}

void TextReader::Voice_StartStream(int32_t StreamNumber, qint64 StreamPosition)
{
    LogVoiceEvent({QStringLiteral("StartStream"), arg("StreamNum=", StreamNumber), arg("StreamPos=", StreamPosition)});
    // A new stream marks the voice as speaking and keeps the paused state.
    UpdateSpeechButtons(true, bPaused);
}

void TextReader::Voice_Viseme(int32_t StreamNumber, qint64 StreamPosition, int32_t Duration, int32_t VisemeType,
    int32_t Feature, int32_t VisemeId)
{
    LogVoiceEvent({QStringLiteral("Viseme"), arg("StreamNum=", StreamNumber), arg("StreamPos=", StreamPosition),
        arg("Duration=", Duration), arg("VisemeType=", VisemeType), arg("Feature=", Feature),
        arg("VisemeId=", VisemeId)});
}

void TextReader::Voice_VoiceChange(int32_t StreamNumber, qint64 StreamPosition, const VoiceToken &VoiceObjectToken)
{
    LogVoiceEvent({QStringLiteral("VoiceChange"), arg("StreamNum=", StreamNumber), arg("StreamPos=", StreamPosition),
        arg("Token=", VoiceObjectToken.description)});
    QComboBox *box = m_ui.VoiceCB;
    // The combo item whose text matches the new voice's description is selected and applied
    // through VoiceCB_Click; with no match the combo stays as it is.
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == VoiceObjectToken.description) {
            selectItem(box, i, &TextReader::VoiceCB_Click);
            return;
        }
    }
}

void TextReader::Voice_Word(int32_t StreamNumber, qint64 StreamPosition, int32_t CharacterPosition, int32_t Length)
{
    LogVoiceEvent({QStringLiteral("Word"), arg("StreamNum=", StreamNumber), arg("StreamPos=", StreamPosition),
        arg("Pos=", CharacterPosition), arg("Length=", Length)});
    MarkSpokenWord(CharacterPosition, Length);
}

} // namespace translator
