/*
 * Builds the Preferences window, fills it from the preference store, and writes it back when it
 * closes. The controls are laid out in twips. Form_Load reads the keys in ReadKeys order into the
 * check boxes. It then lists the icon sets found in the program folder, selects the stored one,
 * shows its description and applies the stored unit. Every way of closing passes through done,
 * which runs Form_Unload once (m_unloaded guards it). Form_Unload writes the boxes, the unit and
 * the picture format, and stores a changed icon set, which reloads the toolbars or asks for a
 * restart. The owner's event filter closes this window before the frame itself closes.
 */
#include "penwhistle/dialogs/frmPrefs.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/PrefsStore.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogNumbers.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/core/AppPaths.h"
#include "platform/core/TextCodec.h"
#include "platform/core/VbRound.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

namespace penwhistle {

namespace {

// The window's outer size in twips; createControls passes it, with the icon description's place
// and the bottom margin, to clientTwips to fix the window's size.
constexpr int PrefsFormWidth = 6240;
constexpr int PrefsFormHeight = 5670;
// a fixed tool window's frame and caption take this much of its stored size
// the two-line icon description is the lowest control; a little room stays below it
constexpr qel::TwipsRect PrefsIconDescPlace {240, 4920, 3840, 390};
constexpr int PrefsBottomMargin = 60;

// what a check box's value means in the preferences
constexpr int Clear = 0;
// Ticked and Greyed are the numbers the store holds for a checked and a partly checked box.
constexpr int Ticked = 1;
// Only a stored value can produce Greyed, because PrefCheckBox never clicks into the partly
// checked state.
constexpr int Greyed = 2;

// Only this many characters of the description's third line count as its format, so "GIF87" reads
// as "GIF".
constexpr int DescriptionFormatLength = 3;

// The first entry of the icon set list. Choosing it shows the built-in pictures and disables the
// format box. It is stored under IconDir like any folder name.
const QString DefaultIconSet = QStringLiteral("[Default]");
// The file read from the chosen icon-set folder; its lines are parsed by parseIconSetDescription.
const QString DescriptionFile = QStringLiteral(".iconsd");

// A check box that the user switches between clear and ticked; only a stored value makes it grey.
class PrefCheckBox final : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    // A click on a ticked box clears it, and a click on any other box ticks it, so a greyed box
    // also becomes ticked.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

int boxState(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return Ticked;
    case Qt::PartiallyChecked:
        return Greyed;
    default:
        return Clear;
    }
}

void setBoxState(QCheckBox *box, int state)
{
    // Any state other than Ticked or Greyed clears the box; Form_Load passes only values from 0 to
    // 2.
    box->setCheckState(state == Ticked ? Qt::Checked : state == Greyed ? Qt::PartiallyChecked : Qt::Unchecked);
}

// A stored text as a whole number, or nothing when it is not a number.
std::optional<int> wholeNumber(const QString &text)
{
    // A value that is not finite or lies beyond ±32767 gives nothing, so a stored "40000" leaves
    // its box untouched. Other values are rounded by vbRound, so "2.4" gives 2.
    const auto number = numberIn(text);
    if (!number || !std::isfinite(*number) || std::abs(*number) > 32767)
        return std::nullopt;
    return qel::vbRound(*number);
}

// The check boxes with their keys: the order in which the window writes them.
struct CheckKey
{
    const char *key;
    // A pointer to the frmPrefs member holding the box, read through this->*box.
    QCheckBox *frmPrefs::*box;
};

// RichEdit20, BypassNetworkPrinters and ScaleMode are not in this list; Form_Unload writes them
// separately.
const CheckKey WrittenChecks[] = {
    {"SaveWorkspace", &frmPrefs::chkSaveWorkspace},
    {"DefSymbolMatic", &frmPrefs::chkSymbolMatic},
    {"AutoReplaceStraightQuotes", &frmPrefs::chkRplcStrghtQts},
    {"RecentFiles", &frmPrefs::chkRecentFiles},
    {"WarnTextFormat", &frmPrefs::chkWarn},
    {"StatusBarFind", &frmPrefs::chkFindStatus},
    {"ParseFontTable", &frmPrefs::chkGetFonts},
    {"UseDefaultVerbMenu", &frmPrefs::chkUseDefaultVerbMenu},
    {"AutoDetectURLs", &frmPrefs::chkURLDetect},
    {"AutoLigatures", &frmPrefs::chkLigatures},
};

// The keys the window reads when it loads, in order, with the defaults the readers pass; no box: cboIconDir.
struct ReadKey
{
    const char *key;
    const char *defaultValue;
    QCheckBox *frmPrefs::*box;
};

// A default of "1" ticks the box when the key is missing. A default of "" is no number, so the box
// stays clear as it was created. The IconDir entry has no box; its value only becomes the icon
// list's edit text.
const ReadKey ReadKeys[] = {
    {"SaveWorkspace", "", &frmPrefs::chkSaveWorkspace},
    {"DefSymbolMatic", "1", &frmPrefs::chkSymbolMatic},
    {"AutoReplaceStraightQuotes", "", &frmPrefs::chkRplcStrghtQts},
    {"RecentFiles", "1", &frmPrefs::chkRecentFiles},
    {"WarnTextFormat", "1", &frmPrefs::chkWarn},
    {"StatusBarFind", "1", &frmPrefs::chkFindStatus},
    {"ParseFontTable", "1", &frmPrefs::chkGetFonts},
    {"IconDir", "", nullptr},
    {"UseDefaultVerbMenu", "", &frmPrefs::chkUseDefaultVerbMenu},
    // the store finds keys without regard to case, so this reads AutoDetectURLs
    {"AutodetectURLs", "", &frmPrefs::chkURLDetect},
    {"AutoLigatures", "", &frmPrefs::chkLigatures},
    {"RichEdit20", "1", &frmPrefs::chkRiched20},
    {"BypassNetworkPrinters", "1", &frmPrefs::chkNetworkPrinters},
};

} // namespace

