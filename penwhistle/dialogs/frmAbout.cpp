#include "penwhistle/dialogs/frmAbout.h"

#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/Globals.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "platform/ui/FormLayout.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace penwhistle {

namespace {

// The box's size in twips, converted to pixels by createControls.
constexpr int AboutFormWidth = 6750;
constexpr int AboutFormHeight = 3720;
// String-table number of the text put before the version numbers.
constexpr int VersionStringId = 1200;

// The pictures are drawn here: a nib on a blue tile, the program's name and the maker's name.
QPixmap logoPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor(0x4A, 0x7F, 0xC1));
    fill.setColorAt(1, QColor(0x1C, 0x3F, 0x7A));
    painter.setBrush(fill);
    painter.setPen(Qt::NoPen);
    // The tile sits 4 pixels inside each edge, with 12-pixel rounded corners.
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(4, 4, -4, -4), 12, 12);
    const qreal cx = size.width() / 2.0;
    const qreal top = size.height() * 0.2;
    const qreal bottom = size.height() * 0.8;
    // Tip at 80% of the height, shoulders 22% of the width either side of centre at 45%, top at
    // 20%; the slit line runs from the tip up to 50%.
    const QPolygonF nib({QPointF(cx, bottom), QPointF(cx - size.width() * 0.22, top + size.height() * 0.25),
        QPointF(cx, top), QPointF(cx + size.width() * 0.22, top + size.height() * 0.25)});
    painter.setBrush(QColor(0xF5, 0xF5, 0xF0));
    painter.drawPolygon(nib);
    painter.setPen(QPen(QColor(0x1C, 0x3F, 0x7A), 2));
    painter.drawLine(QPointF(cx, bottom), QPointF(cx, top + size.height() * 0.3));
    return picture;
}

// Draws one word left-aligned and vertically centred on a transparent picture of the given size;
// text wider than the picture is clipped.
QPixmap wordPicture(QSize size, const QString &word, const QFont &font, const QColor &colour)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignVCenter, word);
    return picture;
}

} // namespace

// createControls runs before Form_Load, which writes into the labels it makes.
frmAbout::frmAbout(modMain &core, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_core(core)
{
    setObjectName(QStringLiteral("frmAbout"));
    createControls();
    Form_Load();
}

// Because of WA_DeleteOnClose the returned pointer is valid only until the box closes.
frmAbout *frmAbout::showFor(modMain &core, FrameServices &frame)
{
    frame.setLblStatus(0, core.str(StringId::Ready));
    auto *window = new frmAbout(core, frame.frameWidget());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    centreOnOwner(window, frame.frameWidget());
    window->show();
    return window;
}

QString frmAbout::versionText(modMain &core, const ProgramVersion &version)
{
    // Version 3.0.47 gives the table text followed by "3.0.47"; each part is a plain integer, with
    // no padding.
    return core.str(VersionStringId) + QString::number(version.major) + u'.' + QString::number(version.minor) + u'.'
        + QString::number(version.revision);
}

QString frmAbout::statusText(const GlobalSettings &settings)
{
    QString status = QStringLiteral("Status: ");
    // The Rich Edit mode and the logging state always appear; the network printer note only when
    // that setting is on.
    status += settings.bRichEdit20 ? QStringLiteral("Rich Edit 2.0+ compatibility mode")
                                   : QStringLiteral("Rich Edit 1.0 compatibility mode");
    status += settings.bLoggingEnabled ? QStringLiteral(", logging enabled") : QStringLiteral(", logging disabled");
    if (settings.bBypassNetworkPrinters)
        status += QStringLiteral(", network printer bypassed");
    return status;
}

void frmAbout::createControls()
{
    setWindowTitle(QString());
    // no caption shows, but a screen reader names the window
    setAccessibleName(QStringLiteral("About penwhistle"));
    dressDialog(*this);
    // The size is fixed, so the placed labels never need relaying out.
    setFixedSize(qel::twipsToPixels(AboutFormWidth), qel::twipsToPixels(AboutFormHeight));

    // Makes a named label child of the box at a twips rectangle; the size it gets there is what
    // the pictures are painted to.
    const auto label = [this](const char *name, const qel::TwipsRect &place) {
        auto *control = new QLabel(this);
        control->setObjectName(QString::fromLatin1(name));
        qel::placeTwips(control, place);
        return control;
    };
    imgLogo = label("imgLogo", {394, 417, 1485, 1680});
    imgLogo->setPixmap(logoPicture(imgLogo->size()));
    imgPW2 = label("imgPW2", {2205, 480, 2850, 450});
    QFont title(QStringLiteral("Times New Roman"));
    // The pixel size is 4 pixels less than the label's height, so the word fits inside the
    // picture.
    title.setPixelSize(imgPW2->height() - 4);
    title.setItalic(true);
    imgPW2->setPixmap(wordPicture(imgPW2->size(), QStringLiteral("Penwhistle"), title, QColor(0x1C, 0x3F, 0x7A)));

    lblVersion = label("lblVersion", {2186, 1114, 4170, 225});
    lblStatus = label("lblStatus", {2186, 1414, 4170, 450});
    lblStatus->setText(QStringLiteral("Current Status:"));
    lblStatus->setWordWrap(true);
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCopyright = label("lblCopyright", {2186, 1894, 4170, 615});
    lblCopyright->setWordWrap(true);
    lblCopyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWebsite = label("lblWebsite", {2186, 2554, 4170, 270});
    lblWebsite->setText(QStringLiteral("Visit the VORNA web site for news and updates."));

    imgVornaLogo = label("imgVornaLogo", {2175, 2914, 1440, 390});
    QFont maker(QStringLiteral("Verdana"));
    // The margin here is 8 pixels, to fit the bold maker's name.
    maker.setPixelSize(imgVornaLogo->height() - 8);
    maker.setBold(true);
    imgVornaLogo->setPixmap(
        wordPicture(imgVornaLogo->size(), QStringLiteral("VORNA"), maker, QColor(0x60, 0x60, 0x60)));
}

// Fills the three labels whose text depends on the running program; the fixed texts were set in
// createControls.
void frmAbout::Form_Load()
{
    lblVersion->setText(versionText(m_core, PenwhistleVersion));
    lblCopyright->setText(QString::fromUtf8(PenwhistleCopyright));
    lblStatus->setText(statusText(m_core.g));
}

} // namespace penwhistle
