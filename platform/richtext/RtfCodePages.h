#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <unordered_map>

class QStringDecoder;
class QStringEncoder;

namespace qel {

// Code pages of RTF text: a document names one (\ansi, \ansicpgN, \mac, \pc, \pca), each font may name another
// through its character set (\fcharsetN) or directly (\cpgN). Text bytes (\'xx) are read in the code page of
// the font in use.
namespace CodePage {
constexpr int Windows1252 = 1252;
constexpr int MacRoman = 10000;
constexpr int Dos437 = 437;
constexpr int Dos850 = 850;
} // namespace CodePage

namespace Charset {
constexpr int Ansi = 0;
constexpr int Default = 1;
constexpr int Symbol = 2;
} // namespace Charset

// The code page of a font character set; the document's own for the default set and for sets without one.
int codePageOfCharset(int charset, int documentCodePage);
// The character set whose code page this is, or -1 when no character set has it.
int charsetOfCodePage(int codePage);
// Whether a byte starts a two-byte character in the code page.
bool isLeadByte(int codePage, unsigned char byte);

// A character of the reader's input that stands for one byte of the file (files are read as Windows-1252, the
// fuzz target and the clipboard as Latin-1): its byte, or -1 for a character that came from elsewhere.
int inputByte(char16_t c);

class CodePages;

// The bytes of a run of text in a code page (\'xx, and the plain ASCII second bytes of two-byte characters),
// gathered until the run ends or the code page changes and then decoded at once; `give` receives each character.
class CodePageRun final
{
public:
    bool awaitingTrail() const { return m_awaitingTrail; }

    // A control character is the same in every code page (some converters would move it): it ends the run and is
    // given as it is.
    template<typename Emit>
    void add(int value, int codePage, CodePages *pages, Emit &&give)
    {
        if ((value < 0x20 || value == 0x7F) && !m_awaitingTrail) {
            flush(pages, give);
            give(static_cast<char16_t>(value));
            return;
        }
        if (!m_bytes.isEmpty() && codePage != m_codePage)
            flush(pages, give);
        m_codePage = codePage;
        m_bytes += static_cast<char>(value);
        m_awaitingTrail = !m_awaitingTrail && isLeadByte(codePage, static_cast<unsigned char>(value));
    }

    // Without code pages the bytes are read as Latin-1.
    template<typename Emit>
    void flush(CodePages *pages, Emit &&give);

private:
    QByteArray m_bytes;
    int m_codePage = CodePage::Windows1252;
    bool m_awaitingTrail = false;
};

// Decoders and encoders by code page, made on first use. Code pages that neither Qt nor ICU know fall back to
// Windows-1252.
class CodePages final
{
public:
    CodePages();
    ~CodePages();
    CodePages(const CodePages &) = delete;
    CodePages &operator=(const CodePages &) = delete;

    QString decode(int codePage, const QByteArray &bytes);
    // The bytes of one character in the code page, or empty when it has none there.
    QByteArray encode(int codePage, QStringView character);

private:
    QStringDecoder *decoder(int codePage);
    QStringEncoder *encoder(int codePage);

    std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;
    std::unordered_map<int, std::unique_ptr<QStringEncoder>> m_encoders;
};

template<typename Emit>
void CodePageRun::flush(CodePages *pages, Emit &&give)
{
    m_awaitingTrail = false;
    if (m_bytes.isEmpty())
        return;
    const QString text = pages ? pages->decode(m_codePage, m_bytes) : QString::fromLatin1(m_bytes);
    m_bytes.clear();
    for (const QChar c : text)
        give(c.unicode());
}

} // namespace qel
