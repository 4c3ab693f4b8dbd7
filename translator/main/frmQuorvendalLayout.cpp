// The main window's controls, placed from their twips rectangles, and their stored button settings.
#include "controls/qelButton/qelButton.h"
#include "platform/core/AppPaths.h"
#include "platform/core/VbText.h"
#include "platform/draw/Magnifier.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormColours.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/NoteLabel.h"
#include "platform/ui/PasteSafe.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/WrapLabel.h"
#include "platform/web/WebView.h"
#include "translator/lookup/WordListModel.h"
#include "translator/main/FeatureControls.h"
#include "translator/main/frmQuorvendal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>

namespace translator {

namespace {

using qel::TwipsRect;

// Every button of this window is stored in the multi-gradient style with these settings.
qel::PropertyBag storedButton(const QString &caption, std::initializer_list<qel::PropertyBag::Entry> own)
{
    // The shared settings are filled in first and the caller's own entries are written over them
    // afterwards. A button therefore gets every default plus its extras: iconButton adds "Icon",
    // and Command9 adds its magnifier picture.
    qel::PropertyBag bag {
        {"Style", 8},
        {"Caption", caption},
        {"IconAlign", 0},
        {"iNonThemeStyle", 0},
        {"Tooltiptitle", QString()},
        {"ToolTipIcon", 0},
        {"ToolTipType", 0},
        {"Font", QFont(QStringLiteral("Verdana"), 8)},
    };
    // Own entries are written after the defaults, so an own entry for a key the defaults already
    // hold is the last value written for that key.
    for (const auto &[key, value] : own)
        bag.WriteProperty(key, value);
    return bag;
}

// Makes a named button at its twips rectangle. Caption, style and font are not set one by one;
// they arrive through ReadProperties from the stored bag. With the default empty `own`, a button
// gets only the shared settings.
qelButton *button(QWidget *parent, const QString &name, const TwipsRect &place, const QString &caption,
                  std::initializer_list<qel::PropertyBag::Entry> own = {})
{
    auto *result = qel::placedControl<qelButton>(parent, name, place);
    result->ReadProperties(storedButton(caption, own));
    return result;
}

// The picture comes from the style of the given widget, so it follows whatever style is in force
// there rather than a fixed image.
QIcon standardIcon(QWidget *widget, QStyle::StandardPixmap which)
{
    return widget->style()->standardIcon(which);
}

// What the picture of a button without a caption means, for screen readers.
QString pictureMeaning(QStyle::StandardPixmap icon)
{
    // Covers only the pictures that this window puts on caption-less buttons. Any other picture
    // returns an empty string, which leaves the button with an empty accessible name.
    switch (icon) {
    case QStyle::SP_ArrowBack:
        return QStringLiteral("Back");
    case QStyle::SP_ArrowForward:
        return QStringLiteral("Forward");
    case QStyle::SP_BrowserReload:
        return QStringLiteral("Refresh");
    case QStyle::SP_BrowserStop:
        return QStringLiteral("Stop");
    case QStyle::SP_DirHomeIcon:
        return QStringLiteral("Home");
    case QStyle::SP_FileDialogContentsView:
        return QStringLiteral("Zoom");
    case QStyle::SP_TitleBarNormalButton:
        return QStringLiteral("Simple Mode");
    default:
        return {};
    }
}

// A button that shows one of the style's standard pictures instead of a caption.
qelButton *iconButton(QWidget *parent, const QString &name, const TwipsRect &place, QStyle::StandardPixmap icon)
{
    // The caption is empty, and the picture travels as an "Icon" entry of the stored bag, like any
    // other button setting.
    qelButton *made
        = button(parent, name, place, QString(), {{"Icon", QVariant::fromValue(standardIcon(parent, icon))}});
    // The screen-reader name follows the picture. For example, SP_BrowserStop gives "Stop" and
    // SP_TitleBarNormalButton gives "Simple Mode".
    made->setAccessibleName(pictureMeaning(icon));
    return made;
}

// One button of a page view's browser row.
struct NavigationButton
{
    // The address of the field that receives the made button, so the loop can fill a control
    // struct's members directly.
    qelButton **member;
    const char *name;
    int left;
    QStyle::StandardPixmap icon;
};

// A browser row (back, forward, refresh, ...) of small picture buttons at one height.
void placeNavigationButtons(QWidget *page, int top, std::initializer_list<NavigationButton> row)
{
    // Every button of a row is 510 x 375 twips at the shared top. The lefts given by the callers
    // step by 540, leaving a 30-twip gap: 8280, 8820, 9360, 9900, 10440.
    for (const NavigationButton &each : row)
        *each.member = iconButton(page, QString::fromLatin1(each.name), {each.left, top, 510, 375}, each.icon);
}

// What a screen reader calls a reference page's find box: what it finds in, by the page's heading.
QString findName(const QString &heading)
{
    // The heading goes through qel::labelCaption, the same call that label() uses for the visible
    // title. The spoken name therefore matches the text the title shows.
    return QStringLiteral("Find in ") + qel::labelCaption(heading);
}

// What a screen reader calls a "Launch it !" button: which program it starts, by its frame's caption.
QString launchName(const QString &program)
{
    // For example, the Games page's box title "Hangman Game" gives "Launch Hangman Game".
    return QStringLiteral("Launch ") + program;
}

// The caption goes through qel::labelCaption before it is shown. Word wrap lets a caption longer
// than the width continue on further lines within the twips height.
QLabel *label(QWidget *parent, const QString &name, const TwipsRect &place, const QString &caption)
{
    auto *result = qel::placedControl<QLabel>(parent, name, place);
    result->setText(qel::labelCaption(caption));
    result->setWordWrap(true);
    return result;
}

// Built directly rather than through placedControl, then named and placed by hand. The hand cursor
// and blue text make it look like a link.
qel::ClickLabel *linkLabel(QWidget *parent, const QString &name, const TwipsRect &place, const QString &caption)
{
    auto *result = new qel::ClickLabel(caption, parent);
    result->setObjectName(name);
    qel::placeTwips(result, place);
    result->setHandCursor(true);
    result->setStyleSheet(QStringLiteral("color: blue;"));
    return result;
}

// A read-only, frameless text box for the descriptive texts.
QPlainTextEdit *flatText(QWidget *parent, const QString &name, const TwipsRect &place, const QString &text)
{
    // Read-only and frameless, so the text reads as part of the page rather than as an input box.
    auto *box = qel::placedControl<qel::PlainTextBox>(parent, name, place);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setPlainText(text);
    return box;
}

// The page is parented to the tab control and appended, so the order of the calls decides the
// order of the tabs.
QWidget *addPage(QTabWidget *tabs, const QString &caption)
{
    auto *page = new QWidget(tabs);
    tabs->addTab(page, caption);
    return page;
}

// The mascot Varo, drawn rather than shipped.
QPixmap mascotPicture()
{
    // A 48 x 48 transparent picture. The face is a 40-pixel circle inset by 4. The white eyes are
    // 9 x 11 with 4 x 5 pupils. The mouth arc uses QPainter's sixteenths of a degree: it starts at
    // 200 degrees and spans 140, so it covers 200 to 340 degrees, the lower part of the circle.
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 60, 140), 2));
    painter.setBrush(QColor(255, 200, 80));
    painter.drawEllipse(4, 4, 40, 40);
    painter.setBrush(Qt::white);
    painter.drawEllipse(13, 14, 9, 11);
    painter.drawEllipse(26, 14, 9, 11);
    painter.setBrush(QColor(30, 60, 140));
    painter.drawEllipse(16, 18, 4, 5);
    painter.drawEllipse(29, 18, 4, 5);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(14, 22, 20, 14, 200 * 16, 140 * 16);
    return picture;
}

