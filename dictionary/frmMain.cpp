/*
 * Builds the dictionary's main window and runs its word-list editing on a WordStore. The
 * constructor creates the controls, places them in twips, loads each button's settings from
 * property bags and only then connects handlers, because each step uses the pointers the one
 * before it filled. Form_Load opens the store and fills the list. Clicking a row copies its word,
 * hidden meaning and key into the right-hand boxes and into the hidden gintIdItem field. Update
 * and Delete read that key back through chosenKey. New unlocks the boxes with prompts, and Save
 * inserts what replaced them.
 */
#include "dictionary/frmMain.h"

#include "controls/qelButton/qelButton.h"
#include "dictionary/Artwork.h"
#include "dictionary/WordStore.h"
#include "dictionary/frmAbout.h"
#include "platform/core/Twips.h"
#include "platform/core/VbText.h"
#include "platform/draw/Picture.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/ListItemClick.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/PasteSafe.h"
#include "platform/ui/PropertyBag.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace qel;

namespace diveviveve {

namespace {

// Used as the window title; the window is frameless, so the title shows only where the platform
// lists windows.
constexpr auto Caption = "QEL Diveviveve Simple (Indonesian - Spanish)";
// Size of the central widget in twips; placeControls converts it to pixels and fixes the client
// area to it.
constexpr int ClientWidthTwips = 8355;
constexpr int ClientHeightTwips = 6750;

// Places in twips, relative to each control's container.
constexpr TwipsRect Frame2Place {0, 0, 3975, 6735};
// Children of Frame2 are measured from Frame2's corner. Frame1 sits at 4080, so its own children
// start again near zero, for example cmdNew at 120.
constexpr TwipsRect Label3Place {240, 240, 735, 255};
constexpr TwipsRect txtSearchPlace {1080, 240, 2415, 405};
constexpr TwipsRect vbButton1Place {3480, 240, 420, 375};
constexpr TwipsRect lstViewPlace {120, 720, 3735, 5895};
// Frame1 starts 105 twips past Frame2's right edge (0 + 3975), leaving a small gap between the two
// panels.
constexpr TwipsRect Frame1Place {4080, 0, 4215, 6735};
constexpr TwipsRect cmdNewPlace {120, 240, 735, 975};
constexpr TwipsRect cmdSavePlace {840, 240, 735, 975};
constexpr TwipsRect cmdUpdatePlace {1560, 240, 735, 975};
constexpr TwipsRect cmdDeletePlace {2280, 240, 735, 975};
constexpr TwipsRect Image11Place {3120, 240, 810, 480};
constexpr TwipsRect Label4Place {3120, 720, 855, 255};
constexpr TwipsRect txtWordPlace {120, 1320, 3975, 885};
constexpr TwipsRect Label2Place {120, 2280, 1215, 255};
constexpr TwipsRect txtMeaningPlace {120, 2640, 3975, 3615};
// Label1 and vbButton2/vbButton3 lie inside the area of txtMeaning (top 2640, height 3615).
// showDeleteQuestion swaps them with that box rather than stacking them.
constexpr TwipsRect Label1Place {600, 3240, 2895, 1575};
constexpr TwipsRect vbButton2Place {720, 4560, 1335, 615};
constexpr TwipsRect vbButton3Place {2160, 4560, 1335, 615};
constexpr TwipsRect vbButton4Place {120, 6240, 855, 375};
// The key field is hidden, so this place never shows; it only gives the widget a size.
constexpr TwipsRect gintIdItemPlace {6240, 6600, 615, 285};

// List columns: running number, word, then meaning and key, which are kept but not shown.
constexpr int ColumnNumber = 0;
// The meaning and key columns are hidden, but lstView_ItemClick still reads their text to fill the
// boxes and gintIdItem.
constexpr int ColumnWord = 1;
constexpr int ColumnMeaning = 2;
constexpr int ColumnKey = 3;
// 640 twips for the running number; the word column stretches over the rest of the list width.
constexpr int ColumnNumberTwips = 640;
// Each row also carries the numeric key as item data under this role, next to the key text in
// ColumnKey.
constexpr int KeyRole = Qt::UserRole;

// Written as "Style" into every button's bag.
constexpr int ThemedStyle = 6;
// The four command buttons take icons this size with the icon at AlignTop and the caption at
// AlignBottom; the small buttons use AlignLeft.
constexpr int CommandIconSize = 45;
constexpr int YesIconSize = 31;
constexpr int AlignLeft = 1;
constexpr int AlignTop = 3;
constexpr int AlignBottom = 4;
// One Verdana font of this size is shared by all eight button bags.
constexpr double ButtonFontPoints = 8.25;

const QString AlertTitle = QStringLiteral("Alert");
// promptOf and typedText compare box text with these exact strings, so editing a prompt here also
// changes what counts as untouched input.
const QString NewWordPrompt = QStringLiteral("Enter new word in indonesia here");
const QString NewMeaningPrompt = QStringLiteral("Enter the meaning here, than click SAVE button");
const QString EnterWord = QStringLiteral("Enter the word. ");
const QString EnterMeaning = QStringLiteral("Enter the meaning of word.");
const QString DataSaved = QStringLiteral("Data saved");
const QString SelectToDelete = QStringLiteral("Please select data you want to delete");
const QString SelectToUpdate = QStringLiteral("Please select data you want to update");
// Shown in Label1 when Delete is clicked; vbButton2 (Yes) performs the removal.
const QString DeleteQuestion = QStringLiteral(
    "Are you sure you want to delete the record? You will not able to restore it again, unless you re-create it "
    "by your self!");

// Wraps the icon as a Picture inside a QVariant, the form in which the buttons' Icon property is
// stored.
QVariant pictureValue(const QIcon &icon)
{
    return QVariant::fromValue(Picture::fromIcon(icon));
}

// The stored settings of the window's eight buttons, as its form holds them.
std::vector<std::pair<QString, PropertyBag>> buttonBags()
{
    // Built once and captured by reference in both lambdas, so all eight bags hold the same font
    // value.
    const QVariant font = formFont(QStringLiteral("Verdana"), ButtonFontPoints);
    // The bag for a large command button. cmdNew passes false, so its bag has no iNonThemeStyle
    // entry; Save, Update and Delete write 0.
    const auto command = [&font](const QString &caption, CommandPicture picture, bool storesNonThemeStyle) {
        PropertyBag bag {{QStringLiteral("Icon"), pictureValue(commandIcon(picture))},
            {QStringLiteral("Style"), ThemedStyle}, {QStringLiteral("Caption"), caption},
            {QStringLiteral("IconSize"), CommandIconSize}, {QStringLiteral("IconAlign"), AlignTop},
            {QStringLiteral("CaptionAlign"), AlignBottom}};
        if (storesNonThemeStyle)
            bag.WriteProperty(QStringLiteral("iNonThemeStyle"), 0);
        bag.WriteProperty(QStringLiteral("Tooltiptitle"), QString());
        bag.WriteProperty(QStringLiteral("ToolTipIcon"), 0);
        bag.WriteProperty(QStringLiteral("ToolTipType"), 0);
        bag.WriteProperty(QStringLiteral("Font"), font);
        return bag;
    };
    // The bag for a small button. An invalid QVariant (passed as {}) writes no Icon, so only
    // vbButton1 gets a picture.
    const auto small = [&font](const QString &caption, const QVariant &icon, int iconSize) {
        PropertyBag bag;
        if (icon.isValid())
            bag.WriteProperty(QStringLiteral("Icon"), icon);
        bag.WriteProperty(QStringLiteral("Style"), ThemedStyle);
        bag.WriteProperty(QStringLiteral("Caption"), caption);
        bag.WriteProperty(QStringLiteral("IconSize"), iconSize);
        bag.WriteProperty(QStringLiteral("IconAlign"), AlignLeft);
        bag.WriteProperty(QStringLiteral("iNonThemeStyle"), 0);
        bag.WriteProperty(QStringLiteral("Tooltiptitle"), QString());
        bag.WriteProperty(QStringLiteral("ToolTipIcon"), 0);
        bag.WriteProperty(QStringLiteral("ToolTipType"), 0);
        bag.WriteProperty(QStringLiteral("Font"), font);
        return bag;
    };
    // The names must match the object names given in createControls, because readButtonProperties
    // finds each button by name.
    return {
        {QStringLiteral("vbButton1"), small(QStringLiteral("-"), pictureValue(clearIcon()), ClearIconSize)},
        {QStringLiteral("cmdNew"), command(QStringLiteral("&New"), CommandPicture::New, false)},
        {QStringLiteral("cmdSave"), command(QStringLiteral("&Save"), CommandPicture::Save, true)},
        {QStringLiteral("cmdUpdate"), command(QStringLiteral("&Update"), CommandPicture::Update, true)},
        {QStringLiteral("cmdDelete"), command(QStringLiteral("&Delete"), CommandPicture::Delete, true)},
        {QStringLiteral("vbButton2"), small(QStringLiteral("&Yes"), {}, YesIconSize)},
        {QStringLiteral("vbButton3"), small(QStringLiteral("&No"), {}, ClearIconSize)},
        {QStringLiteral("vbButton4"), small(QStringLiteral("&Copy"), {}, ClearIconSize)},
    };
}

// Creates the control as a child of parent, so Qt's parent ownership deletes it with the window.
// The object name set here is what findChild searches.
template <typename Control> Control *named(QWidget *parent, const char *name)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A boxed, sunken frame used for both halves of the window.
QFrame *panel(QWidget *parent, const char *name)
{
    auto *frame = named<QFrame>(parent, name);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return frame;
}

// Creates the suite's PlainTextBox but hands it back as a QPlainTextEdit. The vertical scroll bar
// always shows.
QPlainTextEdit *textBox(QWidget *parent, const char *name, const QFont &font)
{
    auto *box = named<qel::PlainTextBox>(parent, name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFont(font);
    // Tab goes on to the next control, as from the suite's other boxes
    box->setTabChangesFocus(true);
    return box;
}

} // namespace

// The window is frameless, so moving it relies on the mouse handlers and m_drag at the end of this
// file.
frmMain::frmMain(Services &services, QString databasePath, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_services(services)
    , m_databasePath(std::move(databasePath))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(Caption));
    setWindowIcon(windowIcon());
    setFont(qel::defaultFormFont());
    // Order matters: placement, property reading and connections all use the pointers that
    // createControls fills.
    createControls();
    createMenus();
    placeControls();
    readButtonProperties();
    connectHandlers();
}

frmMain::~frmMain() = default;

void frmMain::createControls()
{
    // Every control hangs under this central widget, whose fixed size sets the client area in
    // placeControls.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    Frame2 = panel(client, "Frame2");
    Label3 = named<QLabel>(Frame2, "Label3");
    Label3->setText(QStringLiteral("Search :"));
    txtSearch = named<QLineEdit>(Frame2, "txtSearch");
    qel::labelField(Label3, txtSearch);
    vbButton1 = named<qelButton>(Frame2, "vbButton1");
    // its picture empties the search box; a screen reader says so
    vbButton1->setAccessibleName(QStringLiteral("Clear"));
    lstView = named<QTreeWidget>(Frame2, "lstView");
    // Sorting stays off so rows keep the order the store returns and their running numbers stay in
    // sequence.
    lstView->setRootIsDecorated(false);
    lstView->setSortingEnabled(false);
    lstView->setUniformRowHeights(true);
    lstView->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstView->setFont(formFont(QStringLiteral("Arial"), 12));
    lstView->setHeaderLabels({QStringLiteral("No."), QStringLiteral("Word"), QString(), QString()});
    lstView->header()->setStretchLastSection(false);
    lstView->setColumnWidth(ColumnNumber, twipsToPixels(ColumnNumberTwips));
    // the word column takes what the number column leaves of the list, so that no column lies beyond the list's
    // edge, where clicking a row would scroll the number column out of sight
    lstView->header()->setSectionResizeMode(ColumnWord, QHeaderView::Stretch);
    lstView->setColumnHidden(ColumnMeaning, true);
    lstView->setColumnHidden(ColumnKey, true);

    Frame1 = panel(client, "Frame1");
    cmdNew = named<qelButton>(Frame1, "cmdNew");
    cmdSave = named<qelButton>(Frame1, "cmdSave");
    cmdUpdate = named<qelButton>(Frame1, "cmdUpdate");
    cmdDelete = named<qelButton>(Frame1, "cmdDelete");
    Image11 = named<QLabel>(Frame1, "Image11");
    // The flag pixmap is made at the pixel size of Image11Place and scaled to the label.
    Image11->setScaledContents(true);
    Image11->setPixmap(spanishFlag(Image11Place.toPixels().size()));
    Label4 = named<QLabel>(Frame1, "Label4");
    Label4->setText(QStringLiteral("Spanish"));
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    txtWord = textBox(Frame1, "txtWord", formFont(QStringLiteral("Arial"), 9.75, true));
    // Stays locked until New unlocks it; Save locks it again after a successful insert.
    txtWord->setReadOnly(true);
    // the box has no label of its own: a screen reader calls it by what it holds
    txtWord->setAccessibleName(QStringLiteral("Word"));
    Label2 = named<QLabel>(Frame1, "Label2");
    Label2->setText(QStringLiteral("Translated :"));
    txtMeaning = textBox(Frame1, "txtMeaning", formFont(QStringLiteral("MS Sans Serif"), 22.5));
    qel::labelField(Label2, txtMeaning);
    // a prompt is selected as its box takes the keyboard or a click, so that typing replaces it
    for (QPlainTextEdit *box : {txtWord, txtMeaning}) {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }
    Label1 = named<QLabel>(Frame1, "Label1");
    Label1->setText(DeleteQuestion);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setFont(formFont(QStringLiteral("MS Sans Serif"), 9.75));
    vbButton2 = named<qelButton>(Frame1, "vbButton2");
    vbButton3 = named<qelButton>(Frame1, "vbButton3");
    vbButton4 = named<qelButton>(Frame1, "vbButton4");
    // Holds the key of the entry shown in the boxes as text. An empty field means no entry is
    // chosen, which blocks Update and Delete.
    gintIdItem = named<QLineEdit>(Frame1, "gintIdItem");
    gintIdItem->setVisible(false);
}

void frmMain::createMenus()
{
    QMenu *mnuFile = addSubMenu(this, QStringLiteral("mnuFile"), QStringLiteral("File"));
    mnuExit = addMenuItem(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("Exit"));
    QMenu *mnuHelp = addSubMenu(this, QStringLiteral("mnuHelp"), QStringLiteral("Help"));
    mnuAbout = addMenuItem(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("About"));
    menuBar()->addMenu(mnuFile);
    menuBar()->addMenu(mnuHelp);
    // Applied after both menus are added, so it sees the full menu bar.
    markKeyboardTitle(menuBar());
}

void frmMain::placeControls()
{
    const std::pair<QWidget *, TwipsRect> places[] = {
        {Frame2, Frame2Place},
        {Label3, Label3Place},
        {txtSearch, txtSearchPlace},
        {vbButton1, vbButton1Place},
        {lstView, lstViewPlace},
        {Frame1, Frame1Place},
        {cmdNew, cmdNewPlace},
        {cmdSave, cmdSavePlace},
        {cmdUpdate, cmdUpdatePlace},
        {cmdDelete, cmdDeletePlace},
        {Image11, Image11Place},
        {Label4, Label4Place},
        {txtWord, txtWordPlace},
        {Label2, Label2Place},
        {txtMeaning, txtMeaningPlace},
        {Label1, Label1Place},
        {vbButton2, vbButton2Place},
        {vbButton3, vbButton3Place},
        {vbButton4, vbButton4Place},
        {gintIdItem, gintIdItemPlace},
    };
    // Each place is converted from twips and applied relative to the control's own parent.
    for (const auto &[control, place] : places)
        placeTwips(control, place);
    // adjustSize then adds the menu bar to the fixed client size, and the window is frozen at the
    // result so it cannot be resized.
    centralWidget()->setFixedSize(twipsToPixels(ClientWidthTwips), twipsToPixels(ClientHeightTwips));
    adjustSize();
    setFixedSize(size());
}

void frmMain::readButtonProperties()
{
    for (const auto &[name, bag] : buttonBags()) {
        // A bag whose name matches no button is skipped without notice.
        if (auto *button = findChild<qelButton *>(name))
            button->ReadProperties(bag);
    }
}

void frmMain::connectHandlers()
{
    // Fires on every keystroke and when vbButton1 empties the box, so each change queries the
    // store again.
    connect(txtSearch, &QLineEdit::textChanged, this, &frmMain::txtSearch_Change);
    connect(vbButton1, &qelButton::Click, this, &frmMain::vbButton1_Click);
    // a row chosen with the keyboard opens as a clicked one
    connect(new qel::ListItemClick(lstView), &qel::ListItemClick::ItemClick, this,
        [this](const QModelIndex &index) { lstView_ItemClick(lstView->itemFromIndex(index)); });
    connect(cmdNew, &qelButton::Click, this, &frmMain::cmdNew_Click);
    connect(cmdSave, &qelButton::Click, this, &frmMain::cmdSave_Click);
    connect(cmdUpdate, &qelButton::Click, this, &frmMain::cmdUpdate_Click);
    connect(cmdDelete, &qelButton::Click, this, &frmMain::cmdDelete_Click);
    connect(vbButton2, &qelButton::Click, this, &frmMain::vbButton2_Click);
    connect(vbButton3, &qelButton::Click, this, &frmMain::vbButton3_Click);
    connect(vbButton4, &qelButton::Click, this, &frmMain::vbButton4_Click);
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

// An open failure returns before the list is filled. On success the delete question is hidden, so
// the meaning box shows.
bool frmMain::Form_Load()
{
    if (!OpenDatabase())
        return false;
    FillList(QString());
    showDeleteQuestion(false);
    return true;
}

bool frmMain::OpenDatabase()
{
    // The result holds either the store or an error; only its description reaches the message box.
    auto store = WordStore::open(m_databasePath);
    if (!store) {
        // no title of its own: the box carries the program's title
        m_services.messageBox.MsgBox(QStringLiteral("The word list could not be opened:\n%1\n\n%2")
                                         .arg(QDir::toNativeSeparators(m_databasePath), store.error().description),
            MsgButtons::OkOnly, MsgIcon::Critical);
        return false;
    }
    // m_store is set only here. Every method that uses it checks for null, so after a failed open
    // they do nothing or alert.
    m_store = std::move(*store);
    return true;
}

void frmMain::FillList(const QString &filter)
{
    // Cleared first, so a read failure or a missing store leaves the list empty rather than stale.
    lstView->clear();
    if (!m_store)
        return;
    const auto entries = m_store->list(filter);
    if (!entries) {
        reportFailure(QStringLiteral("The word list could not be read."), entries.error().description);
        return;
    }
    QList<QTreeWidgetItem *> rows;
    rows.reserve(static_cast<qsizetype>(entries->size()));
    // Numbers follow the returned order, not the key: the third entry listed shows "3" whatever
    // its id.
    int number = 1;
    for (const WordEntry &entry : *entries) {
        // An entry without an id gets an empty key and an invalid KeyRole value. Clicking it
        // leaves gintIdItem empty, so Update and Delete alert.
        const QString key = entry.id ? QString::number(*entry.id) : QString();
        auto *row = new QTreeWidgetItem({QString::number(number++), Trim(entry.word), Trim(entry.meaning), key});
        row->setData(ColumnNumber, KeyRole, entry.id ? QVariant(*entry.id) : QVariant());
        // a screen reader names a row by its word, not by its running number
        row->setData(ColumnNumber, Qt::AccessibleTextRole, row->text(ColumnWord));
        rows.append(row);
    }
    // All rows are added in one call rather than one at a time.
    lstView->addTopLevelItems(rows);
}

void frmMain::txtSearch_Change()
{
    FillList(txtSearch->text());
}

void frmMain::vbButton1_Click()
{
    // Clearing the text emits textChanged, which relists through txtSearch_Change.
    txtSearch->setText(QString());
}

void frmMain::lstView_ItemClick(QTreeWidgetItem *item)
{
    // the clicked row itself, not a lookup by its running number
    if (!item)
        return;
    // Copies from the hidden columns, so the shown boxes and the key always come from the same
    // row.
    txtWord->setPlainText(item->text(ColumnWord));
    txtMeaning->setPlainText(item->text(ColumnMeaning));
    gintIdItem->setText(item->text(ColumnKey));
}

void frmMain::cmdNew_Click()
{
    // Unlocks both boxes for typing; Save locks them again after a successful insert.
    txtWord->setReadOnly(false);
    txtMeaning->setReadOnly(false);
    txtWord->setPlainText(NewWordPrompt);
    txtMeaning->setPlainText(NewMeaningPrompt);
    // the prompts are no stored entry: Update and Delete must not reach the entry clicked before
    gintIdItem->clear();
}

QString frmMain::promptOf(const QPlainTextEdit *box) const
{
    if (box == txtWord)
        return NewWordPrompt;
    if (box == txtMeaning)
        return NewMeaningPrompt;
    return {};
}

QString frmMain::typedText(const QPlainTextEdit *box) const
{
    const QString text = box->toPlainText();
    // An untouched word box returns empty, while typed text such as "rumah" returns "rumah". A box
    // the user has cleared also returns empty.
    return text == promptOf(box) ? QString() : text;
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus-in and mouse presses on the two boxes or their viewports are handled; every other
    // event goes to the base class.
    const bool focusIn = event->type() == QEvent::FocusIn;
    const bool pressed = event->type() == QEvent::MouseButtonPress;
    if (!focusIn && !pressed)
        return QMainWindow::eventFilter(watched, event);
    for (QPlainTextEdit *box : {txtWord, txtMeaning}) {
        if (watched != box && watched != box->viewport())
            continue;
        // A locked box or one holding typed text keeps its normal behaviour.
        if (box->isReadOnly() || box->toPlainText() != promptOf(box))
            return false;
        box->selectAll();
        // On focus-in the selection stands and the editor handles the event as usual.
        if (!pressed)
            return false;
        // the click selects the prompt and places no caret in it
        box->setFocus(Qt::MouseFocusReason);
        // The press is consumed, so the editor never runs its own press handling, which would move
        // the caret and drop the selection. Focus is therefore set by hand.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmMain::entryIsComplete()
{
    // a box that still holds New's prompt holds no word of the user
    if (typedText(txtWord).isEmpty()) {
        // The word box is checked first, so with both boxes empty only EnterWord is shown.
        alert(EnterWord);
        return false;
    }
    if (typedText(txtMeaning).isEmpty()) {
        alert(EnterMeaning);
        return false;
    }
    return true;
}

void frmMain::cmdSave_Click()
{
    if (!entryIsComplete())
        return;
    // Without a store the click does nothing, and no alert is shown.
    if (!m_store)
        return;
    // entryIsComplete has already ruled out empty boxes and untouched prompts, so the raw texts
    // are stored as they stand.
    const auto saved = m_store->insert(txtWord->toPlainText(), txtMeaning->toPlainText());
    if (!saved) {
        // the typed texts and the locks stay, so nothing typed is lost
        reportFailure(QStringLiteral("The entry could not be saved."), saved.error().description);
        return;
    }
    // The list is refilled with no filter even if the search box still holds text.
    FillList(QString());
    clearEntry();
    txtWord->setReadOnly(true);
    txtMeaning->setReadOnly(true);
    m_services.messageBox.MsgBox(DataSaved);
}

void frmMain::cmdUpdate_Click()
{
    // The key is checked before the boxes, so with no chosen entry the alert is SelectToUpdate
    // even when the boxes are empty.
    const std::optional<qint64> key = chosenKey();
    if (!key || !m_store) {
        alert(SelectToUpdate);
        return;
    }
    // an update with an empty box would blank the stored entry
    if (!entryIsComplete())
        return;
    // The status is empty on success and carries a description on failure.
    if (const Status failed = m_store->update(*key, txtWord->toPlainText(), txtMeaning->toPlainText())) {
        reportFailure(QStringLiteral("The entry could not be changed."), failed->description);
        return;
    }
    FillList(QString());
    clearEntry();
}

void frmMain::cmdDelete_Click()
{
    // Only shows the confirmation. The removal happens in vbButton2_Click, and vbButton3_Click
    // cancels.
    showDeleteQuestion(true);
}

void frmMain::vbButton2_Click()
{
    const std::optional<qint64> key = chosenKey();
    // An empty word box or a missing key means nothing is chosen; the question is hidden again
    // after the alert.
    if (txtWord->toPlainText().isEmpty() || !key || !m_store) {
        alert(SelectToDelete);
        showDeleteQuestion(false);
        return;
    }
    // The failure is reported, and the list is still reread and the boxes cleared.
    if (const Status failed = m_store->remove(*key))
        reportFailure(QStringLiteral("The entry could not be deleted."), failed->description);
    FillList(QString());
    clearEntry();
    showDeleteQuestion(false);
}

void frmMain::vbButton3_Click()
{
    showDeleteQuestion(false);
}

void frmMain::vbButton4_Click()
{
    // Copies whatever the meaning box holds, including New's prompt if it is still there.
    qel::copyToClipboard(txtMeaning->toPlainText());
}

void frmMain::mnuExit_Click()
{
    // The about window is created without a parent, so it is closed here explicitly before the
    // main window closes and the event loop ends.
    if (m_about)
        m_about->close();
    close();
    QCoreApplication::quit();
}

void frmMain::mnuAbout_Click()
{
    // Created on first use and kept for reuse; later clicks only show or raise the same window.
    if (!m_about)
        m_about = std::make_unique<frmAbout>();
    showOrRaise(m_about.get());
}

void frmMain::showDeleteQuestion(bool show)
{
    // The question and its Yes/No buttons take the meaning box's place, so exactly one of the two
    // is visible.
    Label1->setVisible(show);
    vbButton2->setVisible(show);
    vbButton3->setVisible(show);
    txtMeaning->setVisible(!show);
}

void frmMain::clearEntry()
{
    txtWord->clear();
    txtMeaning->clear();
    // Emptying the key field makes chosenKey return none until another row is clicked.
    gintIdItem->clear();
}

std::optional<qint64> frmMain::chosenKey() const
{
    bool ok = false;
    // "42" gives 42, while an empty or non-numeric text fails to parse and gives none.
    const qint64 key = gintIdItem->text().toLongLong(&ok);
    return ok ? std::optional<qint64>(key) : std::nullopt;
}

void frmMain::alert(const QString &prompt)
{
    m_services.messageBox.MsgBox(prompt, MsgButtons::OkOnly, MsgIcon::Exclamation, AlertTitle);
}

void frmMain::reportFailure(const QString &action, const QString &description)
{
    // The action and the store's description are separated by a blank line.
    m_services.messageBox.MsgBox(
        action + QStringLiteral("\n\n") + description, MsgButtons::OkOnly, MsgIcon::Critical, AlertTitle);
}

// The window has no frame, so it is moved by dragging its surface.
void frmMain::mousePressEvent(QMouseEvent *event)
{
    // Events that m_drag uses to move the window are accepted and never reach the base class.
    if (m_drag.press(*event))
        event->accept();
    else
        QMainWindow::mousePressEvent(event);
}

void frmMain::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag.move(*event))
        event->accept();
    else
        QMainWindow::mouseMoveEvent(event);
}

void frmMain::mouseReleaseEvent(QMouseEvent *event)
{
    // The drag always ends on release, and the base class still receives the event.
    m_drag.release();
    QMainWindow::mouseReleaseEvent(event);
}

} // namespace diveviveve
