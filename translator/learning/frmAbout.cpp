/*
 * Shows the translator's about dialog. It holds a banner drawn at run time, a tab widget with
 * three pages of text lines and a clickable link that opens the project address through the URL
 * service. A hidden line edit holds the build text. The static FormGradient paints any form's
 * background in 1024 bands and colours the form's controls by the band at their vertical middle.
 * It uses gradientRowColor, which steps each colour component separately. StartSysInfo and
 * GetKeyValue only report that nothing is available.
 */
#include "translator/learning/frmAbout.h"

#include "platform/core/VbRound.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormLayout.h"
#include "translator/services/LearningServices.h"
#include "translator/services/Services.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <map>

namespace translator {

namespace {

constexpr int AboutWidthTwips = 9645;
constexpr int AboutHeightTwips = 6225;
// Default for m_projectAddress. setProjectAddress replaces it.
constexpr auto DefaultProjectAddress = "https://example.org/qeldictionary";

// The difference is cast to qint16 and divided by 1024 in single precision, then rounded and
// clamped to 0 to 255. With start 200, end 40 and k 512, the step is 160 / 1024 = 0.15625 and the
// value is 200 - 80 = 120. At k 1024 it reaches 40.
int component(int start, int end, double k)
{
    const float step = float(qint16(start - end)) / float(frmAbout::GradientRows);
    const float value = float(start) - float(k) * step;
    return std::clamp(qel::vbRound(value), 0, 255);
}

// The picture has the same twips size as Image1, so it is shown without scaling.
QPixmap banner()
{
    QPixmap picture(qel::twipsToPixels(7950), qel::twipsToPixels(1665));
    QPainter painter(&picture);
    QLinearGradient fill(0, 0, picture.width(), 0);
    fill.setColorAt(0, QColor(31, 78, 145));
    fill.setColorAt(1, QColor(191, 219, 255));
    painter.fillRect(picture.rect(), fill);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Liberation Serif"), 28, QFont::Bold));
    painter.drawText(picture.rect().adjusted(24, 0, 0, -24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("qelDictionary"));
    painter.setFont(QFont(QStringLiteral("Liberation Serif"), 11, QFont::Bold));
    painter.drawText(picture.rect().adjusted(26, 0, 0, -14), Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("English - Indonesian dictionary and learning tools"));
    return picture;
}

} // namespace

qel::OleColor gradientRowColor(qel::OleColor start, qel::OleColor end, double k)
{
    return qel::rgb(component(qel::redOf(start), qel::redOf(end), k),
                    component(qel::greenOf(start), qel::greenOf(end), k),
                    component(qel::blueOf(start), qel::blueOf(end), k));
}

frmAbout::frmAbout(Services &services, QWidget *owner)
    : QDialog(owner)
    , m_services(services)
    , m_projectAddress(QString::fromLatin1(DefaultProjectAddress))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About !"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(qel::twipsToPixels(AboutWidthTwips), qel::twipsToPixels(AboutHeightTwips));
    setModal(false);
    QPalette colours = palette();
    // The background takes the system's highlighted-text colour and the text takes the highlight
    // colour, the reverse of a selection.
    colours.setColor(QPalette::Window, qel::toQColor(qel::ToRGB(qel::systemColorRef(qel::COLOR_HIGHLIGHTTEXT))));
    colours.setColor(QPalette::WindowText, qel::toQColor(qel::ToRGB(qel::systemColorRef(qel::COLOR_HIGHLIGHT))));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Times New Roman"), 9.75, QFont::Bold));
    createControls();
}

void frmAbout::createControls()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    qel::placeTwips(Image1, {840, 120, 7950, 1665});
    Image1->setPixmap(banner());

    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    qel::placeTwips(TabControl1, {120, 1920, 9375, 4215});

    // A line is underlined only when its exact text also appears in the headings list.
    TabControl1->addTab(
        textPage("pageThanks",
                 {QStringLiteral("This software made possible by :"), QStringLiteral("Qt 6 - the user interface"),
                  QStringLiteral("SQLite - the word databases"), QStringLiteral("eSpeak NG - the text reader's voices"),
                  QStringLiteral("CMU PocketSphinx - speech to text"),
                  QStringLiteral("Thanks to the following web :"),
                  QStringLiteral("FreeDict / WikDict English-Indonesian dictionary (CC BY-SA 3.0)"),
                  QStringLiteral("WordNet, Princeton University - English definitions"),
                  QStringLiteral("The fortune quotation files - the quotes")},
                 {QStringLiteral("This software made possible by :"), QStringLiteral("Thanks to the following web :")}),
        QStringLiteral("Thanks to"));
    TabControl1->addTab(textPage("pageNew",
                                 {QStringLiteral("- Two-way lookup, English - Indonesian"),
                                  QStringLiteral("- English definitions as you type"),
                                  QStringLiteral("- Text reader with voices, rates and wave export"),
                                  QStringLiteral("- Speech to text from wave files"),
                                  QStringLiteral("- Quotes browser"), QStringLiteral("- Hangman word game"),
                                  QStringLiteral("- Language learning section"),
                                  QStringLiteral("- Tray icon and window translucency")},
                                 {}),
                        QStringLiteral("What's new?"));