// The gallows of the "Games" page, drawn from lines and shapes.
class Gallows final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Every coordinate is a fraction of the widget's size, so the drawing follows the twips
    // rectangle it is placed in. For example, at 200 x 280 pixels the ground runs from x 25 to 175
    // at y 274, and the post stands at x 50.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(90, 60, 30), 4));
        const int w = width();
        const int h = height();
        painter.drawLine(w / 8, h - 6, w * 7 / 8, h - 6);
        painter.drawLine(w / 4, h - 6, w / 4, 6);
        painter.drawLine(w / 4, 6, w * 5 / 8, 6);
        // The brace runs from the post at a fifth of the height up to the beam, h/6 to the right
        // of the post.
        painter.drawLine(w / 4, h / 5, w / 4 + h / 6, 6);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(w * 5 / 8, 6, w * 5 / 8, h / 5);
        // The head's centre is 12 below the rope's end (h/5) with radius 12, so it hangs from the
        // rope. The body then starts at h/5 + 24, the bottom of the head.
        painter.drawEllipse(QPoint(w * 5 / 8, h / 5 + 12), 12, 12);
        painter.drawLine(w * 5 / 8, h / 5 + 24, w * 5 / 8, h * 3 / 5);
        painter.drawLine(w * 5 / 8, h * 2 / 5, w * 5 / 8 - 20, h / 2);
        painter.drawLine(w * 5 / 8, h * 2 / 5, w * 5 / 8 + 20, h / 2);
        painter.drawLine(w * 5 / 8, h * 3 / 5, w * 5 / 8 - 18, h * 3 / 4);
        painter.drawLine(w * 5 / 8, h * 3 / 5, w * 5 / 8 + 18, h * 3 / 4);
    }
};

// The rectangle of the inner tab controls of the Translator and Definition pages, 60 twips in from
// the page's corner.
const TwipsRect PageArea {60, 60, 12540, 7620};

// A language box's flag, twice the size of the 16 x 11 pictures it is drawn from.
constexpr int FlagWidth = 480;
// At 96 dots per inch (1440 twips an inch, 15 a pixel), 480 x 330 twips is 32 x 22 pixels.
constexpr int FlagHeight = 330;

QPixmap flagPicture(const QString &country)
{
    // Loads res\flags\<code>.png under the program's folder. A file that cannot be loaded gives a
    // null QPixmap, and the flag label then shows nothing.
    return QPixmap(qel::AppPaths::programPath(QStringLiteral("\\res\\flags\\%1.png").arg(country)));
}

} // namespace

// A page view; the pages it shows are loaded by the reference and online parts of the window.
qel::WebPane *frmQuorvendal::webView(QWidget *parent, const QString &name, const TwipsRect &place)
{
    // A factory in the services, when set, makes the view; otherwise a WebView is made. Either way
    // the view is parented, named and placed the same way.
    qel::WebPane *view = m_services.webView ? m_services.webView(parent) : new qel::WebView(parent);
    view->setObjectName(name);
    qel::placeTwips(view, place);
    return view;
}

// The pages are made in tab order, and each creator writes the controls it makes into `made` for
// the feature classes.
void frmQuorvendal::createControls(FeatureControls &made)
{
    // the surface scrolls where the screen is smaller than the window (a large scale of the desktop's texts), so
    // that every control can be reached and seen; it shows no scroll bar where the window fits
    auto *surface = new QScrollArea(this);
    // Each container is named as well, so that lookups by name reach it.
    surface->setObjectName(QStringLiteral("surface"));
    surface->setFrameShape(QFrame::NoFrame);
    // the surface has nothing to show the keyboard on: the window's first control takes it at the start
    surface->setFocusPolicy(Qt::NoFocus);
    // m_client is set here and read by the focus lambda below. The lambda only runs after this
    // function has returned, by which time m_client is always set.
    auto *central = m_client = new QWidget;
    central->setObjectName(QStringLiteral("client"));
    // the surface paints the window's white, whatever colours the desktop gives scrolling areas
    qel::setOwnGround(central, Qt::white);
    // The scroll area takes the client as its one widget, and the window takes the scroll area as
    // its centre.
    surface->setWidget(central);
    setCentralWidget(surface);
    // the control that takes the keyboard, by a key or a click, is scrolled into view
    connect(qApp, &QApplication::focusChanged, this, [this, surface](QWidget *, QWidget *now) {
        // Only controls inside this window's client are scrolled to. Focus moving into other
        // windows is ignored. Margins of 0 scroll just far enough to bring the control into view.
        if (now && m_client->isAncestorOf(now))
            surface->ensureWidgetVisible(now, 0, 0);
    });

    // The outer tab control fills the client's left part. The info panel is placed on the client
    // to its right, starting at 12720.
    auto *TabControl1 = qel::placedControl<QTabWidget>(central, QStringLiteral("TabControl1"), {0, 0, 12735, 8535});
    createTranslatorPage(addPage(TabControl1, QStringLiteral("Translator")), made);
    createDefinitionPage(addPage(TabControl1, QStringLiteral("Definition")), made);

    // Both reference pages write through addresses of fields of the one ReferencePageControls in
    // `made`.
    ReferencePageControls &pages = made.references;
    // The visible heading differs from the tab's caption; it also names the find box for screen
    // readers.
    createReferencePage(addPage(TabControl1, QStringLiteral("Irregular Verb")), QStringLiteral("IRREGULAR VERB"),
        {&pages.irregular, &pages.Text3, &pages.qelButton10, &pages.BrelVistaButton2},
        {"irregular", "Text3", "qelButton10", "BrelVistaButton2"});
    createReferencePage(addPage(TabControl1, QStringLiteral("Kata Baku")), QStringLiteral("KATA BAKU"),
        {&pages.baku, &pages.Text1, &pages.qelButton2, &pages.BrelVistaButton1},
        {"baku", "Text1", "qelButton2", "BrelVistaButton1"});

    // Tools, Text Reader and Games follow as the last three tabs, in this order.
    createToolsPage(addPage(TabControl1, QStringLiteral("Tools")));
    createTextReaderPage(addPage(TabControl1, QStringLiteral("Text Reader")), made.reader);
    createGamesPage(addPage(TabControl1, QStringLiteral("Games")));
    // The info panel is made last, as a child of the client rather than of a tab page, so it stays
    // visible whichever tab is open.
    createInfoPanel(central, made);
}

