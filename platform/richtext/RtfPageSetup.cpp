#include "platform/richtext/RtfPageSetup.h"

#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfLexer.h"

#include <QTextDocument>
#include <QVariant>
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
                && t.name() == QLatin1String(section ? word.section : word.document)) {
                page.*word.value = t.param;
                named = true;
                if (word.value == &RtfPageSetup::paperWidth || word.value == &RtfPageSetup::paperHeight)
                    page.paperKnown = true;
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
            if (t.kind == RtfToken::Kind::Word && t.name() == QLatin1String(section ? word.section : word.document))
                named = &word;
        }
        if (named) {
            out += QStringLiteral("\\%1%2").arg(t.name()).arg(page.*named->value);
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

// A page set on the document after it was read stands beside what was read, as the document's own properties.
constexpr auto SetPageWords = "qelPageWords";
constexpr auto SetSectionWords = "qelFirstSectionWords";

QString pageWordsOf(const QTextDocument &document)
{
    const QVariant set = document.property(SetPageWords);
    return set.isValid() ? set.toString() : document.rootFrame()->frameFormat().stringProperty(RtfProp::DocumentWords);
}

QString firstSectionWordsOf(const QTextDocument &document)
{
    const QVariant set = document.property(SetSectionWords);
    return set.isValid() ? set.toString() : document.rootFrame()->frameFormat().stringProperty(RtfProp::FirstSection);
}

RtfPageSetup pageSetupOf(const QTextDocument &document)
{
    RtfPageSetup page;
    const bool named = readWords(pageWordsOf(document), false, page);
    // the first section's own page is the one its text is laid out on
    const bool sectionNamed = readWords(firstSectionWordsOf(document), true, page);
    page.known = named || sectionNamed;
    return page;
}

void setPageSetup(QTextDocument &document, const RtfPageSetup &page)
{
    document.setProperty(SetPageWords, writeWords(pageWordsOf(document), false, page));
    document.setProperty(SetSectionWords, writeWords(firstSectionWordsOf(document), true, page));
}

void forgetPageSetup(QTextDocument &document)
{
    document.setProperty(SetPageWords, QVariant());
    document.setProperty(SetSectionWords, QVariant());
}

} // namespace qel