// Example: "Crisp\nFlat icons\n0" gives Crisp, Flat icons and BMP, while a third line "png" gives
// "PNG". Missing lines come back empty from value(), which selects the fallback texts.
IconSetDescription parseIconSetDescription(const QString &text)
{
    const QStringList lines = qel::splitLines(text);
    const QString name = lines.value(0);
    const QString description = lines.value(1);
    const QString format = lines.value(2).left(DescriptionFormatLength);

    IconSetDescription result;
    result.name = name.isEmpty() ? QStringLiteral("Unknown Iconset") : name;
    result.description = description.isEmpty() ? QStringLiteral("Description unavailable") : description;
    if (format.isEmpty())
        result.extension = QStringLiteral("GIF");
    else if (format == u"0")
        result.extension = QStringLiteral("BMP");
    else if (format == u"1" || format == u"2")
        result.extension = QStringLiteral("GIF");
    else
        result.extension = format.toUpper();
    return result;
}

QStringList iconSetFolders(const QString &programFolder)
{
    // a fixed order by name (a directory listing has none of its own here); dot-folders are not icon sets
    return QDir(programFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// A tool window with only a title and a close button. Controls are built before handlers connect,
// and handlers connect before Form_Load. Watching the owner lets this window close before the
// frame does.
frmPrefs::frmPrefs(modMain &core, FrameServices &frame, DoToolbarsCall doToolbars, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_core(core)
    , m_frame(frame)
    , m_doToolbars(std::move(doToolbars))
{
    setObjectName(QStringLiteral("frmPrefs"));
    createControls();
    connectHandlers();
    if (owner)
        owner->installEventFilter(this);
    Form_Load();
}

// The window deletes itself once closed, so the returned pointer is only good until then.
// Show::Modal blocks the whole application, while Show::Modeless blocks nothing.
frmPrefs *frmPrefs::showFor(modMain &core, FrameServices &frame, DoToolbarsCall doToolbars, Show show)
{
    QWidget *owner = frame.frameWidget();
    auto *window = new frmPrefs(core, frame, std::move(doToolbars), owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(show == Show::Modal ? Qt::ApplicationModal : Qt::NonModal);
    centreOnOwner(window, owner);
    window->show();
    return window;
}

void frmPrefs::createControls()
{
    setWindowTitle(QStringLiteral("Preferences"));
    dressDialog(*this);
    // The size is fixed, so the layout in twips never has to adapt.
    setFixedSize(qel::clientTwips(
        {PrefsFormWidth, PrefsFormHeight}, qel::FormBorder::FixedToolWindow, {PrefsIconDescPlace}, PrefsBottomMargin)
                     .toPixels());

    const auto label = [this](const char *name, const QString &caption, const qel::TwipsRect &place) {
        auto *made = new QLabel(caption, this);
        made->setObjectName(QString::fromLatin1(name));
        qel::placeTwips(made, place);
        return made;
    };
    const auto bold = [](QLabel *made) {
        QFont font = made->font();
        font.setBold(true);
        made->setFont(font);
        return made;
    };
    // Every check box is 255 twips high, and each is a PrefCheckBox, so no click can make it grey.
    const auto check = [this](const char *name, const char *caption, int left, int top, int width) {
        QCheckBox *made = new PrefCheckBox(QString::fromUtf8(caption), this);
        made->setObjectName(QString::fromLatin1(name));
        qel::placeTwips(made, {left, top, width, 255});
        return made;
    };
    // Each separator is a plain grey rule, 15 twips thick and 5910 twips wide, starting at the
    // left margin.
    const auto line = [this](int index, int top) {
        auto *made = new QFrame(this);
        made->setObjectName(qel::arrayName(QStringLiteral("lnLine"), index));
        made->setFrameShape(QFrame::HLine);
        made->setFrameShadow(QFrame::Plain);
        QPalette palette = made->palette();
        palette.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        made->setPalette(palette);
        qel::placeTwips(made, {120, top, 5910, 15});
        return made;
    };

    lblGroup[0] = bold(label("lblGeneral", QStringLiteral("General:"), {120, 120, 2000, 195}));
    chkSaveWorkspace = check("chkSaveWorkspace", "&Save/load workspace", 240, 360, 2800);
    chkUseDefaultVerbMenu = check("chkUseDefaultVerbMenu", "Use default &verb menu", 3120, 360, 2900);
    chkNetworkPrinters = check("chkNetworkPrinters", "&Bypass network printers", 240, 630, 2800);
    chkRiched20 = check("chkRiched20", "&Optimize for Rich Edit 2", 3120, 630, 2900);
    lblUnits = label("lblUnits", QStringLiteral("Units:"), {240, 960, 600, 195});
    cboUnits = new QComboBox(this);
    cboUnits->setObjectName(QStringLiteral("cboUnits"));
    cboUnits->addItems({QStringLiteral("Inches"), QStringLiteral("Centimeters"), QStringLiteral("Points")});
    // No unit is selected until Form_Load finds a valid stored one; if none is selected,
    // Form_Unload leaves ScaleMode as it is.
    cboUnits->setCurrentIndex(-1);
    qel::placeTwips(cboUnits, {840, 900, 1560, 315});
    lnLine[0] = line(0, 1350);

    lblGroup[1] = bold(label("lblEditing", QStringLiteral("Editing:"), {120, 1440, 2000, 195}));
    chkSymbolMatic = check("chkSymbolMatic", "Use &Auto-Correction by default", 240, 1680, 5760);
    chkRplcStrghtQts
        = check("chkRplcStrghtQts", "Auto replace straight &quotes when Auto-Correction is on", 240, 1935, 5760);
    chkFindStatus
        = check("chkFindStatus", "Use status bar instead of dialog while &finding/replacing", 240, 2190, 5760);
    chkGetFonts = check("chkGetFonts", "&Get list of fonts used in document", 240, 2445, 5760);
    chkURLDetect = check("chkURLDetect", "Automatically &detect email and web addresses", 240, 2700, 5760);
    chkLigatures = check("chkLigatures", "Automatic &Ligatures", 240, 2955, 5760);
    lnLine[1] = line(1, 3300);

    lblGroup[2] = bold(label("lblFiles", QStringLiteral("Files:"), {120, 3390, 2000, 195}));
    chkRecentFiles = check("chkRecentFiles", "Remember recent &files", 240, 3630, 2800);
    chkWarn = check("chkWarn", "Warn before saving as &text format", 3120, 3630, 2900);
    lnLine[2] = line(2, 3975);

    lblGroup[3] = bold(label("lblIcons", QStringLiteral("Icons:"), {120, 4065, 2000, 195}));
    lblIconDir = label("lblIconDir", QStringLiteral("Iconset:"), {240, 4365, 720, 195});
    cboIconDir = new QComboBox(this);
    cboIconDir->setObjectName(QStringLiteral("cboIconDir"));
    // The box is editable but adds no typed names to the list, so a name that is not listed stays
    // only as the current text.
    cboIconDir->setEditable(true);
    cboIconDir->setInsertPolicy(QComboBox::NoInsert);
    qel::placeTwips(cboIconDir, {960, 4305, 1920, 315});
    lblFormat = label("lblFormat", QStringLiteral("Format:"), {3000, 4365, 660, 195});
    cboIconExt = new QComboBox(this);
    cboIconExt->setObjectName(QStringLiteral("cboIconExt"));
    cboIconExt->setEditable(true);
    cboIconExt->setInsertPolicy(QComboBox::NoInsert);
    // Editable, so any extension can be typed, not only the three listed.
    cboIconExt->addItems({QStringLiteral("GIF"), QStringLiteral("BMP"), QStringLiteral("ICO")});
    cboIconExt->setCurrentIndex(-1);
    qel::placeTwips(cboIconExt, {3660, 4305, 840, 315});
    // each box is read by its label's name, not by the value it shows
    qel::labelField(lblUnits, cboUnits);
    qel::labelField(lblIconDir, cboIconDir);
    qel::labelField(lblFormat, cboIconExt);
    lblIconset = bold(label("lblIconset", QStringLiteral("Unknown Iconset"), {240, 4710, 3840, 195}));
    lblIconDesc = label("lblIconDesc", QStringLiteral("Unknown Description"), PrefsIconDescPlace);
    lblIconDesc->setWordWrap(true);
    lblIconDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdReset = new QPushButton(QStringLiteral("&Reset"), this);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    // Pressing Enter goes to Done, not Reset.
    cmdReset->setAutoDefault(false);
    qel::placeTwips(cmdReset, {4200, 4845, 900, 345});
    cmdDone = new QPushButton(QStringLiteral("&Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);
    qel::placeTwips(cmdDone, {5160, 4845, 900, 345});
}

void frmPrefs::connectHandlers()
{
    // activated fires only on the user's choice, even of the same item. currentIndexChanged fires
    // on any index change, which is why Form_Load blocks cboUnits before setting it.
    connect(cboIconDir, &QComboBox::activated, this, &frmPrefs::cboIconDir_Click);
    connect(cboUnits, &QComboBox::currentIndexChanged, this, &frmPrefs::cboUnits_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmPrefs::cmdReset_Click);
    connect(cmdDone, &QPushButton::clicked, this, &frmPrefs::cmdDone_Click);
}

void frmPrefs::Form_Load()
{
    // This also runs after Reset, refilling every control from the store.
    PrefsStore &prefs = m_core.prefs();

    // 1: the keys in their order; a value that is no box state leaves the box as it was
    QString storedIconDir;
    for (const ReadKey &entry : ReadKeys) {
        const QString value = prefs.get(QString::fromLatin1(entry.key), QString::fromLatin1(entry.defaultValue));
        if (!entry.box) {
            storedIconDir = value;
            continue;
        }
        const auto state = wholeNumber(value);
        if (state && *state >= Clear && *state <= Greyed)
            setBoxState(this->*entry.box, *state);
    }

    // 2: "[Default]", then the program folder's sub-folders
    {
        // Signals are blocked so refilling the list fires no handler; step 4 calls the handler
        // once by hand.
        const QSignalBlocker quiet(cboIconDir);
        cboIconDir->clear();
        cboIconDir->addItem(DefaultIconSet);
        cboIconDir->addItems(iconSetFolders(qel::AppPaths::programFolder()));
        cboIconDir->setEditText(storedIconDir);
    }

    // 3: the stored icon set again
    {
        // The key is read again without a default and matched exactly, case included. A name that
        // is not listed keeps no selection and stays as edit text for cboIconDir_Click to check.
        const QString iconDir = prefs.get(QStringLiteral("IconDir"));
        const QSignalBlocker quiet(cboIconDir);
        const int listed = cboIconDir->findText(iconDir, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (iconDir == DefaultIconSet) {
            cboIconDir->setCurrentIndex(0);
        } else if (listed >= 0) {
            cboIconDir->setCurrentIndex(listed);
        } else {
            cboIconDir->setCurrentIndex(-1);
            cboIconDir->setEditText(iconDir);
        }
    }

    // 4
    cboIconDir_Click();

    // 5: the unit; a value that names no item leaves the box as it was
    const auto unit = wholeNumber(prefs.get(QStringLiteral("ScaleMode")));
    if (unit && *unit >= 0 && *unit < cboUnits->count()) {
        {
            const QSignalBlocker quiet(cboUnits);
            cboUnits->setCurrentIndex(*unit);
        }
        // The signal was blocked, so the handler is called here to apply the unit to the program
        // and the active ruler.
        cboUnits_Click();
    }
}

void frmPrefs::showDefaultIconSet()
{
    // The built-in set always uses GIF, so the format box is fixed and disabled.
    cboIconExt->setEditText(QStringLiteral("GIF"));
    cboIconExt->setEnabled(false);
    lblIconset->setText(QStringLiteral("Default Iconset"));
    lblIconDesc->setText(QStringLiteral("The pictures built into Penwhistle."));
}

void frmPrefs::cboIconDir_Click()
{
    const QString chosen = cboIconDir->currentText();
    if (chosen == DefaultIconSet) {
        showDefaultIconSet();
        return;
    }
    // Unless the store gives "0" for NoParse.iconsd, the folder is neither checked nor read, and
    // the labels and format box keep what they show.
    if (m_core.prefs().get(QStringLiteral("NoParse.iconsd")) != u"0")
        return;

    const QString programFolder = QDir::cleanPath(qel::AppPaths::programFolder());
    const QString folder = QDir::cleanPath(qel::AppPaths::programPath(u'/' + chosen));
    // an icon set lies under the program folder; a name that leads out of it names no icon set
    const bool inside = folder == programFolder || folder.startsWith(programFolder + u'/');
    if (!inside || !QFileInfo(folder).isDir()) {
        m_core.ShowMsgBox(
            QStringLiteral("The iconset that you were trying to use is not available. I will revert to the default "
                           "iconset."),
            QStringLiteral("The folder \u201C") + chosen
                + QStringLiteral("\u201D may have been renamed, moved, or deleted."),
            MsgStyle::Error, QString(), QString(), QStringLiteral("&OK"), 0);
        {
            const QSignalBlocker quiet(cboIconDir);
            // Only the list goes back to "[Default]" here. The store changes when the window
            // closes, if IconDir differs.
            cboIconDir->setCurrentIndex(0);
        }
        showDefaultIconSet();
        return;
    }

    const auto text = ReadWholeFile(folder + u'/' + DescriptionFile);
    // A file that cannot be read is reported, and the labels and format box keep their previous
    // contents.
    if (!text) {
        m_frame.reportError(QStringLiteral("changing iconset"), UnspecifiedFile, text.error());
        return;
    }
    const IconSetDescription description = parseIconSetDescription(*text);
    lblIconset->setText(description.name);
    lblIconDesc->setText(description.description);
    cboIconExt->setEditText(description.extension);
    // The format box is enabled so the user can change the extension that was read.
    cboIconExt->setEnabled(true);
}

void frmPrefs::cboUnits_Click()
{
    const int index = cboUnits->currentIndex();
    if (index < 0)
        return;
    // The list index becomes the program-wide scale mode: 0 for inches, 1 for centimetres, 2 for
    // points. SetUnitScale works from that global value.
    m_core.g.btScaleMode = static_cast<std::uint8_t>(index);
    m_core.SetUnitScale();
    DocumentWindow *document = m_frame.ActiveForm();
    if (!document)
        return;
    // only the active window's ruler changes now; the others make their numbers at their next paint
    document->refreshRulerUnits();
}

void frmPrefs::cmdReset_Click()
{
    const int answer = m_core.ShowMsgBox(
        QStringLiteral("Are you sure you want to reset the preferences file and list of recent files?"),
        QStringLiteral("You cannot undo this operation."), MsgStyle::Exclamation, QString(), QStringLiteral("&Reset"),
        QString::number(StringId::Cancel), 0);
    // Only answer 2 resets; any other answer, Cancel included, leaves the store alone.
    if (answer != 2)
        return;
    m_core.prefs().ResetPrefs();
    // The controls now show the reset values, and those are what the window writes when it closes.
    Form_Load();
}

void frmPrefs::cmdDone_Click()
{
    accept();
}

void frmPrefs::done(int result)
{
    // Closing can reach done more than once. The flag makes sure the values are written only on
    // the first call.
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

bool frmPrefs::eventFilter(QObject *watched, QEvent *event)
{
    // the frame closing closes this window first, so its values are in the store before the frame saves it
    if (watched == parentWidget() && event->type() == QEvent::Close && isVisible())
        close();
    return QDialog::eventFilter(watched, event);
}

bool frmPrefs::storeText(const QString &key, const QString &value, const QString &what)
{
    if (!PrefsStore::storable(value)) {
        m_core.ShowMsgBox(QStringLiteral("The ") + what + QStringLiteral(" \u201C") + value
                + QStringLiteral("\u201D could not be saved."),
            QStringLiteral("A preference cannot hold the character \u201C>\u201D or a line break. The previous "
                           "setting is kept."),
            MsgStyle::Error, QString(), QString(), QStringLiteral("&OK"), 0);
        return false;
    }
    m_core.prefs().set(key, value);
    return true;
}

void frmPrefs::Form_Unload()
{
    PrefsStore &prefs = m_core.prefs();

    // 1
    for (const CheckKey &entry : WrittenChecks)
        prefs.set(QString::fromLatin1(entry.key), QString::number(boxState(this->*entry.box)));
    // no unit chosen (the stored one named none): the stored unit stays
    if (cboUnits->currentIndex() >= 0)
        prefs.set(QStringLiteral("ScaleMode"), QString::number(cboUnits->currentIndex()));

    // 2
    if (cboIconExt->currentText().isEmpty())
        cboIconExt->setEditText(QStringLiteral("GIF"));
    // If the format cannot be stored, the old IconExt stays; the remaining values are still
    // written.
    storeText(QStringLiteral("IconExt"), cboIconExt->currentText(), QStringLiteral("picture format"));

    // 3
    const int richEdit = boxState(chkRiched20);
    prefs.set(QStringLiteral("RichEdit20"), QString::number(richEdit));
    // A greyed box counts as on for the program's flag, while the store keeps the 2.
    m_core.g.bRichEdit20 = richEdit != Clear;
    prefs.set(QStringLiteral("BypassNetworkPrinters"), QString::number(boxState(chkNetworkPrinters)));

    // 4
    const QString chosen = cboIconDir->currentText();
    // An unchanged icon set needs no toolbar reload and no restart notice.
    if (prefs.get(QStringLiteral("IconDir")) == chosen)
        return;

    // 5
    if (!storeText(QStringLiteral("IconDir"), chosen, QStringLiteral("iconset name")))
        return;
    // Another folder reloads both toolbars now. "[Default]" is only stored here, and the notice
    // below asks for a restart.
    if (chosen != DefaultIconSet) {
        if (m_doToolbars)
            m_doToolbars(false);
        return;
    }
    m_core.ShowMsgBox(QStringLiteral("You will need to restart Penwhistle to switch to the default iconset."),
        QStringLiteral("The default iconset is only available when you start Penwhistle."), MsgStyle::Information,
        QString(), QString(), QStringLiteral("&OK"), 0);
}

} // namespace penwhistle