void frmQuorvendal::createTranslatorPage(QWidget *page, FeatureControls &made)
{
    // Two inner tabs share the Translator page: the basic lookup and the further translators.
    auto *TabControl2 = qel::placedControl<QTabWidget>(page, QStringLiteral("TabControl2"), PageArea);
    createBasicTranslatorPage(addPage(TabControl2, QStringLiteral("Basic Translator")), made);
    createMoreTranslatorPage(addPage(TabControl2, QStringLiteral("More Translator")), made.online);
    // placed outside the visible area of the page
    qelButton7 = button(page, QStringLiteral("qelButton7"), {20000, 0, 1200, 375}, QStringLiteral("Quotes"));
    qelButton7->setVisible(false);
}

void frmQuorvendal::createBasicTranslatorPage(QWidget *page, FeatureControls &made)
{
    LookupControls &lookup = made.lookup;
    ReferencePageControls &pages = made.references;
    OnlineLookupControls &online = made.online;
    // Left column of the basic page: the search box, its buttons and the word list. The definition
    // boxes take the middle, and the phrase finder and Wikipedia take the right.
    lookup.txtSearch = qel::placedControl<QLineEdit>(page, QStringLiteral("txtSearch"), {120, 120, 2900, 345});
    // the search boxes show no label of their own: a screen reader names each by the search beside it
    lookup.txtSearch->setAccessibleName(QStringLiteral("Search word"));
    lookup.qelButton40 = button(page, QStringLiteral("qelButton40"), {3060, 105, 1080, 375}, QStringLiteral("Search"));
    lookup.cmdSearch2 = button(page, QStringLiteral("cmdSearch2"), {3060, 105, 1080, 375}, QStringLiteral("Search"));
    qelButton37 = button(page, QStringLiteral("qelButton37"), {120, 540, 1300, 375}, QStringLiteral("Translation"));
    qelButton42 = button(page, QStringLiteral("qelButton42"), {1460, 540, 1300, 375}, QStringLiteral("Methode"));
    // Kept both in the lookup's controls and in the window's own member, because the window has a
    // handler of its own for this button.
    lookup.cmdSpeech = cmdSpeech
        = button(page, QStringLiteral("cmdSpeech"), {2800, 540, 1340, 375}, QStringLiteral("Speak"));

    // The model is parented to the view, so it goes when the view goes.
    lookup.lstView = qel::placedControl<QTreeView>(page, QStringLiteral("lstView"), {120, 990, 4020, 5940});
    lookup.lstViewRows = new WordListModel(lookup.lstView);
    lookup.lstView->setModel(lookup.lstViewRows);
    lookup.lstView->setRootIsDecorated(false);
    lookup.lstView->setItemsExpandable(false);
    lookup.lstView->setUniformRowHeights(true);
    lookup.lstView->setAllColumnsShowFocus(true);
    // With the last section not stretched, column 0 keeps its 48 pixels and column 1 takes all the
    // remaining width.
    lookup.lstView->header()->setStretchLastSection(false);
    lookup.lstView->header()->resizeSection(0, 48);
    lookup.lstView->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // meaning and key are held in the row but not shown
    lookup.lstView->setColumnHidden(WordListModel::ColumnMeaning, true);
    lookup.lstView->setColumnHidden(WordListModel::ColumnKey, true);

    // Both text boxes are read-only and always show a vertical scroll bar, so their width does not
    // change as the text grows.
    lookup.txtWord = qel::placedControl<qel::PlainTextBox>(page, QStringLiteral("txtWord"), {4260, 120, 3900, 900});
    lookup.txtWord->setReadOnly(true);
    lookup.txtWord->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lookup.txtMeaning
        = qel::placedControl<qel::PlainTextBox>(page, QStringLiteral("txtMeaning"), {4260, 1080, 3900, 3600});
    lookup.txtMeaning->setReadOnly(true);
    lookup.txtMeaning->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lookup.gintIdItem = qel::placedControl<QLineEdit>(page, QStringLiteral("gintIdItem"), {4260, 4785, 1200, 315});
    lookup.gintIdItem->setAccessibleName(QStringLiteral("Entry key"));
    lookup.qelButton41 = button(page, QStringLiteral("qelButton41"), {6960, 4755, 1200, 375}, QStringLiteral("Copy"));
    vbButton5 = button(page, QStringLiteral("vbButton5"), {4260, 5280, 1900, 375}, QStringLiteral("What is this ?"));
    // The Simple Mode picture button. The launch code connects it to showConfirm2(false), which
    // opens the question without modality.
    vbButton4
        = iconButton(page, QStringLiteral("vbButton4"), {6260, 5280, 1900, 375}, QStyle::SP_TitleBarNormalButton);

    // The phrase finder sits at the right of this page, but its controls belong to the reference
    // pages.
    pages.Text8 = qel::placedControl<QLineEdit>(page, QStringLiteral("Text8"), {8280, 120, 2900, 345});
    pages.Text8->setAccessibleName(QStringLiteral("Find phrase"));
    pages.vbButton3 = button(page, QStringLiteral("vbButton3"), {11240, 105, 1100, 375}, QStringLiteral("Find"));
    pages.webBrwPhrs = webView(page, QStringLiteral("webBrwPhrs"), {8280, 540, 4060, 2700});

    // The Wikipedia search belongs to the online lookups. Its view sits below the phrase view, 120
    // twips lower.
    online.Text10 = qel::placedControl<QLineEdit>(page, QStringLiteral("Text10"), {8280, 3360, 2900, 345});
    online.Text10->setAccessibleName(QStringLiteral("Search Wikipedia"));
    online.vbButton2 = button(page, QStringLiteral("vbButton2"), {11240, 3345, 1100, 375}, QStringLiteral("Search"));
    online.miniWeb = webView(page, QStringLiteral("miniWeb"), {8280, 3780, 4060, 2520});
    // The browser row of the Wikipedia view, just under it at 6360. Its last button ends at 10950,
    // before the language labels at 11040.
    placeNavigationButtons(page, 6360,
                           {
                               {&online.qelButton25, "qelButton25", 8280, QStyle::SP_ArrowBack},
                               {&online.qelButton27, "qelButton27", 8820, QStyle::SP_ArrowForward},
                               {&online.qelButton26, "qelButton26", 9360, QStyle::SP_BrowserReload},
                               {&online.vbButton1, "vbButton1", 9900, QStyle::SP_BrowserStop},
                               {&online.qelButton38, "qelButton38", 10440, QStyle::SP_DirHomeIcon},
                           });
    // The two language captions beside the browser row.
    online.Label26 = label(page, QStringLiteral("Label26"), {11040, 6390, 660, 300}, QStringLiteral("english"));
    online.Label27 = label(page, QStringLiteral("Label27"), {11700, 6390, 760, 300}, QStringLiteral("Indonesia"));
    // A thin progress strip without text under the Wikipedia view.
    online.ProgressBar3
        = qel::placedControl<QProgressBar>(page, QStringLiteral("ProgressBar3"), {8280, 6810, 4060, 180});
    online.ProgressBar3->setTextVisible(false);
}

