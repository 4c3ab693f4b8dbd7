/*
 * Tests the wav2text window, which turns a wave file into a timed transcript. FormatStreamTime is
 * checked on its own: it shows a byte position divided by a byte rate as minutes and two-decimal
 * seconds in a given locale. The fixture builds the window over LearningServices fakes. A queued
 * dialog answer plus a click on cmdOpen chooses a file, cmdRecognize starts the fake recognizer,
 * the recognizer's hear and end calls then drive the window, and cmdStop ends the run. expectState
 * reads the buttons, the wait cursor and the current-result label together.
 */
#include "translator/learning/wav2text.h"

#include "controls/qelButton/qelButton.h"
#include "platform/core/AppPaths.h"
#include "platform/ui/PropertyBag.h"
#include "tests/support/EmptyPaste.h"
#include "tests/translator/LearningFixture.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace translator;

TEST(FormatStreamTime, GivesMinutesAndRoundedSeconds)
{
    struct Case
    {
        qint64 position;
        qint64 byteRate;
        QLocale locale;
        const char *expected;
    };
    const QLocale point(QLocale::English, QLocale::UnitedStates);
    const QLocale comma(QLocale::German, QLocale::Germany);
    // Seconds are rounded to two decimals, half to even. For example, 2910600 / 44100 is 66 s,
    // shown as 1 : 06.00, while 1/8 is 0.125, shown as 0.12, and 3/8 is 0.375, shown as 0.38.
    // 2645824 / 44100 is about 59.996 s, which becomes 60.00, and 5000000000 / 44100 is about
    // 113378.68 s, or 1889 minutes and 38.68 s.
    const Case cases[] = {
        {0, 44100, point, "0 : 00.00"},
        {2910600, 44100, point, "1 : 06.00"},
        {2645735, 44100, point, "0 : 59.99"},
        // seconds that round up to a whole minute carry into the minutes
        {2645824, 44100, point, "1 : 00.00"},
        {5291824, 44100, point, "2 : 00.00"},
        {5291824, 44100, comma, "2 : 00,00"},
        {2910600, 44100, comma, "1 : 06,00"},
        {1, 8, point, "0 : 00.12"},
        {3, 8, point, "0 : 00.38"},
        {5000000000LL, 44100, point, "1889 : 38.68"},
        {176400 * 66, 176400, point, "1 : 06.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(wav2text::FormatStreamTime(c.position, c.byteRate, c.locale), QString::fromLatin1(c.expected));
    }
}

namespace {

using translator::test::FakeRecognizer;

class Wav2TextWindow : public ::testing::Test
{
public:
    void SetUp() override
    {
        m_window = std::make_unique<wav2text>(*m_fakes.services);
        // A US English locale gives a decimal point in the transcript times.
        m_window->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    FakeRecognizer &recognizer() { return *m_fakes.recognizer; }
    void choose(const QString &path)
    {
        // The fake dialog answers with the queued list. An empty path queues an empty list, the
        // answer a cancelled dialog gives.
        m_fakes.files->answers.push_back(path.isEmpty() ? QStringList() : QStringList {path});
        emit m_window->cmdOpen->Click();
    }
    void recognize() { emit m_window->cmdRecognize->Click(); }
    void stop() { emit m_window->cmdStop->Click(); }

    bool hourglass() const
    {
        // WA_SetCursor is set only when a cursor was set on the window itself, so the default
        // arrow never counts as waiting.
        return m_window->testAttribute(Qt::WA_SetCursor) && m_window->cursor().shape() == Qt::WaitCursor;
    }
    void expectState(bool recognizeEnabled, bool stopEnabled, bool waiting, const QString &current)
    {
        EXPECT_EQ(m_window->cmdRecognize->Enabled(), recognizeEnabled);
        EXPECT_EQ(m_window->cmdStop->Enabled(), stopEnabled);
        EXPECT_EQ(hourglass(), waiting);
        EXPECT_EQ(m_window->lblCurrentResult->text(), current);
    }

    translator::test::LearningServices m_fakes;
    std::unique_ptr<wav2text> m_window;
};

} // namespace

TEST_F(Wav2TextWindow, PastingAnEmptyClipboardIntoTheResultChangesNothing)
{
    EXPECT_EQ(qel::test::pasteEmptyClipboardIntoEveryBox(m_window.get()), QStringList {QStringLiteral("txtResult")});
}

TEST_F(Wav2TextWindow, FollowsTheStatesFromLoadToTheEndOfTheStream)
{
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Voice2Text"));
    // Before a file is chosen, both buttons are off and the label still shows its initial text.
    expectState(false, false, false, QStringLiteral("current"));

    choose(QStringLiteral("/data/talk one.wav"));
    // Only the file name, without its folder, goes into the title box.
    EXPECT_EQ(m_window->txtFileTitle->text(), QStringLiteral("talk one.wav"));
    expectState(true, true, false, QString());

    recognize();
    EXPECT_EQ(recognizer().started, QStringList {QStringLiteral("/data/talk one.wav")});
    EXPECT_TRUE(recognizer().dictation);
    expectState(false, true, true, QString());

    // Each phrase is stamped with the position of the event before it, starting from zero. So a,
    // heard at 44100, shows 0 : 00.00, and b, at 88200, shows 0 : 01.00.
    recognizer().hear(44100, QStringLiteral("a"));
    recognizer().hear(88200, QStringLiteral("b"));
    expectState(false, true, true, QStringLiteral("b"));
    EXPECT_EQ(m_window->txtResult->toPlainText(), QStringLiteral("(0 : 00.00) a\n(0 : 01.00) b\n"));

    // The end of the stream stops dictation, closes the stream and turns both buttons off.
    recognizer().end(132300);
    expectState(false, false, false, QStringLiteral("done!"));
    EXPECT_FALSE(recognizer().dictation);
    EXPECT_FALSE(m_window->streamOpen());
}

TEST_F(Wav2TextWindow, StopsAndCancelsAsTheStateTableSays)
{
    struct Case
    {
        const char *name;
        std::function<void(Wav2TextWindow &)> actions;
        bool recognizeEnabled;
        bool stopEnabled;
        const char *current;
        const char *transcript;
    };
    const Case cases[] = {
        {"stop before any recognition", [](Wav2TextWindow &t) { t.stop(); }, false, false, "stopped", ""},
        {"stop twice",
         [](Wav2TextWindow &t) {
             t.choose(QStringLiteral("/a.wav"));
             t.recognize();
             t.stop();
             t.stop();
         },
         false, true, "stopped", ""},
        {"a stale event after stop is ignored",
         [](Wav2TextWindow &t) {
             t.choose(QStringLiteral("/a.wav"));
             t.recognize();
             t.recognizer().hear(44100, QStringLiteral("kept"));
             t.stop();
             // After stop, later hear and end calls neither add text nor change the state.
             t.recognizer().hear(88200, QStringLiteral("late"));
             t.recognizer().end(88200);
         },
         false, true, "stopped", "(0 : 00.00) kept\n"},
        {"recognize stays disabled after done",
         [](Wav2TextWindow &t) {
             t.choose(QStringLiteral("/a.wav"));
             t.recognize();
             t.recognizer().end(0);
             t.choose(QString());
         },
         false, false, "done!", ""},
        {"a cancelled dialog empties the transcript and keeps the file",
         [](Wav2TextWindow &t) {
             t.choose(QStringLiteral("/a.wav"));
             t.recognize();
             t.recognizer().hear(44100, QStringLiteral("words"));
             t.recognizer().end(44100);
             // Cancelling the dialog after a finished run clears the transcript but keeps the
             // chosen file.
             t.choose(QString());
         },
         false, false, "done!", ""},
        {"choosing a file again enables recognize",
         [](Wav2TextWindow &t) {
             t.choose(QStringLiteral("/a.wav"));
             t.recognize();
             t.stop();
             t.choose(QStringLiteral("/b.wav"));
         },
         true, true, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is called by hand to give each case a fresh window. m_fakes is not rebuilt, so its
        // fakes carry over between cases, and the check after the loop reads the last case's
        // window, which chose /b.wav.
        SetUp();
        c.actions(*this);
        expectState(c.recognizeEnabled, c.stopEnabled, false, QString::fromLatin1(c.current));
        EXPECT_EQ(m_window->txtResult->toPlainText(), QString::fromLatin1(c.transcript));
        EXPECT_FALSE(m_window->streamOpen());
    }
    EXPECT_EQ(m_window->waveFile(), QStringLiteral("/b.wav"));
}

TEST_F(Wav2TextWindow, AFailedStartIsReportedAndLeavesTheFileChosen)
{
    choose(QStringLiteral("/broken.wav"));
    // The error is set after choosing and before recognizing, so only the start fails.
    recognizer().startError = QStringLiteral("/broken.wav is not a RIFF wave file");
    recognize();
    ASSERT_EQ(m_fakes.messages->shown.size(), 1u);
    EXPECT_EQ(m_fakes.messages->shown[0].prompt, QStringLiteral("/broken.wav is not a RIFF wave file"));
    EXPECT_FALSE(m_window->streamOpen());
    // A failed start leaves the window as it was after choosing: both buttons on and no wait
    // cursor.
    expectState(true, true, false, QString());
}

TEST_F(Wav2TextWindow, TimesUseTheFileOwnByteRate)
{
    choose(QStringLiteral("/stereo.wav"));
    // At 176400 bytes a second, 176400 * 66 is 66 s, so the second phrase is stamped 1 : 06.00.
    recognizer().rate = 176400;
    recognize();
    recognizer().hear(176400 * 66, QStringLiteral("first"));
    recognizer().hear(176400 * 70, QStringLiteral("second"));
    EXPECT_EQ(m_window->txtResult->toPlainText(), QStringLiteral("(0 : 00.00) first\n(1 : 06.00) second\n"));
}

TEST_F(Wav2TextWindow, TheOpenDialogStartsInTheProgramFolderAndAsksForWaveFiles)
{
    QTemporaryDir program;
    // The program folder is set only around the dialog call and cleared straight after it, so
    // later tests never see it.
    qel::AppPaths::setProgramFolderForTesting(program.path());
    choose(QString());
    qel::AppPaths::setProgramFolderForTesting(QString());
    ASSERT_EQ(m_fakes.files->asked.size(), 1u);
    const qel::FileDialogRequest &asked = m_fakes.files->asked[0];
    EXPECT_EQ(asked.directory, program.path());
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.nameFilters, QStringList {QStringLiteral("Wave Files (*.wav *.WAV)")});
    EXPECT_FALSE(asked.multiSelect);
}

TEST_F(Wav2TextWindow, AButtonThatCannotActYetShowsItsPictureGreyed)
{
    // a pure red picture in place of the play picture, so that its colour is easy to find
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // Replaces the button's picture with a plain red one through its stored properties.
    m_window->cmdRecognize->ReadProperties(qel::PropertyBag {{"Style", 8}, {"Caption", QStringLiteral("-")},
        {"Icon", QVariant::fromValue(QIcon(red))}});
    // Counts the strongly red pixels in a grab of the button. A 16 by 16 picture has 256 pixels,
    // so more than 100 means most of it is drawn in red.
    const auto redPixels = [this] {
        const QImage face = m_window->cmdRecognize->grab().toImage();
        int count = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                const QColor pixel = face.pixelColor(x, y);
                count += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60 ? 1 : 0;
            }
        }
        return count;
    };
    m_window->cmdRecognize->SetEnabled(false);
    // While disabled, the picture is drawn greyed, so not one strongly red pixel is left.
    EXPECT_EQ(redPixels(), 0);
    m_window->cmdRecognize->SetEnabled(true);
    EXPECT_GT(redPixels(), 100);
}
