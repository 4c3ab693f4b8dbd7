#pragma once

#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class qelButton;

namespace qel::speech {
class SpeechRecognizer;
}

namespace translator {

struct Services;

// Speech to text: transcribes a wave file phrase by phrase, each line stamped with a stream time.
class wav2text final : public QWidget
{
    Q_OBJECT

public:
    wav2text(Services &services, QWidget *owner = nullptr);
    ~wav2text() override;

    // m : ss.ss of a stream position at the given byte rate, seconds rounded to hundredths (halves to even)
    // with the locale's decimal separator.
    static QString FormatStreamTime(qint64 position, qint64 byteRate, const QLocale &locale = QLocale());

    void setLocale(const QLocale &locale) { m_locale = locale; }

    qelButton *cmdOpen = nullptr;
    qelButton *cmdRecognize = nullptr;
    qelButton *cmdStop = nullptr;
    QLineEdit *txtFileTitle = nullptr;
    QLabel *lblCurrentResult = nullptr;
    QPlainTextEdit *txtResult = nullptr;

    const QString &waveFile() const { return strWaveFile; }
    bool streamOpen() const { return bStreamOpen; }

private:
    void createControls();
    void connectHandlers();
    void Form_Load();
    void cmdOpen_Click();
    void cmdRecognize_Click();
    void cmdStop_Click();
    void RC_Recognition(qint64 streamPosition, const QString &text);
    void RC_EndStream(qint64 streamPosition);

    Services &m_services;
    std::unique_ptr<qel::speech::SpeechRecognizer> m_recognizer;
    QLocale m_locale;
    QString strWaveFile;
    qint64 lngLastPosition = 0;
    bool bStreamOpen = false;
};

} // namespace translator