void frmQuorvendal::createMoreTranslatorPage(QWidget *page, OnlineLookupControls &online)
{
    auto *TabControl5 = qel::placedControl<QTabWidget>(page, QStringLiteral("TabControl5"), {60, 60, 12300, 6900});
    QWidget *offline = addPage(TabControl5, QStringLiteral("Offline Translator"));
    // The two arrays run in parallel with the loop's count of 7: entry i of each belongs to the
    // same box. Adding a language means extending both arrays and the count.
    const char *languages[] = {"Japanese", "Chinese", "Germany", "Spanish", "French", "Arabic", "Latin"};
    // the flag of a country that speaks the language; Latin is the Holy See's own
    const char *flags[] = {"jp", "cn", "de", "es", "fr", "sa", "va"};
    constexpr int BoxWidth = 2900;
    constexpr int BoxHeight = 2500;
    for (int i = 0; i < 7; ++i) {
        // A grid of four columns: 3020 twips per column (box plus 120) and 2740 per row (box plus
        // 240). For example, i = 5 gives left 240 + 3020 = 3260 and top 240 + 2740 = 2980. The
        // second row holds three boxes.
        const int left = 240 + (i % 4) * (BoxWidth + 120);
        const int top = 240 + (i / 4) * (BoxHeight + 240);
        // The frame is made before its label, flag and button. Later siblings are stacked above
        // earlier ones, so these controls are drawn on top of the frame.
        auto *box = qel::placedControl<QFrame>(offline, QStringLiteral("Shape%1").arg(i + 1), {left, top, BoxWidth, BoxHeight});
        box->setFrameShape(QFrame::Box);
        label(offline, QStringLiteral("lblLanguage%1").arg(i + 1), {left + 120, top + 120, BoxWidth - 240, 300},
              QString::fromLatin1(languages[i]));
        auto *flag = qel::placedControl<QLabel>(
            offline, QStringLiteral("imgFlag%1").arg(i + 1), {left + 120, top + 540, FlagWidth, FlagHeight});
        // The picture is scaled to the label's size rather than shown at its own size.
        flag->setPixmap(flagPicture(QString::fromLatin1(flags[i])));
        flag->setScaledContents(true);
        // started by their names (Launcher.h)
        auto *open = button(offline, QStringLiteral("qelButton%1").arg(30 + i),
            {left + 120, top + BoxHeight - 495, BoxWidth - 240, 375}, QStringLiteral("Open"));
        // seven buttons of one caption: a screen reader says which language each opens
        open->setAccessibleName(QStringLiteral("Open ") + QString::fromLatin1(languages[i]));
    }

    // The online translator's page: a browser row, a Translator button, a progress strip and the
    // view.
    QWidget *onlinePage = addPage(TabControl5, QStringLiteral("Online Translator"));
    placeNavigationButtons(onlinePage, 90,
                           {
                               {&online.qelButton24, "qelButton24", 120, QStyle::SP_ArrowBack},
                               {&online.qelButton28, "qelButton28", 660, QStyle::SP_ArrowForward},
                               {&online.qelButton29, "qelButton29", 1200, QStyle::SP_BrowserReload},
                               {&online.qelButton39, "qelButton39", 1740, QStyle::SP_BrowserStop},
                           });
    // Starts to the right of the four picture buttons, whose row ends at 2250.
    online.qelButton5
        = button(onlinePage, QStringLiteral("qelButton5"), {2400, 90, 1500, 375}, QStringLiteral("Translator"));
    online.ProgressBar4
        = qel::placedControl<QProgressBar>(onlinePage, QStringLiteral("ProgressBar4"), {4020, 180, 3000, 180});
    online.ProgressBar4->setTextVisible(false);
    // The view fills the page below the button row.
    online.transOn = webView(onlinePage, QStringLiteral("transOn"), {120, 540, 11960, 5820});
}