    // The about page is built without a stretch, so the link can follow its lines and the stretch
    // can be added after the link.
    QWidget *aboutMe = textPage("pageAboutMe",
                                {QStringLiteral("qelDictionary is made by its developers for learners of English."),
                                 QStringLiteral("Questions, bugs and suggestions are welcome at the project's site:")},
                                {});
    lblLink = new qel::ClickLabel(m_projectAddress, aboutMe);
    lblLink->setObjectName(QStringLiteral("lblLink"));
    lblLink->setHandCursor(true);
    QFont linkFont = lblLink->font();
    linkFont.setUnderline(true);
    lblLink->setFont(linkFont);
    aboutMe->layout()->addWidget(lblLink);
    // textPage always installs a QVBoxLayout, so this cast holds.
    static_cast<QVBoxLayout *>(aboutMe->layout())->addStretch();
    TabControl1->addTab(aboutMe, QStringLiteral("About me"));
    connect(lblLink, &qel::ClickLabel::clicked, this, &frmAbout::lblLink_Click);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("qelDictionary for Linux, built with Qt %1").arg(QString::fromLatin1(qVersion())));
    Text1->hide();
}

// The page is created without a parent. QTabWidget::addTab then takes ownership of it.
QWidget *frmAbout::textPage(const char *name, const QStringList &lines, const QStringList &headings)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(2);
    for (const QString &line : lines) {
        auto *label = new QLabel(line, page);
        label->setTextFormat(Qt::PlainText);
        if (headings.contains(line)) {
            QFont heading = label->font();
            heading.setUnderline(true);
            label->setFont(heading);
        }
        layout->addWidget(label);
    }
    if (std::string_view(name) != "pageAboutMe")
        layout->addStretch();
    return page;
}

void frmAbout::lblLink_Click()
{
    // Without a URL opener the click does nothing.
    if (m_services.urlOpener)
        m_services.urlOpener->openUrl(QUrl(m_projectAddress));
}

void frmAbout::StartSysInfo()
{
    m_services.messageBox->MsgBox(QString::fromLatin1(SysInfoUnavailable), qel::MsgButtons::OkOnly);
}

// The key root, key name and subkey are ignored.
bool frmAbout::GetKeyValue(qint32, const QString &, const QString &, QString &KeyVal)
{
    KeyVal.clear();
    return false;
}

// Returns at once for a null form or a form with no area. The background is a pixmap of the form's
// current size, set as its Window brush.
void frmAbout::FormGradient(QWidget *TheForm, qint16 RedStart, qint16 GreenStart, qint16 BlueStart, qint16 RedEnd,
                            qint16 GreenEnd, qint16 BlueEnd)
{
    if (!TheForm || TheForm->height() <= 0 || TheForm->width() <= 0)
        return;
    const qel::OleColor start = qel::rgb(RedStart, GreenStart, BlueStart);
    const qel::OleColor end = qel::rgb(RedEnd, GreenEnd, BlueEnd);
    const int height = TheForm->height();
    // Maps a pixel row to a band from 0 to 1024. With a height of 400, y = 100 gives 256.
    const auto rowAt = [height](double y) { return y * GradientRows / height; };

    // Each pixel row takes the colour of the band below or at its position, found by flooring.
    QPixmap background(TheForm->size());
    {
        QPainter painter(&background);
        for (int y = 0; y < height; ++y)
            painter.fillRect(0, y, background.width(), 1,
                             qel::toQColor(gradientRowColor(start, end, std::floor(rowAt(y)))));
    }
    QPalette formPalette = TheForm->palette();
    formPalette.setBrush(QPalette::Window, QBrush(background));
    TheForm->setPalette(formPalette);
    TheForm->setAutoFillBackground(true);

    // the form's controls in collection order: a container comes before what it holds
    const auto isControl = [](const QWidget *widget) {
        // Only named widgets count, and Qt's internal widgets with "qt_" names are left out.
        return !widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_"));
    };
    struct Row
    {
        QWidget *control;
        QWidget *container;
        double row = 0;
    };
    std::vector<Row> table;
    for (QWidget *widget : TheForm->findChildren<QWidget *>()) {
        if (!isControl(widget) || widget->isWindow())
            continue;
        QWidget *container = widget->parentWidget();
        // Climbs to the nearest named ancestor, or stops at the form.
        while (container && container != TheForm && !isControl(container))
            container = container->parentWidget();
        Row row {widget, container};
        // Labels become transparent and keep row 0. A direct child of the form takes the band at
        // its vertical centre: y 200 and height 50 in a 400-pixel form give 225 * 1024 / 400 =
        // 576.
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            label->setAutoFillBackground(false);
        } else if (container == TheForm) {
            row.row = rowAt(widget->y() + widget->height() / 2.0);
        }
        table.push_back(row);
    }
    // Nested controls copy their container's band. Because the table is in collection order, a
    // nested container already holds its band when its own contents are reached.
    for (Row &row : table) {
        if (row.container == TheForm || qobject_cast<QLabel *>(row.control))
            continue;
        const auto owner = std::find_if(table.begin(), table.end(),
                                        [&](const Row &candidate) { return candidate.control == row.container; });
        if (owner != table.end())
            row.row = owner->row;
    }
    for (const Row &row : table) {
        // Rows of 0 or less keep their palette. This covers labels, controls whose container has
        // no band, and controls at the very top.
        if (row.row <= 0)
            continue;
        QPalette palette = row.control->palette();
        // Here the band is rounded, not floored. Base is set too, so text fields match the band.
        palette.setColor(QPalette::Window, qel::toQColor(gradientRowColor(start, end, qel::vbRound(row.row))));
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        row.control->setPalette(palette);
        row.control->setAutoFillBackground(true);
    }
}

} // namespace translator
