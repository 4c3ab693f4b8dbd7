/*
 * Drives the text reader page of the main window against the fixture's scripted voice, which
 * records each call as a string and can be told to fail a named call. The fixture's helpers read
 * the page back: the log as lines, the voice's Speak calls, the main box selection, and the
 * enabled state and caption of the speak, stop and pause buttons. Tests cover several areas: the
 * set-up of the voice, output and format lists, the speak-flag bits, the button states, the
 * size-capped log, the handling of each voice event and the export of speech to a wave file.
 */
#include "translator/reader/TextReader.h"

#include "controls/qelButton/qelButton.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/speech/WaveFileStream.h"
#include "platform/ui/ClickLabel.h"
#include "tests/platform/richtext/RtfTestSupport.h"
#include "tests/translator/TranslatorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTextCursor>

namespace translator::test {
namespace {

using qel::VbError;
using qel::speech::VoiceToken;

class TextReaderTest : public MainWindowTest
{
protected:
    // Tests that change the voice's outputs or remove the voice do so before calling this, since
    // loading fills the page's lists from the voice.
    void load()
    {
        writeStandardDatabase(m_folder.path());
        // the program does not make its export folder: it ships beside the program
        QDir(m_folder.path()).mkpath(QStringLiteral("Output WAV"));
        ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    }

    TextReader &reader() { return *control<TextReader>("TextReader"); }
    QStringList logLines() const
    {
        // An empty log splits into one empty string, so removing the last element leaves an empty
        // list.
        QStringList lines = control<TextReader>("TextReader")->log().text().split(QStringLiteral("\r\n"));
        lines.removeLast(); // every line ends in CR LF
        return lines;
    }
    // Keeps only the Speak calls, dropping Pause, Resume and the Set calls the voice also records.
    QStringList speakCalls() const { return m_voice->calls.filter(QRegularExpression(QStringLiteral("^Speak\\("))); }
    std::pair<int, int> selection() const
    {
        const qel::RichTextBox *box = control<qel::RichTextBox>("MainTxtBox");
        return {box->SelStart(), box->SelLength()};
    }
    struct Buttons
    {
        bool speak;
        bool stop;
        bool pause;
        QString caption;
        bool operator==(const Buttons &) const = default;
    };
    Buttons buttons() const
    {
        return {control<qelButton>("SpeakBtn")->Enabled(), control<qelButton>("StopBtn")->Enabled(),
            control<qelButton>("PauseBtn")->Enabled(), control<qelButton>("PauseBtn")->Caption()};
    }
    QString waveFile(const QString &name) const { return m_folder.filePath(QStringLiteral("Output WAV/") + name); }

