/*
 * Builds the fixed-size, non-modal About dialog: a title, the language names in red, two framed
 * flags and a paragraph of text on a white background. Every control is a QLabel owned by the
 * dialog and placed from a rectangle in twips. The dialog is then given a fixed size from twips
 * and centred on screen. Each flag is drawn at the pixel size of the place it is shown in.
 */
#include "dictionary/frmAbout.h"

#include "dictionary/Artwork.h"
#include "platform/core/Twips.h"
#include "platform/ui/FormColours.h"
#include "platform/ui/FormLayout.h"

#include <QLabel>

using namespace qel;

namespace diveviveve {

namespace {

constexpr int WidthTwips = 4215;
constexpr int HeightTwips = 5460;

// the title takes two lines where Tahoma falls back to a wider face
constexpr TwipsRect TitlePlace {120, 120, 3975, 615};
constexpr TwipsRect LanguagesPlace {120, 780, 3975, 375};
constexpr TwipsRect IndonesianPlace {600, 1260, 1320, 885};
constexpr TwipsRect SpanishPlace {2295, 1260, 1320, 885};
constexpr TwipsRect AboutPlace {240, 2340, 3735, 3000};

const QString AboutText = QStringLiteral(
    "This simple translator comes with the qelDictionary suite; use it at your own risk. Its Indonesian-Spanish "
    "word list was written by hand for this program by the qelDictionary project. Suggestions and requests are "
    "welcome at qeldictionary@example.org.");

// The text is centred across, top-aligned and wrapped, so a long text breaks into lines within its
// place.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font)
{
    auto *control = new QLabel(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setFont(font);
    control->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    control->setWordWrap(true);
    return control;
}

// A plain box frame outlines each flag picture.
QLabel *picture(QWidget *parent, const char *name, const QPixmap &pixmap)
{
    auto *control = new QLabel(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setPixmap(pixmap);
    control->setFrameStyle(QFrame::Box | QFrame::Plain);
    return control;
}

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setModal(false);
    qel::setOwnGround(this, Qt::white);

    lblTitle = label(this, "lblTitle", QStringLiteral("QEL Diveviveve Simple Translator 1.0"),
        formFont(QStringLiteral("Tahoma"), 12, true));
    lblLanguages
        = label(this, "lblLanguages", QStringLiteral("Indonesian Spanish"), formFont(QStringLiteral("Tahoma"), 12, true));
    // Only this label's copy of the palette turns red, so the other labels keep the default text
    // colour.
    QPalette red = lblLanguages->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblLanguages->setPalette(red);
    imgIndonesian = picture(this, "imgIndonesian", indonesianFlag(IndonesianPlace.toPixels().size()));
    imgSpanish = picture(this, "imgSpanish", spanishFlag(SpanishPlace.toPixels().size()));
    lblAbout = label(this, "lblAbout", AboutText, formFont(QStringLiteral("MS Sans Serif"), 12, false));

    // Pairing each control with its place lets every position be set in one loop.
    const std::pair<QWidget *, TwipsRect> places[] = {
        {lblTitle, TitlePlace},
        {lblLanguages, LanguagesPlace},
        {imgIndonesian, IndonesianPlace},
        {imgSpanish, SpanishPlace},
        {lblAbout, AboutPlace},
    };
    for (const auto &[control, place] : places)
        placeTwips(control, place);
    // The dialog is given its fixed size before it is centred.
    setFixedSize(twipsToPixels(WidthTwips), twipsToPixels(HeightTwips));
    centreOnScreen(this);
}

} // namespace diveviveve
