#pragma once

class QString;
class QTextDocument;

namespace qel {

// The page a document was given (its paper and margins in twips), as the document's words name it and its first
// section may name again for itself; what it does not name is Letter with the margins readers take then.
struct RtfPageSetup
{
    bool known = false; // the document names its paper or a margin
    bool paperKnown = false; // the document names its paper
    int paperWidth = 12240;
    int paperHeight = 15840;
    int left = 1800;
    int right = 1800;
    int top = 1440;
    int bottom = 1440;

    bool operator==(const RtfPageSetup &) const = default;
};

RtfPageSetup pageSetupOf(const QTextDocument &document);
// Gives the document this page: the words it is saved with say so, its first section's own words too. It is no
// edit of the text (nothing to undo); reading a whole document again gives it the page its file names.
void setPageSetup(QTextDocument &document, const RtfPageSetup &page);
void forgetPageSetup(QTextDocument &document);

// The words a document is saved with for its page (\paperw, \margl…) and for its first section.
QString pageWordsOf(const QTextDocument &document);
QString firstSectionWordsOf(const QTextDocument &document);

} // namespace qel