    // Idle enables only Speak; Speaking and Paused enable all three buttons and differ only in the
    // pause button's caption.
    const Buttons Idle {true, false, false, QStringLiteral("Pause")};
    const Buttons Speaking {true, true, true, QStringLiteral("Pause")};
    const Buttons Paused {true, true, true, QStringLiteral("Resume")};
};

// Set-up

TEST_F(TextReaderTest, SetUpFillsTheListsAndAppliesTheFirstVoiceOutputAndDefaultFormat)
{
    load();
    EXPECT_EQ(control<QComboBox>("VoiceCB")->count(), 2);
    EXPECT_EQ(control<QComboBox>("VoiceCB")->currentText(), QStringLiteral("Fake English"));
    EXPECT_EQ(control<QComboBox>("AudioOutputCB")->currentText(), QStringLiteral("Fake Speakers"));
    EXPECT_TRUE(control<QComboBox>("AudioOutputCB")->isEnabled());
    EXPECT_EQ(control<QComboBox>("FormatCB")->currentText(), QStringLiteral("SAFT22kHz16BitMono"));
    EXPECT_EQ(control<QSlider>("RateSldr")->value(), 0);
    EXPECT_EQ(control<QSlider>("VolumeSldr")->value(), 100);
    EXPECT_EQ(reader().lngSpeakFlags, 11);
    EXPECT_EQ(buttons(), Idle);
    EXPECT_TRUE(logLines().isEmpty());
    // the sliders were set by code: no rate or volume reached the voice
    EXPECT_EQ(m_voice->calls,
        QStringList({"SetVoice(Fake English)", "SetAllowAudioOutputFormatChangesOnNextSet(0)",
            "SetAudioOutputFormat(22)", "SetAudioOutput(Fake Speakers)", "SetAllowAudioOutputFormatChangesOnNextSet(0)",
            "SetAudioOutputFormat(22)"}));
    // The export name starts as Output1.WAV in the Output WAV subfolder of the test folder.
    EXPECT_EQ(control<QLineEdit>("txtMessageFileName")->text(), waveFile(QStringLiteral("Output1.WAV")));
}

TEST_F(TextReaderTest, TheFormatListHoldsTheThirtySixFormatsInOrder)
{
    load();
    // In every listed pair the item's value is its index plus 4, so entry 18 holds 22 and entry 35
    // holds 39.
    ASSERT_EQ(control<QComboBox>("FormatCB")->count(), 36);
    const std::tuple<int, const char *, int> cases[] = {
        {0, "SAFT8kHz8BitMono", 4},
        {1, "SAFT8kHz8BitStereo", 5},
        {2, "SAFT8kHz16BitMono", 6},
        {3, "SAFT8kHz16BitStereo", 7},
        {4, "SAFT11kHz8BitMono", 8},
        {18, "SAFT22kHz16BitMono", 22},
        {27, "SAFT32kHz16BitStereo", 31},
        {35, "SAFT48kHz16BitStereo", 39},
    };
    for (const auto &[index, name, value] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(control<QComboBox>("FormatCB")->itemText(index), QString::fromLatin1(name));
        EXPECT_EQ(control<QComboBox>("FormatCB")->itemData(index).toInt(), value);
    }
}

TEST_F(TextReaderTest, WithoutAudioOutputsThePlaceholderIsShownDisabledAndItsFailureLogged)
{
    // Emptying the voice's output list before loading leaves no device to list or select.
    m_voice->outputs.clear();
    load();
    EXPECT_EQ(control<QComboBox>("AudioOutputCB")->count(), 1);
    EXPECT_EQ(control<QComboBox>("AudioOutputCB")->itemText(0), QStringLiteral("No audio ouput object available"));
    EXPECT_FALSE(control<QComboBox>("AudioOutputCB")->isEnabled());
    // The failed attempt to set an output is the only line logged during loading.
    EXPECT_EQ(logLines(), QStringList({"Set audio output error: No audio output device is available"}));
    EXPECT_EQ(buttons(), Idle);
}

TEST_F(TextReaderTest, WithoutAVoiceThePageWorksAndSpeakingLogsTheFailure)
{
    // With the voice removed the page must still build, with an empty voice list and the full
    // format list.
    m_services->voice.reset();
    m_voice = nullptr;
    load();
    EXPECT_EQ(control<QComboBox>("VoiceCB")->count(), 0);
    EXPECT_EQ(control<QComboBox>("FormatCB")->count(), 36);
    EXPECT_EQ(control<QComboBox>("AudioOutputCB")->itemText(0), QStringLiteral("No audio ouput object available"));

    // Every control is used with no voice; afterwards the buttons stay idle and no export file
    // exists.
    reader().Label18_Click();
    emit control<qelButton>("SpeakBtn")->Click();
    emit control<qelButton>("PauseBtn")->Click();
    emit control<qelButton>("StopBtn")->Click();
    emit control<qelButton>("cmdSaveWave")->Click();
    emit control<qelButton>("cmdSpeech")->Click();
    control<QSlider>("RateSldr")->setValue(4);
    emit control<qelButton>("ResetBtn")->Click();
    reader().Voice_VoiceChange(1, 0, {QStringLiteral("x"), QStringLiteral("Fake English")});
    EXPECT_EQ(buttons(), Idle);
    EXPECT_FALSE(QFile::exists(waveFile(QStringLiteral("Output1.WAV"))));
}

TEST_F(TextReaderTest, WithoutAVoiceSpeakStopAndExportLogTheirFailure)
{
    m_services->voice.reset();
    m_voice = nullptr;
    load();
    // Clearing the log first leaves only the lines from the three clicks.
    reader().Label18_Click();
    emit control<qelButton>("SpeakBtn")->Click();
    emit control<qelButton>("StopBtn")->Click();
    emit control<qelButton>("cmdSaveWave")->Click();
    // Stop logs its own line and then a Speak error, because stopping is done with a Speak call,
    // as the Speak(null, 2) in the state test shows.
    EXPECT_EQ(logLines(),
        QStringList({"Speak", "Speak Error: No speech engine is available", "Stop",
            "Speak Error: No speech engine is available",
            "Please change your save location, save to Wave file Error: No speech engine is available"}));
}

// Speak flags

TEST(TextReaderFlags, ToggleSpeakFlagSetsOrClearsTheBit)
{
    // Any nonzero on, including -1 and 2, sets the bit and zero clears it; 11 with bit 8 cleared
    // gives 3, and 0 with bit 64 set gives 64.
    const std::tuple<int16_t, int32_t, int32_t, int32_t> cases[]
        = {{1, 11, 4, 15}, {0, 11, 4, 11}, {0, 11, 8, 3}, {1, 11, 8, 11}, {-1, 0, 64, 64}, {2, 1, 1, 1}};
    for (const auto &[on, flags, bit, result] : cases) {
        SCOPED_TRACE(::testing::Message() << on << " " << flags << " " << bit);
        EXPECT_EQ(TextReader::ToggleSpeakFlag(on, flags, bit), result);
    }
}

TEST_F(TextReaderTest, EachFlagBoxSwitchesItsBitsAndBack)
{
    load();
    // Each expected value is 11 with one change: 10 clears 1, 9 clears 2, 15 adds 4, 43 adds 32,
    // 75 adds 64, and 19 clears 8 while adding 16.
    const std::tuple<QCheckBox *, int32_t> cases[] = {
        {control<QCheckBox>("chkSpFlagAync"), 10},
        {control<QCheckBox>("chkSpFlagPurgeBeforeSpeak"), 9},
        {control<QCheckBox>("chkSpFlagIsFilename"), 15},
        {control<QCheckBox>("chkSpFlagIsXML"), 19}, // markup off: plain text on
        {control<QCheckBox>("chkSpFlagPersistXML"), 43},
        {control<QCheckBox>("chkSpFlagNLPSpeakPunc"), 75},
    };
    for (const auto &[box, toggled] : cases) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->click();
        EXPECT_EQ(reader().lngSpeakFlags, toggled);
        // The second click must give back exactly 11, so no box leaves a stray bit behind.
        box->click();
        EXPECT_EQ(reader().lngSpeakFlags, 11);
    }
}

TEST_F(TextReaderTest, TheLookupSpeaksWithTheReadersCurrentFlags)
{
    load();
    control<QCheckBox>("chkSpFlagIsXML")->click();
    control<QCheckBox>("chkSpFlagAync")->click();
    control<QPlainTextEdit>("txtWord")->setPlainText(QStringLiteral("book"));
    emit control<qelButton>("cmdSpeech")->Click();
    // The markup box turns 11 into 19 and the async box clears 1, leaving 18, which the word
    // lookup passes to Speak.
    EXPECT_EQ(speakCalls(), QStringList({"Speak(book, 18)"}));
}

// Buttons

TEST_F(TextReaderTest, UpdateSpeechButtonsFollowsTheStateTable)
{
    load();
    const std::tuple<bool, bool, Buttons> cases[] = {{false, false, Idle}, {true, false, Speaking},
        {true, true, Paused}, {false, true, {true, false, false, QStringLiteral("Resume")}}};
    for (const auto &[speaking, paused, shown] : cases) {
        SCOPED_TRACE(::testing::Message() << speaking << paused);
        reader().UpdateSpeechButtons(speaking, paused);
        EXPECT_EQ(buttons(), shown);
        EXPECT_EQ(reader().bSpeaking, speaking);
        EXPECT_EQ(reader().bPaused, paused);
    }
}

TEST_F(TextReaderTest, SpeakPauseResumeAndStopMoveThroughTheStates)
{
    load();
    m_voice->calls.clear();
    control<qel::RichTextBox>("MainTxtBox")->SetText(QStringLiteral("hello there"));

    emit control<qelButton>("SpeakBtn")->Click();
    EXPECT_EQ(buttons(), Speaking);
    emit control<qelButton>("PauseBtn")->Click();
    EXPECT_EQ(buttons(), Paused);
    emit control<qelButton>("PauseBtn")->Click();
    EXPECT_EQ(buttons(), Speaking);
    emit control<qelButton>("PauseBtn")->Click();
    // speaking while paused goes on with the paused speech
    emit control<qelButton>("SpeakBtn")->Click();
    EXPECT_EQ(buttons(), Speaking);
    emit control<qelButton>("PauseBtn")->Click();
    // stopping while paused discards the speech and resumes the voice, so the next Speak is heard
    emit control<qelButton>("StopBtn")->Click();
    EXPECT_EQ(buttons(), Idle);

    // Seven clicks give eight calls, because Stop while paused sends both the discarding
    // Speak(null, 2) and Resume.
    EXPECT_EQ(m_voice->calls,
        QStringList(
            {"Speak(hello there, 11)", "Pause", "Resume", "Pause", "Resume", "Pause", "Speak(null, 2)", "Resume"}));
    // The log names each click, including the Speak that only resumed.
    EXPECT_EQ(logLines(), QStringList({"Speak", "Pause", "Resume", "Pause", "Speak", "Pause", "Stop"}));
}

TEST_F(TextReaderTest, SpeakWithAnEmptyBoxOnlyLogs)
{
    load();
    control<qel::RichTextBox>("MainTxtBox")->SetText(QString());
    // With no text the click logs Speak but never calls the voice, and the buttons stay idle.
    emit control<qelButton>("SpeakBtn")->Click();
    EXPECT_EQ(logLines(), QStringList({"Speak"}));
    EXPECT_TRUE(speakCalls().isEmpty());
    EXPECT_EQ(buttons(), Idle);
}

TEST_F(TextReaderTest, AFailedSpeakIsLoggedAndKeepsPaused)
{
    load();
    // Paused without speaking, so the click issues a fresh Speak rather than a resume, and that
    // Speak is made to fail.
    reader().UpdateSpeechButtons(false, true);
    m_voice->setFailure(QStringLiteral("Speak"), VbError {5, QStringLiteral("Invalid procedure call")});
    emit control<qelButton>("SpeakBtn")->Click();
    EXPECT_EQ(logLines(), QStringList({"Speak", "Speak Error: Invalid procedure call"}));
    EXPECT_FALSE(reader().bSpeaking);
    EXPECT_TRUE(reader().bPaused);

    emit control<qelButton>("StopBtn")->Click();
    // Stop's own Speak meets the same stored failure, which is logged after its Stop line.
    EXPECT_EQ(logLines().mid(2), QStringList({"Stop", "Speak Error: Invalid procedure call"}));
}

TEST_F(TextReaderTest, ResetRestoresEveryDefaultWithoutPurgingSpeech)
{
    load();
    control<qel::RichTextBox>("MainTxtBox")->SetText(QStringLiteral("spoken on"));
    emit control<qelButton>("SpeakBtn")->Click();
    emit control<qelButton>("PauseBtn")->Click();
    control<QComboBox>("VoiceCB")->setCurrentIndex(1);
    emit control<QComboBox>("VoiceCB")->activated(1);
    control<QComboBox>("FormatCB")->setCurrentIndex(35);
    emit control<QComboBox>("FormatCB")->activated(35);
    control<QSlider>("RateSldr")->setValue(-4);
    control<QSlider>("VolumeSldr")->setValue(30);
    // These five boxes move the flags away from 11, so the reset has bits to restore.
    for (QCheckBox *box : {control<QCheckBox>("chkSpFlagAync"), control<QCheckBox>("chkSpFlagIsXML"),
             control<QCheckBox>("chkSpFlagIsFilename"), control<QCheckBox>("chkSpFlagPersistXML"),
             control<QCheckBox>("chkSpFlagNLPSpeakPunc")})
        box->click();
    m_voice->calls.clear();

    emit control<qelButton>("ResetBtn")->Click();

    EXPECT_EQ(control<qel::RichTextBox>("MainTxtBox")->Text(),
        QStringLiteral("Enter text you wish spoken here. Press CTRL + V to paste"));
    EXPECT_EQ(control<QComboBox>("VoiceCB")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>("FormatCB")->currentText(), QStringLiteral("SAFT22kHz16BitMono"));
    EXPECT_EQ(control<QSlider>("RateSldr")->value(), 0);
    EXPECT_EQ(control<QSlider>("VolumeSldr")->value(), 100);
    EXPECT_EQ(reader().lngSpeakFlags, 11);
    for (QCheckBox *box : {control<QCheckBox>("chkSpFlagAync"), control<QCheckBox>("chkSpFlagPurgeBeforeSpeak"),
             control<QCheckBox>("chkSpFlagIsXML")})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    for (QCheckBox *box : {control<QCheckBox>("chkSpFlagIsFilename"), control<QCheckBox>("chkSpFlagPersistXML"),
             control<QCheckBox>("chkSpFlagNLPSpeakPunc")})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(control<QPlainTextEdit>("DebugTxtBox")->toPlainText().isEmpty());
    EXPECT_EQ(buttons(), Idle);
    // Reset applies the output first, still with the earlier format 39, then the voice and default
    // format 22, then volume and rate. It ends with Resume rather than a discarding Speak, so
    // paused speech is kept.
    EXPECT_EQ(m_voice->calls,
        QStringList({"SetAudioOutput(Fake Speakers)", "SetAllowAudioOutputFormatChangesOnNextSet(0)",
            "SetAudioOutputFormat(39)", "SetAudioOutput(default)", "SetVoice(Fake English)",
            "SetAllowAudioOutputFormatChangesOnNextSet(0)", "SetAudioOutputFormat(22)", "SetVolume(100)", "SetRate(0)",
            "Resume"}));
}

// Voice, output, format, rate and volume

TEST_F(TextReaderTest, UserChoicesReachTheVoice)
{
    load();
    m_voice->calls.clear();
    control<QComboBox>("VoiceCB")->setCurrentIndex(1);
    emit control<QComboBox>("VoiceCB")->activated(1);
    control<QComboBox>("FormatCB")->setCurrentIndex(0);
    emit control<QComboBox>("FormatCB")->activated(0);
    control<QSlider>("RateSldr")->setValue(7);
    control<QSlider>("VolumeSldr")->setValue(45);
    // The voice pick sends SetVoice alone, format entry 0 sends its value 4, and each slider move
    // sends its new value.
    EXPECT_EQ(m_voice->calls,
        QStringList({"SetVoice(Fake Indonesian)", "SetAllowAudioOutputFormatChangesOnNextSet(0)",
            "SetAudioOutputFormat(4)", "SetRate(7)", "SetVolume(45)"}));
}

TEST_F(TextReaderTest, OutputAndFormatFailuresAreLogged)
{
    load();
    m_voice->setFailure(QStringLiteral("SetAudioOutputFormat"), VbError {1, QStringLiteral("no such format")});
    emit control<QComboBox>("FormatCB")->activated(0);
    m_voice->setFailure(QStringLiteral("SetAudioOutput"), VbError {2, QStringLiteral("device gone")});
    m_voice->calls.clear();
    emit control<QComboBox>("AudioOutputCB")->activated(0);
    // Each failure logs one line with its own prefix followed by the voice's message.
    EXPECT_EQ(logLines(), QStringList({"Set format error: no such format", "Set audio output error: device gone"}));
    // a failed output change does not go on to the format
    EXPECT_EQ(m_voice->calls, QStringList({"SetAudioOutput(Fake Speakers)"}));
}

// Log

TEST(TextReaderLog, CutsTheStartOnlyOncePastTheLimit)
{
    // Each case is the log length before appending "a", whether that append cuts, and the length
    // after. The append adds three characters, "a" and CR LF. At 64000 nothing is cut, giving
    // 64003; at 64001 the first 10240 characters go, giving 64001 - 10240 + 3 = 53764.
    const std::tuple<int, bool, int> cases[]
        = {{64000, false, 64000 + 3}, {64001, true, 64001 - 10240 + 3}, {0, false, 3}};
    for (const auto &[length, cut, after] : cases) {
        SCOPED_TRACE(length);
        SpeechLog log;
        if (length > 0) {
            // A filler of length - 2 'x' plus its line end brings the log to exactly length
            // characters.
            ASSERT_FALSE(log.append(QString(length - 2, QLatin1Char('x')), QString()));
        }
        ASSERT_EQ(log.text().size(), length);
        EXPECT_EQ(log.append(QStringLiteral("a"), QString()), cut);
        EXPECT_EQ(log.text().size(), after);
        // Ending with the filler's tail shows the cut takes characters from the start; an empty
        // log has no x to check.
        EXPECT_TRUE(log.text().endsWith(QStringLiteral("x\r\na\r\n")) || length == 0);
    }
}

TEST_F(TextReaderTest, TheLogBoxShowsTheLogAfterACut)
{
    load();
    const QString block(99, QLatin1Char('y'));
    // Each append adds 99 + 1 + 2 = 102 characters. The loop stops on the append that first takes
    // the text past MaxLength, and that append cut nothing because the log was not yet over the
    // limit before it.
    while (reader().log().text().size() <= SpeechLog::MaxLength)
        reader().AppendLog(block, QStringLiteral("z"));
    const QString before = reader().log().text();
    ASSERT_GT(before.size(), SpeechLog::MaxLength);
    reader().AppendLog(QStringLiteral("last"), QStringLiteral(" line"));
    // The next append drops the first CutLength characters and adds its two parts joined, "last
    // line", with a line end.
    EXPECT_EQ(reader().log().text(), before.mid(SpeechLog::CutLength) + QStringLiteral("last line\r\n"));
    // The log box shows the log passed through displayText, not the raw text.
    EXPECT_EQ(control<QPlainTextEdit>("DebugTxtBox")->toPlainText(), SpeechLog::displayText(reader().log().text()));

    // Clicking Label18 empties both the log and its box.
    emit control<qel::ClickLabel>("Label18")->clicked();
    EXPECT_TRUE(reader().log().text().isEmpty());
    EXPECT_TRUE(control<QPlainTextEdit>("DebugTxtBox")->toPlainText().isEmpty());
}

// Events

TEST_F(TextReaderTest, EveryEventWritesItsLineWhenShowEventsIsOn)
{
    load();
    control<qel::RichTextBox>("MainTxtBox")->SetText(QStringLiteral("Saya makan nasi goreng"));
    control<QCheckBox>("chkShowEvents")->setChecked(true);
    auto &voice = *m_voice;
    // Each case raises one event and gives the single line it must log. Events differ in their
    // labels, some writing StreamNumber and others StreamNum, and a position past 32 bits such as
    // 5000000000 is written in full.
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[&] { emit voice.AudioLevel(1, 88200, 57); },
            "  Event: AudioLevel, StreamNumber=1, StreamPosition=88200, AudioLevel=57"},
        {[&] { emit voice.Bookmark(2, 4410, QStringLiteral("12ab"), 12); },
            "  Event: BookMark, StreamNumber=2, StreamPosition=4410, Bookmark=12ab, BookmarkId=12"},
        {[&] { emit voice.EndStream(3, 5000000000LL); }, "  Event: EndStream, StreamNum=3, StreamPos=5000000000"},
        {[&] { emit voice.EnginePrivate(1, 20, QVariant(7)); },
            "  Event: EnginePrivate, StreamNumber=1, StreamPosition=20, lParam=7"},
        {[&] { emit voice.Phoneme(1, 300, 90, 14, 1, 27); },
            "  Event: Phoneme, StreamNumber=1, StreamPosition=300, NextPhoneId=14, Feature=1, CurrentPhoneId=27"},
        {[&] { emit voice.Sentence(1, 0, 0, 22); }, "  Event: Sentence, StreamNum=1, StreamPos=0, Pos=0, Length=22"},
        {[&] { emit voice.StartStream(4, 0); }, "  Event: StartStream, StreamNum=4, StreamPos=0"},
        {[&] { emit voice.Viseme(1, 44, 120, 3, 0, 11); },
            "  Event: Viseme, StreamNum=1, StreamPos=44, Duration=120, VisemeType=3, Feature=0, VisemeId=11"},
        {[&] {
             emit voice.VoiceChange(1, 0, {QStringLiteral("fake/id"), QStringLiteral("Fake Indonesian")});
         },
            "  Event: VoiceChange, StreamNum=1, StreamPos=0, Token=Fake Indonesian"},
        {[&] { emit voice.Word(1, 0, 0, 5); }, "  Event: Word, StreamNum=1, StreamPos=0, Pos=0, Length=5"},
    };
    for (const auto &[raise, line] : cases) {
        SCOPED_TRACE(line);
        // Clearing before each event keeps one line per case.
        reader().Label18_Click();
        raise();
        EXPECT_EQ(logLines(), QStringList({QString::fromLatin1(line)}));
    }
}

