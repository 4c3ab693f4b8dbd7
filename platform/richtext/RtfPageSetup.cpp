#include "platform/richtext/RtfPageSetup.h"

#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfLexer.h"

#include <QTextDocument>
#include <QTextFrame>

namespace qel {

namespace {

// The page's values, each with its word in the document's words and in a section's.
struct PageWord
{
    const char *document;
    const char *section;
    int RtfPageSetup::*value;
};

constexpr PageWord PageWords[] = {
    {"paperw", "pgwsxn", &RtfPageSetup::paperWidth}, {"paperh", "pghsxn", &RtfPageSetup::paperHeight},
    {"margl", "marglsxn", &RtfPageSetup::left},      {"margr", "margrsxn", &RtfPageSetup::right},
    {"margt", "margtsxn", &RtfPageSetup::top},       {"margb", "margbsxn", &RtfPageSetup::bottom},
};

// Takes the page's values from words; true where one was named.
bool readWords(const QString &words, bool section, RtfPageSetup &page)
{
    bool named = false;
    RtfLexer lexer {RtfInput(QStringView(words))};
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
        for (const PageWord &word : PageWords) {
            if (t.kind == RtfToken::Kind::Word && t.hasParam && t.param > 0
                && t.name == QLatin1String(section ? word.section : word.document)) {
                page.*word.value = t.param;
                named = true;
            }
        }
    }
    return named;
}

// The words with the page's values: those named are given their new value, the document's others are added.
QString writeWords(const QString &words, bool section, const RtfPageSetup &page)
{
    QString out;
    QList<const PageWord *> written;
    RtfLexer lexer {RtfInput(QStringView(words))};
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
        const PageWord *named = nullptr;
        for (const PageWord &word : PageWords) {
            if (t.kind == RtfToken::Kind::Word && t.name == QLatin1String(section ? word.section : word.document))
                named = &word;
        }
        if (named) {
            out += QStringLiteral("\\%1%2").arg(t.name).arg(page.*named->value);
            written.append(named);
        } else {
            out += words.mid(t.start, t.end - t.start);
        }
    }
    if (section)
        return out;
    // the paper and margins come first, in the order readers know them
    QString added;
    for (const PageWord &word : PageWords) {
        if (!written.contains(&word))
            added += QStringLiteral("\\%1%2").arg(QLatin1String(word.document)).arg(page.*word.value);
    }
    return added + out;
}

} // namespace

RtfPageSetup pageSetupOf(const QTextDocument &document)
{
    const QTextFrameFormat root = document.rootFrame()->frameFormat();
    RtfPageSetup page;
    const bool named = readWords(root.stringProperty(RtfProp::DocumentWords), false, page);
    // the first section's own page is the one its text is laid out on
    const bool sectionNamed = readWords(root.stringProperty(RtfProp::FirstSection), true, page);
    page.known = named || sectionNamed;
    return page;
}

void setPageSetup(QTextDocument &document, const RtfPageSetup &page)
{
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.setProperty(RtfProp::DocumentWords, writeWords(root.stringProperty(RtfProp::DocumentWords), false, page));
    const QString section = root.stringProperty(RtfProp::FirstSection);
    if (!section.isEmpty())
        root.setProperty(RtfProp::FirstSection, writeWords(section, true, page));
    document.rootFrame()->setFrameFormat(root);
}

} // namespace qel
