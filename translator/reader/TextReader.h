#pragma once

#include "platform/core/VbError.h"
#include "platform/speech/AbstractSpeechVoice.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class qelButton;

namespace qel {
class ClickLabel;
class RichTextBox;
}

namespace translator {

// The controls of the "Text Reader" page.
struct TextReaderControls
{
    qel::RichTextBox *MainTxtBox = nullptr;
    qelButton *SpeakBtn = nullptr;
    qelButton *StopBtn = nullptr;
    qelButton *PauseBtn = nullptr;
    qelButton *ResetBtn = nullptr;
    qelButton *cmdSaveWave = nullptr;
    QLineEdit *txtMessageFileName = nullptr;
    QComboBox *VoiceCB = nullptr;
    QSlider *RateSldr = nullptr;
    QSlider *VolumeSldr = nullptr;
    QComboBox *FormatCB = nullptr;
    QComboBox *AudioOutputCB = nullptr;
    QCheckBox *chkSpFlagAync = nullptr;
    QCheckBox *chkSpFlagPurgeBeforeSpeak = nullptr;
    QCheckBox *chkSpFlagIsFilename = nullptr;
    QCheckBox *chkSpFlagIsXML = nullptr;
    QCheckBox *chkSpFlagPersistXML = nullptr;
    QCheckBox *chkSpFlagNLPSpeakPunc = nullptr;
    QCheckBox *chkShowEvents = nullptr;
    QPlainTextEdit *DebugTxtBox = nullptr;
    qel::ClickLabel *Label18 = nullptr;
};

// The text reader's log: lines end in CR LF, and once it holds more than MaxLength characters the first
// CutLength characters go before the next line is added.
class SpeechLog
{
public:
    static constexpr int MaxLength = 64000;
    static constexpr int CutLength = 10240;

    // Returns true when the start was cut away first.
    bool append(const QString &text1, const QString &text2);
    void clear() { m_text.clear(); }
    const QString &text() const { return m_text; }
    // The text as a text box shows it: CR LF is one line break.
    static QString displayText(const QString &text);

private:
    QString m_text;
};

// The "Text Reader" page: the voice's set-up, the page's controls and the voice's events.
// The voice may be missing (no speech engine): the page still works, and what needs the voice logs its failure.
class TextReader final : public QObject
{
    Q_OBJECT

public:
    static constexpr int32_t DefaultSpeakFlags = 11;
    static constexpr auto DefaultText = "Enter text you wish spoken here. Press CTRL + V to paste";
    static constexpr auto DefaultFormatName = "SAFT22kHz16BitMono";
    static constexpr auto NoAudioOutput = "No audio ouput object available";

    TextReader(const TextReaderControls &controls, qel::speech::AbstractSpeechVoice *voice, QObject *parent);

    // The export file the window loads with: "Output1.WAV" in the program folder's "Output WAV".
    void setDefaultExportFile();
    // The speech set-up that ends the window's load handler.
    void setUp();

    static int32_t ToggleSpeakFlag(int16_t on, int32_t flags, int32_t bit);
    void UpdateSpeechButtons(bool speaking, bool paused);
    void AppendLog(const QString &text1, const QString &text2 = QString());
    // The speech SDK's samples folder; there is none here.
    QString GetDirectory() const;

    // Handlers of the page
    void SpeakBtn_Click();
    void StopBtn_Click();
    void PauseBtn_Click();
    void ResetBtn_Click();
    void cmdSaveWave_Click();
    void VoiceCB_Click();
    void AudioOutputCB_Click();
    void FormatCB_Click();
    void RateSldr_Scroll();
    void VolumeSldr_Scroll();
    void chkSpFlagAync_Click();
    void chkSpFlagPurgeBeforeSpeak_Click();
    void chkSpFlagIsFilename_Click();
    void chkSpFlagIsXML_Click();
    void chkSpFlagPersistXML_Click();
    void chkSpFlagNLPSpeakPunc_Click();
    void Label18_Click();

    // Handlers of the voice's events
    void Voice_AudioLevel(int32_t StreamNumber, qint64 StreamPosition, int32_t AudioLevel);
    void Voice_Bookmark(int32_t StreamNumber, qint64 StreamPosition, const QString &Bookmark, int32_t BookmarkId);
    void Voice_EndStream(int32_t StreamNumber, qint64 StreamPosition);
    void Voice_EnginePrivate(int32_t StreamNumber, int32_t StreamPosition, const QVariant &lParam);
    void Voice_Phoneme(int32_t StreamNumber, qint64 StreamPosition, int16_t Duration, int16_t NextPhoneId,
        int32_t Feature, int16_t CurrentPhoneId);
    void Voice_Sentence(int32_t StreamNumber, qint64 StreamPosition, int32_t CharacterPosition, int32_t Length);
    void Voice_StartStream(int32_t StreamNumber, qint64 StreamPosition);
    void Voice_Viseme(int32_t StreamNumber, qint64 StreamPosition, int32_t Duration, int32_t VisemeType,
        int32_t Feature, int32_t VisemeId);
    void Voice_VoiceChange(
        int32_t StreamNumber, qint64 StreamPosition, const qel::speech::VoiceToken &VoiceObjectToken);
    void Voice_Word(int32_t StreamNumber, qint64 StreamPosition, int32_t CharacterPosition, int32_t Length);

    void LogVoiceEvent(const QStringList &texts);
    void MarkSpokenWord(int32_t position, int32_t length);

    const SpeechLog &log() const { return m_log; }

    // Null when no voice could be made; it may also go away before the window.
    QPointer<qel::speech::AbstractSpeechVoice> Voice;
    int32_t lngSpeakFlags = DefaultSpeakFlags;
    bool bSpeaking = false;
    bool bPaused = false;

private:
    void LoadAudioFormats();
    void AddFormatItem(const QString &name, int32_t value);
    void SaveToWaveFile();
    [[nodiscard]] qel::Status exportWave();
    // Puts the voice back on its device after an export, also when the output change cannot.
    void leaveFileStream();
    void connectHandlers();
    void connectVoice();
    // Code that changes a control fires its Click as a user's change does.
    void selectItem(QComboBox *box, int index, void (TextReader::*click)());
    void setCheckValue(QCheckBox *box, bool on, void (TextReader::*click)());
    void setFlagBoxes();
    void toggleFlag(QCheckBox *box, int32_t bit);
    void setSliders(int rate, int volume);
    [[nodiscard]] qel::Status voiceMissing() const;

    const TextReaderControls m_ui;
    SpeechLog m_log;
};

} // namespace translator