void frmQuorvendal::createDefinitionPage(QWidget *page, FeatureControls &made)
{
    EnglishDefinitionControls &english = made.definitions;
    ReferencePageControls &pages = made.references;
    OnlineLookupControls &online = made.online;
    // The Definition page's own inner tabs: English, Indonesian, Abbreviations, Singkatan and
    // Slang, in this order.
    auto *TabControl3 = qel::placedControl<QTabWidget>(page, QStringLiteral("TabControl3"), PageArea);

    QWidget *englishPage = addPage(TabControl3, QStringLiteral("English"));
    english.text2 = qel::placedControl<QLineEdit>(englishPage, QStringLiteral("text2"), {120, 120, 3600, 345});
    english.text2->setAccessibleName(QStringLiteral("Search definitions"));
    // A search button that carries both a caption and a 16 x 16 magnifier drawn by
    // qel::magnifierPicture.
    english.Command9 = button(englishPage, QStringLiteral("Command9"), {3840, 105, 1200, 375}, QStringLiteral("Search"),
        {{"Icon", QVariant::fromValue(QIcon(qel::magnifierPicture(QSize(16, 16))))}});
    vbButton8
        = button(englishPage, QStringLiteral("vbButton8"), {5160, 105, 1900, 375}, QStringLiteral("What is this ?"));
    // A read-only box for the English definitions, filling the page below the search row.
    english.Diveviveve
        = qel::placedControl<qel::PlainTextBox>(englishPage, QStringLiteral("Diveviveve"), {120, 600, 12240, 6360});
    english.Diveviveve->setReadOnly(true);
    english.Diveviveve->setAccessibleName(QStringLiteral("Definition"));

    QWidget *indonesian = addPage(TabControl3, QStringLiteral("Indonesian "));
    // A third level of tabs: the offline definitions and the KBBI Online view.
    auto *TabControl4
        = qel::placedControl<QTabWidget>(indonesian, QStringLiteral("TabControl4"), {60, 60, 12300, 6900});
    QWidget *definition = addPage(TabControl4, QStringLiteral("Definition"));
    pages.Text9 = qel::placedControl<QLineEdit>(definition, QStringLiteral("Text9"), {120, 105, 2900, 345});
    pages.Text9->setAccessibleName(QStringLiteral("Find definition"));
    pages.qelButton1 = button(definition, QStringLiteral("qelButton1"), {3060, 90, 1100, 375}, QStringLiteral("Find"));
    pages.qelButton4
        = button(definition, QStringLiteral("qelButton4"), {4260, 90, 1800, 375}, QStringLiteral("Load Databases"));
    // The view for the found definitions, under the find row.
    pages.WebBrowser2 = webView(definition, QStringLiteral("WebBrowser2"), {120, 540, 11960, 5820});

    QWidget *onlinePage = addPage(TabControl4, QStringLiteral("KBBI Online"));
    online.qelButton15
        = button(onlinePage, QStringLiteral("qelButton15"), {120, 90, 1300, 375}, QStringLiteral("&Connect"));
    // A Zoom picture button, named "Zoom" for screen readers by pictureMeaning.
    online.qelButton19 = iconButton(onlinePage, QStringLiteral("qelButton19"), {1500, 90, 510, 375},
                                    QStyle::SP_FileDialogContentsView);
    online.vbButton6
        = iconButton(onlinePage, QStringLiteral("vbButton6"), {2100, 90, 510, 375}, QStyle::SP_BrowserStop);
    vbButton9
        = button(onlinePage, QStringLiteral("vbButton9"), {2700, 90, 1900, 375}, QStringLiteral("What is this ?"));
    // Placed to the right of the button row, which ends at 4600.
    online.ProgressBar1
        = qel::placedControl<QProgressBar>(onlinePage, QStringLiteral("ProgressBar1"), {4740, 180, 3000, 180});
    online.ProgressBar1->setTextVisible(false);
    online.kbbi = webView(onlinePage, QStringLiteral("kbbi"), {120, 540, 11960, 5820});

    // The heading is written with a doubled ampersand. It is passed through qel::labelCaption both
    // for the title and for the find box's name.
    createReferencePage(addPage(TabControl3, QStringLiteral("Abbreviations")),
        QStringLiteral("ABBREVIATIONS && ACRONYMS"),
        {&pages.advv, &pages.Text5, &pages.qelButton12, &pages.qelButton13},
        {"advv", "Text5", "qelButton12", "qelButton13"});
    createReferencePage(addPage(TabControl3, QStringLiteral("Singkatan")), QStringLiteral("SINGKATAN DAN AKRONIM"),
        {&pages.sing, &pages.Text4, &pages.qelButton11, &pages.qelButton14},
        {"sing", "Text4", "qelButton11", "qelButton14"});

    QWidget *slang = addPage(TabControl3, QStringLiteral("Slang"));
    // Splits the Slang page into two columns. Each view is Half - 180 = 5880 wide: the left one
    // runs from 120 to 6000 and the right one from 6120 to 12000.
    constexpr int Half = 6060;
    label(slang, QStringLiteral("lblSlangConversation"), {120, 90, 3000, 300}, QStringLiteral("SLANG CONVERSATION"));
    pages.Text6 = qel::placedControl<QLineEdit>(slang, QStringLiteral("Text6"), {120, 450, 3600, 345});
    pages.Text6->setAccessibleName(findName(QStringLiteral("SLANG CONVERSATION")));
    pages.qelButton16 = button(slang, QStringLiteral("qelButton16"), {3840, 435, 1100, 375}, QStringLiteral("Find"));
    pages.slangconv = webView(slang, QStringLiteral("slangconv"), {120, 900, Half - 180, 6000});
    label(slang, QStringLiteral("lblSlangAbbreviation"), {Half + 60, 90, 3000, 300}, QStringLiteral("SLANG ABBREVIATION"));
    // the find box is narrower than on the left so that the load button beside its find button stays clear of it
    pages.Text7 = qel::placedControl<QLineEdit>(slang, QStringLiteral("Text7"), {Half + 60, 450, 3000, 345});
    pages.Text7->setAccessibleName(findName(QStringLiteral("SLANG ABBREVIATION")));
    pages.qelButton17
        = button(slang, QStringLiteral("qelButton17"), {Half + 3180, 435, 1100, 375}, QStringLiteral("Find"));
    // Same height and top as the left view, so the two columns line up.
    pages.slangadd = webView(slang, QStringLiteral("slangadd"), {Half + 60, 900, Half - 180, 6000});
    pages.qelButton18
        = button(slang, QStringLiteral("qelButton18"), {10440, 435, 1800, 375}, QStringLiteral("Load Databases"));
}

