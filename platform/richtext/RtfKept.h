#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

namespace qel {

class CodePages;

// A group of RTF that the layer keeps as it came, without showing its content: a footnote, a comment, a header,
// a text box, hidden text, a field's instruction, the document's style sheet. Its text is RTF in ASCII (other
// characters as \uN with a fallback, whatever font is in effect where it is written; binary data as it was), and its font and colour numbers point into its own
// small tables, so that it can be written into any document with that document's numbers.
struct KeptRtf
{
    QString text;
    QStringList fonts; // font keys (fontKey); \fN names fonts[N]
    QList<QRgb> colors; // colour N (from 1) is colors[N - 1]; 0 stays automatic

    QString serialized() const;
    static KeptRtf fromSerialized(const QString &serialized);

    bool operator==(const KeptRtf &) const = default;
};

// What the reader knows about the place where a kept group starts.
struct KeptSource
{
    // the key and the code page of a font number of the document; an empty key for a number it does not define
    std::function<std::pair<QString, int>(int fontNumber)> font;
    std::function<std::optional<QRgb>(int index)> color;
    CodePages *codePages = nullptr;
    int fontNumber = -1; // the font in effect where the group starts
    int uc = 1; // fallback characters after \uN there
};

// Control characters other than the tab mean nothing in RTF: readers pass them by, escaped or not.
inline bool isIgnoredCharacter(QChar c)
{
    return c.unicode() < 0x20 && c != QLatin1Char('\t');
}

// The group that began at the start of the input, as read up to its end, in a form that reads back the same:
// when it did not begin with its own brace it is given one; line ends and other ignored control characters are
// left out (a blank stands in for them where a word or escape would otherwise run on into what follows); binary
// data is kept as it is; a group that the input left open gets its closing braces. With a source, font and
// colour numbers are taken into the group's own tables and text bytes are read in their fonts' code pages; the
// group then reads the same wherever one fallback character follows \uN.
QString keptVerbatim(QStringView input, bool opened);
// What a kept piece of input is: a whole group, a group from its word on (the word came after other content of
// the group), or a piece of a group's content that may end before the group and close groups it did not open.
enum class KeptSpan { Group, FromWord, Piece };
KeptRtf keptGroup(QStringView input, KeptSpan span, const KeptSource &source);

class KeptBuilder;

// A group kept as keptGroup keeps it, built from its input in parts as the input comes, so that a long group costs
// no long pass at its end. Each part ends between two tokens; finish() gives the group once its input is all added.
class KeptGroupSteps final
{
public:
    KeptGroupSteps(bool opened, const KeptSource &source);
    ~KeptGroupSteps();
    KeptGroupSteps(const KeptGroupSteps &) = delete;
    KeptGroupSteps &operator=(const KeptGroupSteps &) = delete;
    void add(QStringView part);
    KeptRtf finish();

private:
    std::unique_ptr<KeptBuilder> m_builder;
};

// The kept group's RTF with the numbers of the document being written.
QString placedKept(const KeptRtf &kept, const std::function<int(const QString &fontKey)> &fontIndex,
                   const std::function<int(QRgb color)> &colorIndex);

// RTF without the control words of the given names (and the blank that ends each), as written otherwise.
QString withoutWords(const QString &rtf, const QStringList &names);

// The word that begins a kept group, given serialized ("{\\*\\info" gives "info").
QString keptHeadWord(const QString &serialized);

// The text a kept group holds, without its words and braces.
QString keptPlainText(const KeptRtf &kept);
// The target of a field instruction's text when it is a hyperlink ("address", "address#place" or "#place"),
// else an empty text.
QString hyperlinkTarget(const QString &instruction);

// Kept groups shown in the text as small inline markers. Each marker is one character position (an object
// character, U+FFFC in the text), like a picture, so that positions in the text stay caret positions; the kept
// content itself never joins the text. Hidden text and tracked deletions are markers that show nothing.
enum class MarkerKind {
    Other,
    Footnote,
    Endnote,
    Comment,
    Header,
    Footer,
    TextBox,
    Shape,
    Bookmark,
    Field,
    IndexEntry,
    Hidden,
    Deleted,
};

// The word a marker shows; empty for markers that show nothing.
QString markerLabel(MarkerKind kind);

} // namespace qel