TEST_F(TextReaderTest, WithShowEventsOffEventsStillActButWriteNothing)
{
    load();
    control<qel::RichTextBox>("MainTxtBox")->SetText(QStringLiteral("Saya makan nasi goreng"));
    reader().UpdateSpeechButtons(false, true);
    // StartStream while paused keeps the paused buttons.
    emit m_voice->StartStream(1, 0);
    EXPECT_EQ(buttons(), Paused);
    // Word's third and fourth arguments are the character position and length selected in the box.
    emit m_voice->Word(1, 4410, 5, 5);
    EXPECT_EQ(selection(), std::make_pair(5, 5));
    // The end of the stream selects the whole 22-character text and returns to not speaking, while
    // the paused flag and the Resume caption remain.
    emit m_voice->EndStream(1, 8820);
    EXPECT_EQ(selection(), std::make_pair(0, 22));
    EXPECT_EQ(buttons(), (Buttons {true, false, false, QStringLiteral("Resume")}));
    EXPECT_TRUE(reader().bPaused);
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(TextReaderTest, AWordOutsideTheTextLogsTheFailureAndKeepsTheSelection)
{
    load();
    control<qel::RichTextBox>("MainTxtBox")->SetText(QStringLiteral("Saya makan"));
    // Selecting (5, 5) first lets each failing case show the selection left untouched.
    emit m_voice->Word(1, 0, 5, 5);
    // The cases are: 6 + 5 running past the ten-character text, 11 starting at its end with no
    // length, a negative position or length, and a pair whose sum overflows an int.
    const std::pair<int, int> cases[] = {{6, 5}, {11, 0}, {-1, 2}, {2, -1}, {2147483647, 2147483647}};
    for (const auto &[position, length] : cases) {
        SCOPED_TRACE(::testing::Message() << position << " " << length);
        reader().Label18_Click();
        emit m_voice->Word(1, 0, position, length);
        EXPECT_EQ(selection(), std::make_pair(5, 5));
        EXPECT_EQ(logLines(),
            QStringList(
                {"Failed to high light words. This may be caused by too many charaters in the main text box."}));
    }
}

TEST_F(TextReaderTest, TheSpokenWordIsMarkedAfterALongParagraph)
{
    load();
    qel::RichTextBox *box = control<qel::RichTextBox>("MainTxtBox");
    // the paragraph before short, or long enough to be held in pieces
    for (const int before : {10, 200'000}) {
        SCOPED_TRACE(before);
        // After a paragraph of `before` characters and a newline, "Saya" starts at before + 1 and
        // "makan" at before + 6, which is 16 when before is 10.
        const QString text = qel::test::longText(before, true) + QStringLiteral("\nSaya makan nasi");
        box->SetText(text);
        emit m_voice->Word(1, 0, before + 6, 5);
        EXPECT_EQ(selection(), std::make_pair(before + 6, 5));
        EXPECT_EQ(box->SelText(), QStringLiteral("makan"));
        emit m_voice->EndStream(1, 8820);
        // EndStream selects the whole text, long paragraph included.
        EXPECT_EQ(selection(), std::make_pair(0, int(text.size())));
    }
}

TEST_F(TextReaderTest, WithIsFilenameOnNothingIsMarked)
{
    load();
    control<qel::RichTextBox>("MainTxtBox")->SetText(QStringLiteral("Saya makan"));
    // With this box on, neither Word nor EndStream changes the selection, though the end still
    // returns the buttons to idle.
    control<QCheckBox>("chkSpFlagIsFilename")->click();
    emit m_voice->Word(1, 0, 5, 5);
    emit m_voice->EndStream(1, 100);
    EXPECT_EQ(selection().second, 0);
    EXPECT_EQ(buttons(), Idle);
}

TEST_F(TextReaderTest, VoiceChangeSelectsAListedVoiceOnceAndIgnoresOthers)
{
    load();
    // The spy counts every VoiceChange the voice raises, so a count of one shows that handling it
    // raised no further change.
    QSignalSpy changes(m_voice, &qel::speech::AbstractSpeechVoice::VoiceChange);
    m_voice->calls.clear();
    // A token whose name is in the list selects that entry and sends exactly one SetVoice.
    emit m_voice->VoiceChange(2, 0, {QStringLiteral("fake/id"), QStringLiteral("Fake Indonesian")});
    EXPECT_EQ(control<QComboBox>("VoiceCB")->currentIndex(), 1);
    EXPECT_EQ(m_voice->calls, QStringList({"SetVoice(Fake Indonesian)"}));
    EXPECT_EQ(changes.count(), 1); // only the one raised here

    m_voice->calls.clear();
    // A name not in the list leaves the selection alone and sends no call.
    emit m_voice->VoiceChange(3, 0, {QStringLiteral("other"), QStringLiteral("Klingon")});
    EXPECT_EQ(control<QComboBox>("VoiceCB")->currentIndex(), 1);
    EXPECT_TRUE(m_voice->calls.isEmpty());
}

// Wave export

TEST_F(TextReaderTest, ExportSpeaksIntoTheFileAndReturnsToTheDevice)
{
    load();
    control<qel::RichTextBox>("MainTxtBox")->SetText(QStringLiteral("Saya makan"));
    m_voice->calls.clear();
    emit control<qelButton>("cmdSaveWave")->Click();
    const QString path = waveFile(QStringLiteral("Output1.WAV"));
    // Export first points the voice at the file and speaks with the current flags. It then waits
    // with -1 and finally restores the device and the default format.
    EXPECT_EQ(m_voice->calls,
        QStringList({"SetAllowAudioOutputFormatChangesOnNextSet(0)", "SetAudioOutputStream(" + path + ")",
            "Speak(Saya makan, 11)", "WaitUntilDone(-1)", "SetAudioOutput(Fake Speakers)",
            "SetAllowAudioOutputFormatChangesOnNextSet(0)", "SetAudioOutputFormat(22)"}));
    // The one log line asks for a new file name before the next save.
    EXPECT_EQ(logLines(), QStringList({"Save to .wav file - Please change the file name before you save again!"}));
    EXPECT_EQ(m_voice->AudioOutputStream(), nullptr);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(TextReaderTest, AFailedExportKeepsTheOldFileAndLeavesTheFileStream)
{
    load();
    const QString path = waveFile(QStringLiteral("Output1.WAV"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content lets the test see whether a failed export replaced the file.
        old.write("old");
    }
    reader().Label18_Click();
    m_voice->setFailure(QStringLiteral("Speak"), VbError {7, QStringLiteral("it broke")});
    emit control<qelButton>("cmdSaveWave")->Click();
    EXPECT_EQ(m_voice->AudioOutputStream(), nullptr);
    // Even after the failed Speak the voice holds no file stream, and the failure is logged with
    // the save-location prefix.
    EXPECT_EQ(logLines().last(), QStringLiteral("Please change your save location, save to Wave file Error: it broke"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST_F(TextReaderTest, WhenTheOutputCannotBeRestoredTheVoiceStillLeavesTheFile)
{
    load();
    // Only the restoring SetAudioOutput fails, so the file is still written and its failure is
    // logged after the save line.
    m_voice->setFailure(QStringLiteral("SetAudioOutput"), VbError {7, QStringLiteral("device gone")});
    reader().Label18_Click();
    emit control<qelButton>("cmdSaveWave")->Click();
    EXPECT_EQ(m_voice->AudioOutputStream(), nullptr);
    EXPECT_EQ(logLines(),
        QStringList({"Save to .wav file - Please change the file name before you save again!",
            "Set audio output error: device gone"}));
    QFile written(waveFile(QStringLiteral("Output1.WAV")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(4), QByteArray("RIFF"));
}

TEST_F(TextReaderTest, ExportToAMissingFolderAsksForAnotherPlace)
{
    load();
    m_voice->calls.clear();
    // The folder named here does not exist.
    control<QLineEdit>("txtMessageFileName")->setText(m_folder.filePath(QStringLiteral("nowhere/Output1.WAV")));
    emit control<qelButton>("cmdSaveWave")->Click();
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(
        logLines().first().startsWith(QStringLiteral("Please change your save location, save to Wave file Error: ")));
    // The bad path is rejected before any call reaches the voice.
    EXPECT_TRUE(m_voice->calls.isEmpty());
}

TEST_F(TextReaderTest, ExportWithoutADeviceStillLeavesTheFileStream)
{
    // Without devices the export still writes the file; only the step back to a device logs an
    // error.
    m_voice->outputs.clear();
    load();
    reader().Label18_Click();
    emit control<qelButton>("cmdSaveWave")->Click();
    EXPECT_EQ(m_voice->AudioOutputStream(), nullptr);
    EXPECT_EQ(logLines(),
        QStringList({"Save to .wav file - Please change the file name before you save again!",
            "Set audio output error: No audio output device is available"}));
    EXPECT_TRUE(QFile::exists(waveFile(QStringLiteral("Output1.WAV"))));
}

TEST_F(TextReaderTest, GetDirectoryHasNoSpeechSdkToName)
{
    load();
    // GetDirectory returns an empty string.
    EXPECT_EQ(reader().GetDirectory(), QString());
}

} // namespace
} // namespace translator::test