// `controls` holds the addresses of the fields to fill and `names` their object names, so one
// function builds the four reference pages. The title label gets an empty object name.
void frmQuorvendal::createReferencePage(QWidget *page, const QString &heading, const ReferenceControls &controls,
                                        const ReferenceNames &names)
{
    // The heading is shown bold at 12 points above the find row.
    auto *title = label(page, QString(), {120, 90, 6000, 360}, heading);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(12);
    title->setFont(bold);
    *controls.findBox = qel::placedControl<QLineEdit>(page, QString::fromLatin1(names.findBox), {120, 540, 3600, 345});
    (*controls.findBox)->setAccessibleName(findName(heading));
    *controls.findButton = button(page, QString::fromLatin1(names.findButton), {3840, 525, 1100, 375}, QStringLiteral("Find"));
    *controls.loadButton = button(page, QString::fromLatin1(names.loadButton), {5040, 525, 1800, 375},
                                  QStringLiteral("Load Databases"));
    // short enough to end inside the pages of the definitions' inner tab control, below whose tabs less is left
    *controls.view = webView(page, QString::fromLatin1(names.view), {120, 1020, 12300, 6000});
}

// Four tool boxes in a two-by-two grid, each with a picture, a description and a launch button.
void frmQuorvendal::createToolsPage(QWidget *page)
{
    // One tool box: its title, its description, where to keep its launch button and that button's
    // object name.
    struct Tool
    {
        const char *caption;
        const char *text;
        qelButton **launch; // none for the programs started by their button's name (Launcher.h)
        const char *buttonName;
    };
    // The order of the entries also picks each box's picture in `icons` below. Entry 2 must stay
    // the VoiceToText tool, because qelButton8 is read after the loop.
    const Tool tools[] = {
        {"MP3toWAV Converter",
            "The VoiceToText converter reads WAV files only. This tool turns your MP3 recordings into WAV files, "
            "ready to be written down as text.",
            nullptr, "qelButton6"},
        {"Quote it !",
            "Quote of the day ! is a little software that will help you to search beatiful santance and meaningful "
            "word in english. So, grab it fast !",
            &qelButton3, "qelButton3"},
        {"VoiceToText Converter",
            "VoiceToText converter listens to a WAV recording and writes down what is said in it. MP3 files must be "
            "converted to WAV first.",
            &qelButton8, "qelButton8"},
        {"penwhistle 1.0",
            "penwhistle is a word processor that reads and writes rich text: fonts, paragraphs, tables, symbols, "
            "citations and printing.",
            nullptr, "qelButton9"},
    };
    constexpr int BoxWidth = 6000;
    constexpr int BoxHeight = 3300;
    for (int i = 0; i < 4; ++i) {
        // Two columns 6240 apart and two rows 3540 apart. For example, i = 3 gives left 180 + 6240
        // = 6420 and top 180 + 3540 = 3720.
        const int left = 180 + (i % 2) * (BoxWidth + 240);
        const int top = 180 + (i / 2) * (BoxHeight + 240);
        auto *box = qel::placedControl<QGroupBox>(page, QStringLiteral("GroupBoxTool%1").arg(i + 1), {left, top, BoxWidth, BoxHeight});
        box->setTitle(QString::fromUtf8(tools[i].caption));
        auto *picture = qel::placedControl<QLabel>(box, QStringLiteral("imgTool%1").arg(i + 1), {180, 360, 960, 960});
        const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaVolume, QStyle::SP_FileDialogInfoView,
                                                QStyle::SP_MediaPlay, QStyle::SP_FileIcon};
        picture->setPixmap(standardIcon(box, icons[i]).pixmap(48, 48));
        flatText(box, QStringLiteral("txtTool%1").arg(i + 1), {1260, 360, BoxWidth - 1440, 2100},
                 QString::fromUtf8(tools[i].text));
        // Placed in the box's lower right corner: left 6000 - 1980 = 4020, top 3300 - 600 = 2700.
        auto *launch = button(box, QString::fromLatin1(tools[i].buttonName),
            {BoxWidth - 1980, BoxHeight - 600, 1800, 420}, QStringLiteral("Launch it !"));
        // Named from the box's title, so each "Launch it !" is told apart by the program it
        // starts.
        launch->setAccessibleName(launchName(box->title()));
        // Only the Quote and VoiceToText buttons are kept in members. The converter and the word
        // processor are reached by their object names.
        if (tools[i].launch)
            *tools[i].launch = launch;
    }
    // qelButton8 is set by the loop, so this line must come after it. The What is this ? button
    // then goes into the VoiceToText box, at the lower left opposite its launch button.
    auto *voiceBox = qelButton8->parentWidget();
    vbButton11 = button(voiceBox, QStringLiteral("vbButton11"), {180, BoxHeight - 600, 1900, 420}, QStringLiteral("What is this ?"));
}

