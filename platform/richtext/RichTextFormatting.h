#pragma once

#include "platform/core/Colors.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/SelectionFormats.h"

#include <QObject>
#include <QTextEdit>
#include <functional>
#include <optional>

namespace qel {

class RichDocument;

// A colour of a document's format as a 0x00BBGGRR number, and back.
OleColor oleOf(QRgb rgb);
QRgb rgbOf(OleColor color);

// Reads and changes the formats of a text edit's selection, as character and paragraph states and as the rich edit
// control's format records. Without a selection the character format is the one typing takes. Paragraph formats are
// set through the document, which gives a paragraph held in pieces the format in all of them.
class RichTextFormatting final : public QObject
{
public:
    RichTextFormatting(QTextEdit &edit, RichDocument &document);

    // What read gives for the whole selection; no value where it differs between the selection's formats.
    template <typename T, typename F> std::optional<T> charValue(F read) const;
    template <typename T, typename F> std::optional<T> paraValue(F read) const;
    void changeChars(const std::function<void(RtfCharState &)> &change);
    void changeParagraphs(const std::function<void(RtfParaState &)> &change);

    ParaFormat2 paraFormat(std::uint32_t mask) const;
    void setParaFormat(const ParaFormat2 &format);
    CharFormat2 charFormat(std::uint32_t mask) const;
    void setCharFormat(const CharFormat2 &format);

    // The format keys' changes: raised or lowered text set back on the line, all capitals switched, the
    // paragraphs stepped through no list, bullets and the five number kinds.
    void toggleVerticalPosition(VerticalPos position);
    void toggleAllCaps();
    void cycleBulletStyle();

    // Drops the selection's formats after a change of the document.
    void forget() { m_selectionFormats.reset(); }
    // Tells the reader of formats of a change the document has not announced yet: `added` positions at `position`.
    void forgetUnannounced(int position, int added);

private:
    // The selection's distinct formats; gathered again once the selection or the document changed.
    const SelectionFormats &selectionFormats() const;
    QString defaultFontName() const { return m_edit.document()->defaultFont().family(); }

    QTextEdit &m_edit;
    RichDocument &m_document;
    SelectionFormatsReader *m_formatsReader = nullptr; // the document's
    mutable std::optional<SelectionFormats> m_selectionFormats;
    mutable int m_formatsStart = -1;
    mutable int m_formatsEnd = -1;
};

template <typename T, typename F> std::optional<T> RichTextFormatting::charValue(F read) const
{
    const QTextCursor cursor = m_edit.textCursor();
    const QString font = defaultFontName();
    if (!cursor.hasSelection())
        return read(charStateOf(cursor.charFormat(), font));
    std::optional<T> value;
    for (const QTextCharFormat &format : selectionFormats().characters) {
        const T current = read(charStateOf(format, font));
        if (value && !(*value == current))
            return std::nullopt;
        value = current;
    }
    if (!value)
        return read(charStateOf(cursor.charFormat(), font));
    return value;
}

template <typename T, typename F> std::optional<T> RichTextFormatting::paraValue(F read) const
{
    std::optional<T> value;
    for (const QTextBlockFormat &format : selectionFormats().paragraphs) {
        const T current = read(paraStateOf(format));
        if (value && !(*value == current))
            return std::nullopt;
        value = current;
    }
    return value;
}

} // namespace qel