void frmQuorvendal::createTextReaderPage(QWidget *page, TextReaderControls &reader)
{
    // Each tuple holds the field to fill, the object name and the caption, in left-to-right order.
    const std::tuple<qelButton **, const char *, const char *> row[] = {
        {&reader.SpeakBtn, "SpeakBtn", "Speak"},
        {&reader.StopBtn, "StopBtn", "Stop"},
        {&reader.PauseBtn, "PauseBtn", "Pause"},
        {&reader.ResetBtn, "ResetBtn", "Reset"},
        {&reader.cmdSaveWave, "cmdSaveWave", "Save to WAV"},
    };
    // Buttons 1200 wide and 1260 apart: 120, 1380, 2640, 3900 and 5160. The last one ends at 6360,
    // just before the file name box at 6480.
    int left = 120;
    for (const auto &[member, name, caption] : row) {
        *member = button(page, QString::fromLatin1(name), {left, 120, 1200, 375}, QString::fromLatin1(caption));
        left += 1260;
    }
    reader.txtMessageFileName
        = qel::placedControl<QLineEdit>(page, QStringLiteral("txtMessageFileName"), {6480, 135, 3300, 345});
    reader.txtMessageFileName->setAccessibleName(QStringLiteral("WAV file name"));
    auto *warning = label(page, QStringLiteral("Label16"), {9840, 30, 2760, 660},
          QStringLiteral("WARNING ! Will be replaced without notice, so move/rename the first file before you want to "
                         "save again !"));
    // The warning takes 7 points so that its text fits in the 2760 x 660 twips beside the file
    // name.
    QFont small = warning->font();
    small.setPointSize(7);
    warning->setFont(small);

    reader.MainTxtBox
        = qel::placedControl<qel::RichTextBox>(page, QStringLiteral("MainTxtBox"), {120, 720, 7800, 4200});
    // The box starts with a hint text that stays until it is replaced.
    reader.MainTxtBox->setFont(QFont(QStringLiteral("Times New Roman"), 10));
    reader.MainTxtBox->setAccessibleName(QStringLiteral("Text to speak"));
    reader.MainTxtBox->setPlainText(QStringLiteral("Enter text you wish spoken here. Press CTRL + V to paste"));

    // The settings column: labels 1300 wide, and fields taking the remaining Width - 1300 = 3100
    // twips.
    constexpr int Column = 8100;
    constexpr int Width = 4400;
    QLabel *voice = label(page, QStringLiteral("Label14"), {Column, 720, 1300, 255}, QStringLiteral("Voice"));
    reader.VoiceCB
        = qel::placedControl<QComboBox>(page, QStringLiteral("VoiceCB"), {Column + 1300, 690, Width - 1300, 315});
    QLabel *rate = label(page, QStringLiteral("Label13"), {Column, 1110, 1300, 255}, QStringLiteral("Rate"));
    reader.RateSldr
        = qel::placedControl<QSlider>(page, QStringLiteral("RateSldr"), {Column + 1300, 1080, Width - 1300, 315});
    reader.RateSldr->setOrientation(Qt::Horizontal);
    // The rate runs from -10 to 10 and the volume from 0 to 100.
    reader.RateSldr->setRange(-10, 10);
    reader.RateSldr->setToolTip(QStringLiteral("Changes voice playback rate"));
    QLabel *volume = label(page, QStringLiteral("Label12"), {Column, 1500, 1300, 255}, QStringLiteral("Volume"));
    reader.VolumeSldr
        = qel::placedControl<QSlider>(page, QStringLiteral("VolumeSldr"), {Column + 1300, 1470, Width - 1300, 315});
    reader.VolumeSldr->setOrientation(Qt::Horizontal);
    reader.VolumeSldr->setRange(0, 100);
    reader.VolumeSldr->setToolTip(QStringLiteral("Changes voice playback volume"));
    QLabel *format = label(page, QStringLiteral("Label3"), {Column, 1890, 1300, 255}, QStringLiteral("Format"));
    reader.FormatCB
        = qel::placedControl<QComboBox>(page, QStringLiteral("FormatCB"), {Column + 1300, 1860, Width - 1300, 315});
    QLabel *output = label(page, QStringLiteral("Label2"), {Column, 2280, 1300, 255}, QStringLiteral("Audio Output"));
    reader.AudioOutputCB = qel::placedControl<QComboBox>(
        page, QStringLiteral("AudioOutputCB"), {Column + 1300, 2250, Width - 1300, 315});
    // Pairs each caption with its field through qel::labelField.
    const std::pair<QLabel *, QWidget *> fields[] = {{voice, reader.VoiceCB}, {rate, reader.RateSldr},
        {volume, reader.VolumeSldr}, {format, reader.FormatCB}, {output, reader.AudioOutputCB}};
    for (const auto &[caption, field] : fields)
        qel::labelField(caption, field);

    label(page, QStringLiteral("Label17"), {Column, 2640, Width, 420},
          QStringLiteral("Recommended for you  to don't change the speak flag ! Advance user only !"));
    auto *Frame1 = qel::placedControl<QGroupBox>(page, QStringLiteral("Frame1"), {Column, 3060, Width, 1500});
    Frame1->setTitle(QStringLiteral("Speak Flags"));
    // the frame's caption is the label Label1, which has a Click of its own; a screen reader reads it as the
    // caption it looks like (its click ends the program)
    Label1 = new qel::ClickLabel(QStringLiteral("Speak Flags"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    qel::makeAccessibleLabel(Label1);
    Label1->setAutoFillBackground(true);
    Label1->adjustSize();
    Label1->move(0, 0);
    // Each tuple holds the field, the object name, the caption and whether the box starts checked.
    // Async, PurgeBeforeSpeak and IsXML start checked.
    const std::tuple<QCheckBox **, const char *, const char *, bool> flags[] = {
        {&reader.chkSpFlagAync, "chkSpFlagAync", "FlagsAsync", true},
        {&reader.chkSpFlagPurgeBeforeSpeak, "chkSpFlagPurgeBeforeSpeak", "PurgeBeforeSpeak", true},
        {&reader.chkSpFlagIsFilename, "chkSpFlagIsFilename", "IsFilename", false},
        {&reader.chkSpFlagIsXML, "chkSpFlagIsXML", "IsXML", true},
        {&reader.chkSpFlagPersistXML, "chkSpFlagPersistXML", "PersistXML", false},
        {&reader.chkSpFlagNLPSpeakPunc, "chkSpFlagNLPSpeakPunc", "NLPSpeakPunc", false},
    };
    int index = 0;
    for (const auto &[member, name, caption, on] : flags) {
        // Two columns 2100 apart and rows 360 apart. For example, index 3 gives left 2220 and top
        // 660. The sixth flag ends at 1020 + 300 = 1320, inside the frame's 1500.
        const int flagLeft = 120 + (index % 2) * 2100;
        const int flagTop = 300 + (index / 2) * 360;
        *member = qel::placedControl<QCheckBox>(Frame1, QString::fromLatin1(name), {flagLeft, flagTop, 2000, 300});
        (*member)->setText(QString::fromLatin1(caption));
        (*member)->setChecked(on);
        ++index;
    }
    reader.chkShowEvents
        = qel::placedControl<QCheckBox>(page, QStringLiteral("chkShowEvents"), {Column, 4620, 2000, 300});
    reader.chkShowEvents->setText(QStringLiteral("Show Events"));
    // Sits to the right of Show Events, at the bottom of the settings column.
    qelButton21 = button(page, QStringLiteral("qelButton21"), {Column + 2100, 4590, 2300, 375},
                         QStringLiteral("Convert Sound to Text"));

    // No wrapping, so each event keeps one line and the box scrolls sideways.
    reader.DebugTxtBox
        = qel::placedControl<qel::PlainTextBox>(page, QStringLiteral("DebugTxtBox"), {120, 5280, 12380, 1980});
    reader.DebugTxtBox->setReadOnly(true);
    reader.DebugTxtBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Placed just above the events box: 5010 + 255 = 5265, before the box's top at 5280.
    reader.Label18
        = linkLabel(page, QStringLiteral("Label18"), {120, 5010, 1500, 255}, QStringLiteral("Clear events !"));
}

void frmQuorvendal::createGamesPage(QWidget *page)
{
    auto *box = qel::placedControl<QGroupBox>(page, QStringLiteral("GroupBoxGame"), {180, 180, 12240, 4800});
    box->setTitle(QStringLiteral("Hangman Game"));
    flatText(box, QStringLiteral("txtGame"), {240, 360, 7200, 2400},
             QStringLiteral("Hangman game is simple game that will test your ability gusting word in english.  Is a "
                            "paper and pencil guessing game for two or more players. One player thinks of a word, "
                            "phrase or sentence and the other tries to guess it by suggesting letters."));
    // The game's launch button, kept in a member for the window's own handler.
    qelButton20 = button(box, QStringLiteral("qelButton20"), {240, 3000, 1800, 420}, QStringLiteral("Launch it !"));
    qelButton20->setAccessibleName(launchName(box->title()));
    // The drawing takes the box's right part, from 8400 to 11400 of its 12240 twips.
    auto *gallows = new Gallows(box);
    gallows->setObjectName(QStringLiteral("picGallows"));
    qel::placeTwips(gallows, {8400, 360, 3000, 4200});
}

void frmQuorvendal::createInfoPanel(QWidget *central, FeatureControls &made)
{
    OnlineLookupControls &online = made.online;
    // The panel starts at 12720, to the right of the outer tab control, and is 2295 wide.
    auto *GroupBox1 = qel::placedControl<QGroupBox>(central, QStringLiteral("GroupBox1"), {12720, 0, 2295, 7335});
    GroupBox1->setTitle(QStringLiteral("INFO !"));
    QLabel *Label6 = label(
        GroupBox1, QStringLiteral("Label6"), {120, 300, 1300, 480}, QStringLiteral("Hello ! my name is Varo. "));
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    Label6->setStyleSheet(QStringLiteral("color: blue;"));
    Image1 = new qel::ClickLabel(QString(), GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    qel::placeTwips(Image1, {1440, 240, 720, 720});
    Image1->setPixmap(mascotPicture());
    // This window filters the mascot's events; the window's event filter is how a press on the
    // picture reaches the window.
    Image1->installEventFilter(this);
    // the mascot drags the window by a press; a screen reader finds a picture of Varo
    Image1->setAccessibleName(QStringLiteral("Varo"));
    qel::makeAccessibleLabel(Image1);
    Label7 = linkLabel(GroupBox1, QStringLiteral("Label7"), {120, 990, 2000, 255}, QStringLiteral("more about Varo !"));
    // grey, as dark as a grey must be to read on white
    Label7->setStyleSheet(QStringLiteral("color: #767676; text-decoration: underline;"));
    // a word of the info texts wider than the bubble breaks between its letters rather than losing them
    Label5 = qel::placedControl<qel::WrapLabel>(GroupBox1, QStringLiteral("Label5"), {120, 1320, 2055, 4935});
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5->setFont(QFont(QStringLiteral("Segoe UI Light"), 14));
    // orange, dark enough to read on the white bubble
    Label5->setStyleSheet(QStringLiteral("color: rgb(179, 89, 0); background: transparent;"));
    // The connection status and its refresh button share one row at the bottom of the panel.
    online.Label31 = label(
        GroupBox1, QStringLiteral("Label31"), {120, 6330, 1600, 420}, QStringLiteral("Internet Status : Online"));
    online.qelButton22
        = iconButton(GroupBox1, QStringLiteral("qelButton22"), {1740, 6330, 420, 375}, QStyle::SP_BrowserReload);
    // the language label also shows the find notes, so it takes the room its caption leaves and two lines
    label(GroupBox1, QStringLiteral("lblEncyclopedia"), {120, 6840, 840, 255}, QStringLiteral("Wikipedia :"))
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // One note label is shared by the reference pages and the online lookups. Both write their
    // notes to the same control.
    made.references.Label28 = online.Label28
        = qel::placedControl<qel::NoteLabel>(GroupBox1, QStringLiteral("Label28"), {960, 6840, 1215, 420});
    // a find note longer than the language takes the panel's width, from under the caption's left edge
    online.Label28->keepPlace(qel::twipsToPixels(120));
    // The label starts with the language as its caption.
    online.Label28->SetCaption(QStringLiteral("English"));

    // The links lie on the client below the panel, 255 twips apart: 7410, 7665 and 7920. The
    // English box follows at 8175.
    Label2mn = linkLabel(central, QStringLiteral("Label2mn"), {12840, 7410, 2100, 255}, QStringLiteral("- Whats new ?"));
    Label12ds = linkLabel(central, QStringLiteral("Label12ds"), {12840, 7665, 2100, 255}, QStringLiteral("- Change logs "));
    Label3bg = linkLabel(central, QStringLiteral("Label3bg"), {12840, 7920, 2100, 255},
                         QStringLiteral("- Bug && suggestion?"));
    online.chkEnglish = qel::placedControl<QCheckBox>(central, QStringLiteral("chkEnglish"), {12840, 8175, 1500, 255});
    online.chkEnglish->setText(QStringLiteral("English"));
    // The English box starts checked.
    online.chkEnglish->setChecked(true);
}

} // namespace translator
