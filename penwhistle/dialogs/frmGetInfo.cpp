/*
 * Shows one file's name, kind, size, folder, dates and read-only and hidden state, and lets the
 * user rename, open another, copy, move, delete or edit it. strFilePath is the file shown.
 * m_nameTag is the path a rename starts from, and when it is empty the name box cannot be edited.
 * m_shownName is the text the box returns to, and m_folder is what the location label opens. After
 * each change of path, FillFileInfo refreshes the labels. A rename is finished by Enter or by
 * clicking the window, a caption, the location label or Done, all through txtFileName_KeyPress;
 * losing the focus without Enter drops the typed name.
 */
#include "penwhistle/dialogs/frmGetInfo.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/dialogs/FileInfoRules.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/LinkOpener.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormColours.h"
#include "platform/ui/FormLayout.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace penwhistle {

namespace {

// The form's outer size in twips; placeControls passes it to clientTwips together with the two
// places that have to fit.
constexpr int GetInfoFormWidth = 4080;
constexpr int GetInfoFormHeight = 4410;
// the value column holds the long date form ("Wednesday, September 30, 2026 12:59 PM") whole
constexpr qel::TwipsRect GetInfoModifiedPlace {1140, 2160, 3180, 195};
constexpr qel::TwipsRect GetInfoDonePlace {2640, 3600, 1110, 345};
// The margin clientTwips keeps around the places it is given.
constexpr int GetInfoClientMargin = 120;
// Screen position in twips, used only when a new window is made; a reused window keeps its place.
constexpr int ScreenLeft = 2310;
constexpr int ScreenTop = 2100;
// The most characters the name box accepts while a name is typed.
constexpr int NameBoxMaximum = 184;
// The limit passed to ShortenText for every name shown outside editing mode.
constexpr int ShownNameMaximum = 24;
// The ASCII carriage return; txtFileName_KeyPress ignores every other code.
constexpr int KeyEnter = 13;
// The folder label's text colour while it is not pressed.
constexpr QRgb LocationBlue = 0x0000FF;

// An empty folder gives the bare name, and the root gets no second slash: ("/", "a.txt") gives
// "/a.txt", ("/home/u", "a.txt") gives "/home/u/a.txt".
QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    return folder == QLatin1String("/") ? folder + name : folder + u'/' + name;
}

// A sheet of paper with a folded corner, on which the extension is written.
QPixmap pagePicture(QSize size)
{
    // The transparent fill lets the window show through where the top-right corner is cut away.
    QPixmap page(size);
    page.fill(Qt::transparent);
    QPainter painter(&page);
    // The fold is a third of the width; for a 36-pixel-wide sheet it is 12, so the outline runs
    // from (23, 0) to (35, 12). right and bottom are the last pixels, so the outline stays inside
    // the pixmap.
    const int fold = size.width() / 3;
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    const QPolygon sheet(
        {QPoint(0, 0), QPoint(right - fold, 0), QPoint(right, fold), QPoint(right, bottom), QPoint(0, bottom)});
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::white);
    painter.drawPolygon(sheet);
    painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
    // The darker triangle is the turned-down flap under the cut corner.
    painter.drawPolygon(QPolygon({QPoint(right - fold, 0), QPoint(right - fold, fold), QPoint(right, fold)}));
    return page;
}

// The background colour shows only on labels that fill their background, as lblLocation does.
void setTextColours(QLabel *label, const QColor &text, const QColor &back)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, back);
    label->setPalette(palette);
}

} // namespace

// A tool window with a title and a close button only.
frmGetInfo::frmGetInfo(
    modMain &core, FrameServices &frame, qel::LinkOpener &folders, EditDocument editDocument, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_core(core)
    , m_frame(frame)
    , m_folders(folders)
    , m_editDocument(std::move(editDocument))
{
    setObjectName(QStringLiteral("frmGetInfo"));
    // Each step works on the controls made before it, and Form_Load then fills them from the
    // active document.
    createControls();
    placeControls();
    connectHandlers();
    Form_Load();
    // the name box enters editing mode when it gets the focus, so the window opens with Done focused
    cmdOK->setFocus();
}

// By default, Edit opens the file in a new frame window.
frmGetInfo *frmGetInfo::showFor(modMain &core, FrameServices &frame, qel::LinkOpener &folders)
{
    // the window is owned by the frame, so the frame outlives it
    return showFor(core, frame, folders, [&frame](const QString &path) { frame.openInNewWindow(path); });
}

frmGetInfo *frmGetInfo::showFor(
    modMain &core, FrameServices &frame, qel::LinkOpener &folders, EditDocument editDocument)
{
    // When a window is found, it keeps its own edit action and place, and the editDocument given
    // here is dropped.
    QWidget *owner = frame.frameWidget();
    // a window hidden by Edit is still loaded and comes back as it was
    frmGetInfo *window = ownedWindow<frmGetInfo>(owner);
    if (!window) {
        window = new frmGetInfo(core, frame, folders, std::move(editDocument), owner);
        // Done closes the window and so destroys it, and the next showFor builds a new one loaded
        // from the active document; Edit only hides it.
        window->setAttribute(Qt::WA_DeleteOnClose);
        moveToScreenTwips(window, ScreenLeft, ScreenTop);
    }
    qel::showOrRaise(window);
    return window;
}

// The box's frame marks editing mode: enterEditingMode turns it on, and restoreName,
// txtFileName_LostFocus and a confirmed name turn it off.
bool frmGetInfo::editingName() const
{
    return txtFileName->hasFrame();
}

void frmGetInfo::createControls()
{
    setWindowTitle(QStringLiteral("Info"));
    dressDialog(*this);
    QFont font = this->font();

    // Names a label and hands back the same pointer, which is why clickLabel can cast the result
    // back to ClickLabel.
    const auto label = [this](QLabel *control, const char *name) {
        control->setObjectName(QString::fromLatin1(name));
        return control;
    };
    const auto clickLabel = [this, &label](const char *name, const QString &caption) {
        return static_cast<qel::ClickLabel *>(label(new qel::ClickLabel(caption, this), name));
    };
    // Captions are right-aligned so they sit against their values in the column to the right.
    const auto caption = [&clickLabel](const char *name, const QString &text) {
        qel::ClickLabel *control = clickLabel(name, text);
        control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return control;
    };

    imgFile = label(new QLabel(this), "imgFile");
    // The picture's size is the same 525 by 675 twips as imgFile's place in placeControls.
    imgFile->setPixmap(pagePicture(qel::TwipsRect {0, 0, 525, 675}.toPixels().size()));
    // lblFormat is a child of the picture, so its place is measured from the sheet and the
    // extension is written on the paper.
    lblFormat = label(new QLabel(imgFile), "lblFormat");
    lblFormat->setAlignment(Qt::AlignCenter);
    QFont small = font;
    small.setPointSizeF(6.75);
    small.setBold(true);
    lblFormat->setFont(small);
    setTextColours(lblFormat, QColor::fromRgb(qel::QuietGrey), Qt::white);

    // m_shownName takes this starting text, so restoreName has something to go back to before any
    // file is loaded.
    txtFileName = new QLineEdit(QStringLiteral("No File"), this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setAccessibleName(QStringLiteral("File name"));
    // Without a frame the box reads as a plain name; the frame comes back only in editing mode.
    txtFileName->setFrame(false);
    txtFileName->setMaxLength(NameBoxMaximum);
    QFont bold = font;
    bold.setBold(true);
    txtFileName->setFont(bold);
    m_shownName = txtFileName->text();

    lblModified2 = label(new QLabel(QStringLiteral("Modified: --"), this), "lblModified2");
    QFont grey = font;
    grey.setPointSizeF(6.75);
    lblModified2->setFont(grey);
    setTextColours(lblModified2, QColor::fromRgb(qel::QuietGrey), Qt::white);

    lblKind = caption("lblKind", QStringLiteral("Kind:"));
    lblKind1 = clickLabel("lblKind1", QStringLiteral("Nonexistent File"));
    lblFileSize = caption("lblFileSize", QStringLiteral("Size:"));
    lblSize = clickLabel("lblSize", QStringLiteral("0 Bytes"));
    lblWhere = caption("lblWhere", QStringLiteral("Where:"));
    // Shows "\" until a folder is known; showNoFile puts it back.
    lblLocation = clickLabel("lblLocation", QStringLiteral("\\"));
    lblLocation->setAutoFillBackground(true);
    setTextColours(lblLocation, QColor::fromRgb(LocationBlue), Qt::white);
    lblLocation->setHandCursor(true);
    lblCreatedCaption = caption("lblCreatedCaption", QStringLiteral("Created:"));
    lblCreated = label(new QLabel(QStringLiteral("Unknown"), this), "lblCreated");
    lblModCreate = caption("lblModCreate", QStringLiteral("Modified:"));
    lblModified = clickLabel("lblModified", QStringLiteral("Unknown"));

    const auto box = [this](const char *name, const QString &text) {
        auto *control = new QCheckBox(text, this);
        control->setObjectName(QString::fromLatin1(name));
        return control;
    };
    chkReadOnly = box("chkReadOnly", QStringLiteral("Read-Only"));
    chkHidden = box("chkHidden", QStringLiteral("Hidden"));
    chkTemporary = box("chkTemporary", QStringLiteral("Temporary"));
    chkArchive = box("chkArchive", QStringLiteral("Archive"));
    chkSystem = box("chkSystem", QStringLiteral("System"));
    // files here have no temporary, archive or system attribute
    for (QCheckBox *unsupported : {chkTemporary, chkArchive, chkSystem})
        unsupported->setEnabled(false);

    const auto button = [this](const char *name, const QString &text) {
        auto *control = new QPushButton(text, this);
        control->setObjectName(QString::fromLatin1(name));
        // No button becomes the default when it has the focus, so Enter in the name box is left to
        // the event filter.
        control->setAutoDefault(false);
        return control;
    };
    cmdMove = button("cmdMove", QStringLiteral("&Move..."));
    cmdCopy = button("cmdCopy", QStringLiteral("&Copy..."));
    cmdDelete = button("cmdDelete", QStringLiteral("&Delete"));
    cmdLoad = button("cmdLoad", QStringLiteral("&Open..."));
    cmdOpenForEditing = button("cmdOpenForEditing", QStringLiteral("&Edit"));
    // Stays disabled until Open... loads a file, because only cmdLoad_Click turns the file buttons
    // back on.
    cmdOpenForEditing->setEnabled(false);
    cmdOK = button("cmdOK", QStringLiteral("D&one"));
}

void frmGetInfo::placeControls()
{
    // The window cannot be resized; clientTwips works its size out from the form size, the border
    // style, the two places that must fit and the margin, and the result is converted to pixels.
    setFixedSize(qel::clientTwips({GetInfoFormWidth, GetInfoFormHeight}, qel::FormBorder::FixedToolWindow,
        {GetInfoModifiedPlace, GetInfoDonePlace}, GetInfoClientMargin)
                     .toPixels());
    // Each control's place in twips, measured from the client area, apart from lblFormat, which is
    // measured from the picture.
    const std::pair<QWidget *, qel::TwipsRect> places[] = {
        {imgFile, {240, 240, 525, 675}},
        {lblFormat, {0, 300, 525, 195}},
        {txtFileName, {900, 270, 2940, 300}},
        {lblModified2, {915, 600, 3405, 195}},
        {lblKind, {120, 1080, 960, 195}},
        {lblKind1, {1140, 1080, 3180, 195}},
        {lblFileSize, {120, 1350, 960, 195}},
        {lblSize, {1140, 1350, 3180, 195}},
        {lblWhere, {120, 1620, 960, 195}},
        {lblLocation, {1140, 1620, 3180, 195}},
        {lblCreatedCaption, {120, 1890, 960, 195}},
        {lblCreated, {1140, 1890, 3180, 195}},
        {lblModCreate, {120, 2160, 960, 195}},
        {lblModified, GetInfoModifiedPlace},
        {chkReadOnly, {240, 2520, 1200, 255}},
        {chkHidden, {1440, 2520, 1200, 255}},
        {chkTemporary, {2640, 2520, 1200, 255}},
        {chkArchive, {240, 2805, 1200, 255}},
        {chkSystem, {1440, 2805, 1200, 255}},
        {cmdMove, {240, 3180, 1110, 345}},
        {cmdCopy, {1440, 3180, 1110, 345}},
        {cmdDelete, {2640, 3180, 1110, 345}},
        {cmdLoad, {240, 3600, 1110, 345}},
        {cmdOpenForEditing, {1440, 3600, 1110, 345}},
        {cmdOK, GetInfoDonePlace},
    };
    for (const auto &[control, rect] : places)
        qel::placeTwips(control, rect);
}

void frmGetInfo::connectHandlers()
{
    // The filter takes focus, mouse and key events of the name box, and the press and release of
    // the location label.
    txtFileName->installEventFilter(this);
    lblLocation->installEventFilter(this);
    // textEdited fires only on typing, so showName and restoreName setting the text do not re-run
    // txtFileName_Change.
    connect(txtFileName, &QLineEdit::textEdited, this, &frmGetInfo::txtFileName_Change);
    // clicking the kind, size or modification labels finishes a rename as Enter does
    for (qel::ClickLabel *label : {lblKind, lblKind1, lblFileSize, lblSize, lblModCreate, lblModified}) {
        // txtFileName_KeyPress takes its key by reference, so a local variable carries Enter.
        connect(label, &qel::ClickLabel::clicked, this, [this] {
            int key = KeyEnter;
            txtFileName_KeyPress(key);
        });
    }
    connect(lblLocation, &qel::ClickLabel::clicked, this, &frmGetInfo::lblLocation_Click);
    // their click only ends a rename: a screen reader reads them as the captions and values they show
    QWidget *const captions[]
        = {lblKind, lblKind1, lblFileSize, lblSize, lblWhere, lblCreatedCaption, lblModCreate, lblModified};
    for (QWidget *label : captions)
        qel::makeAccessibleLabel(label);
    // only a click by the user writes attributes; setting the boxes from the file never does
    connect(chkReadOnly, &QCheckBox::clicked, this, &frmGetInfo::ApplyAttributes);
    connect(chkHidden, &QCheckBox::clicked, this, &frmGetInfo::ApplyAttributes);
    connect(cmdLoad, &QPushButton::clicked, this, &frmGetInfo::cmdLoad_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmGetInfo::cmdCopy_Click);
    connect(cmdMove, &QPushButton::clicked, this, &frmGetInfo::cmdMove_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmGetInfo::cmdDelete_Click);
    connect(cmdOpenForEditing, &QPushButton::clicked, this, &frmGetInfo::cmdOpenForEditing_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmGetInfo::cmdOK_Click);
}

void frmGetInfo::Form_Load()
{
    // With no document or no rich text, the name tag stays empty, so the name box can never enter
    // editing mode.
    DocumentWindow *document = m_frame.ActiveForm();
    if (!document || !document->rtfText) {
        m_nameTag.clear();
        EnableFileButtons(false);
        return;
    }
    const QString file = document->FileName();
    // The tag is set only when the file is found, so a missing file leaves the name box
    // uneditable.
    if (!file.isEmpty()) {
        strFilePath = file;
        if (FillFileInfo(false))
            m_nameTag = strFilePath;
        return;
    }
    // an unsaved document is shown by its own window title, and its size is that of its rich text
    const QString title = document->strFileName().isEmpty() ? GetFileTitle(QString(), m_core.g.btUntitledCount)
                                                            : document->strFileName();
    showName(title);
    EnableFileButtons(false);
    // The size is that of the document's RTF text, marked "[Current]"; the tag stays empty, so
    // renaming is off.
    lblSize->setText(QStringLiteral("[Current] ") + FormatByteSize(document->rtfText->TextRTF().size(), true));
}

bool frmGetInfo::FillFileInfo(bool bSkipDetails)
{
    // Keeps only the text before the first NUL: "a.txt\0b" becomes "a.txt", and a path without a
    // NUL is unchanged.
    strFilePath = strFilePath.section(QChar(0), 0, 0);
    if (strFilePath.isEmpty())
        return false;
    const QFileInfo info(strFilePath);
    // A missing path or a folder is copied before showNoFile clears strFilePath, so the error
    // still names it.
    if (!info.exists() || info.isDir()) {
        const QString missing = strFilePath;
        showNoFile();
        // Overrides the "No File" that showNoFile has just shown.
        showName(QStringLiteral("No file"));
        m_frame.reportError(
            QStringLiteral("getting file info"), missing, qel::makeError(qel::ErrorNumber::FileNotFound));
        return false;
    }
    const QString title = GetFileTitle(strFilePath, m_core.g.btUntitledCount);
    setWindowTitle(title + QStringLiteral(" Info"));
    showName(ShortenText(title, ShownNameMaximum));
    // With bSkipDetails, only the title, name and folder are refreshed, and kind, attributes,
    // dates and size keep their values.
    if (!bSkipDetails) {
        GetFileKind(strFilePath);
        ShowAttributes();
        lblModified->setText(longDateText(info.lastModified()));
        lblModified2->setText(QStringLiteral("Modified: ") + shortDateText(info.lastModified()));
        lblCreated->setText(GetCreatedText());
        lblSize->setText(FormatByteSize(info.size(), true));
    }
    m_folder = folderOf(info.absoluteFilePath());
    lblLocation->setToolTip(m_folder);
    lblLocation->setText(folderCaption(m_folder));
    return true;
}

void frmGetInfo::GetFileKind(const QString &name)
{
    // Works from a name, so txtFileName_Change can pass the typed text and the picture and kind
    // follow the name as it is typed.
    const FileKind kind = fileKindOf(name);
    lblFormat->setText(kind.format);
    lblKind1->setText(kind.kind);
}

void frmGetInfo::ShowAttributes()
{
    // Only read-only and hidden come from the file; the other three boxes are always unchecked. On
    // a read failure, the boxes keep their state.
    if (strFilePath.isEmpty())
        return;
    const qel::Result<int> bits = readFileAttributes(strFilePath);
    if (!bits) {
        m_frame.reportError(QStringLiteral("getting file attributes"), strFilePath, bits.error());
        return;
    }
    chkReadOnly->setChecked(*bits & FileAttribute::ReadOnly);
    chkHidden->setChecked(*bits & FileAttribute::Hidden);
    for (QCheckBox *unsupported : {chkTemporary, chkArchive, chkSystem})
        unsupported->setChecked(false);
}

// Reads the file's bits and changes only an attribute whose box differs. Read-only goes first, and
// hidden is tried only if read-only did not fail. A hidden change can rename the file, and then
// the path, the tag and every label follow the new name. A failure is reported against
// strFilePath, which is the new path if the rename went through.
void frmGetInfo::ApplyAttributes()
{
    if (strFilePath.isEmpty()) {
        ClearAttributes();
        return;
    }
    const qel::Result<int> bits = readFileAttributes(strFilePath);
    qel::Status failure;
    if (!bits) {
        failure = bits.error();
    } else {
        const bool readOnly = chkReadOnly->isChecked();
        const bool hidden = chkHidden->isChecked();
        if (readOnly != bool(*bits & FileAttribute::ReadOnly))
            failure = setFileReadOnly(strFilePath, readOnly);
        if (!failure && hidden != bool(*bits & FileAttribute::Hidden)) {
            // hiding a file here means renaming it, so the window follows the new name
            const qel::Result<QString> renamed = setFileHidden(strFilePath, hidden);
            if (!renamed) {
                failure = renamed.error();
            } else if (*renamed != strFilePath) {
                strFilePath = *renamed;
                m_nameTag = strFilePath;
                FillFileInfo(false);
            }
        }
    }
    if (failure)
        m_frame.reportError(QStringLiteral("applying attributes"), strFilePath, *failure);
    // the boxes show what the file really has, also after a refusal
    ShowAttributes();
}

void frmGetInfo::ClearAttributes()
{
    for (QCheckBox *box : {chkReadOnly, chkHidden, chkTemporary, chkArchive, chkSystem})
        box->setChecked(false);
}

// Open... and Done are not in this list, so another file can always be chosen and the window
// always closed.
void frmGetInfo::EnableFileButtons(bool bEnabled)
{
    for (QWidget *control :
        std::initializer_list<QWidget *> {cmdMove, cmdCopy, cmdDelete, cmdOpenForEditing, chkReadOnly, chkHidden})
        control->setEnabled(bEnabled);
}

QString frmGetInfo::GetCreatedText() const
{
    // not every file system records when a file was made
    const QDateTime created = QFileInfo(strFilePath).birthTime();
    return created.isValid() ? longDateText(created) : QStringLiteral("Unknown");
}

// m_shownName is what restoreName returns to; the cursor at 0 keeps the start of a long name in
// view.
void frmGetInfo::showName(const QString &name)
{
    m_shownName = name;
    txtFileName->setText(name);
    txtFileName->setCursorPosition(0);
}

// Leaves editing mode, and works the kind out again from the real path because typing may have
// changed it.
void frmGetInfo::restoreName()
{
    txtFileName->setFrame(false);
    showName(m_shownName);
    if (!strFilePath.isEmpty())
        GetFileKind(strFilePath);
}

// Clearing strFilePath also stops Copy, Move, Delete, Edit and attribute changes, which return
// early on an empty path.
void frmGetInfo::showNoFile()
{
    strFilePath.clear();
    m_nameTag.clear();
    showName(QStringLiteral("No File"));
    setWindowTitle(QStringLiteral("Info"));
    ClearAttributes();
    lblModified->setText(QStringLiteral("00/00/0000 00:00:00 AM"));
    lblModified2->setText(QStringLiteral("Modified: --"));
    lblCreated->setText(QStringLiteral("Unknown"));
    lblSize->setText(QStringLiteral("0 bytes"));
    m_folder.clear();
    lblLocation->setText(QStringLiteral("\\"));
    lblLocation->setToolTip(QString());
    lblKind1->setText(QStringLiteral("Nonexistent file"));
    lblFormat->clear();
    EnableFileButtons(false);
}

// The rename joins the typed name to this tag's folder. The box now shows the full title, not the
// shortened one.
void frmGetInfo::enterEditingMode()
{
    txtFileName->setReadOnly(false);
    txtFileName->setFrame(true);
    m_nameTag = strFilePath;
    txtFileName->setText(GetFileTitle(strFilePath, m_core.g.btUntitledCount));
}

// With no tag there is nothing to rename, so the box turns read-only and never shows its frame.
void frmGetInfo::txtFileName_GotFocus()
{
    if (m_nameTag.isEmpty()) {
        txtFileName->setReadOnly(true);
        return;
    }
    enterEditingMode();
}

// Nothing happens while editing, so a click inside the box does not reset the text being typed.
void frmGetInfo::txtFileName_Click()
{
    if (!m_nameTag.isEmpty() && !txtFileName->hasFrame())
        enterEditingMode();
}

// Selects the name without its last extension: in "report.final.txt" the last dot is at 12, so
// "report.final" is selected. A name without a dot is selected whole.
void frmGetInfo::txtFileName_DblClick()
{
    if (txtFileName->isReadOnly())
        return;
    const QString text = txtFileName->text();
    const qsizetype point = text.lastIndexOf(u'.');
    txtFileName->setSelection(0, point < 0 ? text.size() : point);
}

void frmGetInfo::txtFileName_Change()
{
    if (!m_nameTag.isEmpty())
        GetFileKind(txtFileName->text());
}

// Sets the cursor back to 0 even outside editing mode, so the start of the name shows.
void frmGetInfo::txtFileName_LostFocus()
{
    // a name typed but not confirmed with Enter is not applied, so the box goes back to the file's name
    if (txtFileName->hasFrame())
        restoreName();
    txtFileName->setFrame(false);
    txtFileName->setCursorPosition(0);
}

// Outside editing mode, Enter only shortens what the box shows. In editing mode, the typed name is
// cleaned, editing mode ends and the new path is built in the tag's folder. An empty name, ".",
// ".." or an unchanged path restores the old name without renaming.
void frmGetInfo::txtFileName_KeyPress(int &KeyAscii)
{
    if (KeyAscii != KeyEnter)
        return;
    if (!txtFileName->hasFrame()) {
        txtFileName->setText(ShortenText(txtFileName->text(), ShownNameMaximum));
        txtFileName->setCursorPosition(0);
        return;
    }
    const QString typed = cleanTypedFileName(txtFileName->text());
    txtFileName->setFrame(false);
    const QString newPath = joinPath(folderOf(m_nameTag), typed);
    if (typed.isEmpty() || typed == QLatin1String(".") || typed == QLatin1String("..") || newPath == strFilePath) {
        m_nameTag = strFilePath;
        restoreName();
        return;
    }
    m_nameTag = newPath;
    // On failure, the tag and the box go back to the old file. A name already in use gets its own
    // message; every other error is reported against the new path.
    if (qel::Status failed = renameFile(strFilePath, newPath)) {
        m_nameTag = strFilePath;
        restoreName();
        if (failed->number == qel::ErrorNumber::FileAlreadyExists)
            m_core.ShowMsgBox(
                QStringLiteral("A file with the name you selected (") + typed + QStringLiteral(") already exists."),
                QStringLiteral("Please choose a different name or move the file to a different folder."),
                MsgStyle::Error, QString(), QString(), QStringLiteral("&OK"), 0);
        else
            m_frame.reportError(QStringLiteral("renaming file"), newPath, *failed);
        return;
    }
    strFilePath = newPath;
    FillFileInfo(false);
    // The frame is already off, so the focus leaving the box only resets its cursor and does not
    // restore the old name.
    cmdLoad->setFocus();
}

// A pending rename is finished first. The folder is checked before opening, so a missing folder
// and a refused open give different errors.
void frmGetInfo::lblLocation_Click()
{
    int key = KeyEnter;
    txtFileName_KeyPress(key);
    if (m_folder.isEmpty())
        return;
    const QString action = QStringLiteral("opening the folder");
    if (!QFileInfo(m_folder).isDir()) {
        m_frame.reportError(action, m_folder, qel::makeError(qel::ErrorNumber::PathNotFound));
        return;
    }
    if (!m_folders.openUrl(QUrl::fromLocalFile(m_folder)))
        m_frame.reportError(action, m_folder, qel::makeError(qel::ErrorNumber::PathFileAccess));
}

// Without a file dialog service this returns an empty string, which every caller treats as a
// cancel. The filter is a name and a pattern, each ended by NUL. Open requires an existing file, a
// save asks before overwriting, and the result is cut at its first NUL.
QString frmGetInfo::chooseFile(bool open, const QString &title)
{
    qel::FileDialogService *dialogs = m_core.services().fileDialogs;
    if (!dialogs)
        return QString();
    const QString filter = QStringLiteral("All Files") + QChar(0) + u'*' + QChar(0);
    const std::uint32_t flags = open ? OpenFileFlag::FileMustExist : OpenFileFlag::OverwritePrompt;
    return ShowFileDialog(*dialogs, open, QString(), this, filter, title, flags).section(QChar(0), 0, 0);
}

// The file buttons come on only when the chosen file could be read.
void frmGetInfo::cmdLoad_Click()
{
    const QString chosen = chooseFile(true, QStringLiteral("Load"));
    if (chosen.isEmpty())
        return;
    strFilePath = chosen;
    m_nameTag = chosen;
    if (FillFileInfo(false))
        EnableFileButtons(true);
}

// The window keeps showing the source file after the copy.
void frmGetInfo::cmdCopy_Click()
{
    if (strFilePath.isEmpty())
        return;
    const QString target = chooseFile(false, QStringLiteral("Copy To..."));
    if (target.isEmpty())
        return;
    if (qel::Status failed = copyFile(strFilePath, target))
        m_frame.reportError(QStringLiteral("copying a file"), strFilePath, *failed);
}

// A read-only file is moved only after the user confirms, and it loses read-only once it is at the
// target.
void frmGetInfo::cmdMove_Click()
{
    if (strFilePath.isEmpty())
        return;
    const bool readOnly = IsReadOnlyFile(strFilePath);
    if (readOnly
        && m_core.ShowMsgBox(QStringLiteral("Are you sure you want to move this read-only file?"),
               QStringLiteral("The file you tried to move is read-only. If you choose Move, it will no longer be "
                              "read-only."),
               MsgStyle::Exclamation, QString(), m_core.str(StringId::Cancel), QStringLiteral("&Move"), 0)
            != 1)
        return;
    const QString target = chooseFile(false, QStringLiteral("Move To..."));
    if (target.isEmpty())
        return;
    if (qel::Status failed = moveFile(strFilePath, target)) {
        m_frame.reportError(QStringLiteral("moving a file"), strFilePath, *failed);
        return;
    }
    // the read-only state is given up only once the file has really moved
    if (readOnly) {
        if (qel::Status failed = setFileReadOnly(target, false))
            m_frame.reportError(QStringLiteral("moving a file"), target, *failed);
    }
    // The window follows the file to the target even when clearing read-only failed.
    strFilePath = target;
    m_nameTag = target;
    FillFileInfo(false);
}

// A read-only file gets its own warning, with the buttons in a different order. Only after a
// successful delete does the window show no file.
void frmGetInfo::cmdDelete_Click()
{
    if (strFilePath.isEmpty())
        return;
    const QString cancel = m_core.str(StringId::Cancel);
    if (IsReadOnlyFile(strFilePath)) {
        if (m_core.ShowMsgBox(QStringLiteral("Are you sure you want to delete this read-only file?"),
                QStringLiteral("If you choose Delete, this read-only file will be permanently deleted."),
                MsgStyle::Exclamation, QString(), cancel, QStringLiteral("&Delete"), 0)
            != 1)
            return;
    } else if (m_core.ShowMsgBox(QStringLiteral("Are you sure you want to delete this file?"),
                   QStringLiteral("If you choose Delete, this file will be permanently deleted."),
                   MsgStyle::Exclamation, QString(), QStringLiteral("&Delete"), cancel, 0)
        != 2) {
        return;
    }
    if (qel::Status failed = deleteFile(strFilePath)) {
        m_frame.reportError(QStringLiteral("deleting a file"), strFilePath, *failed);
        return;
    }
    showNoFile();
}

void frmGetInfo::cmdOpenForEditing_Click()
{
    if (strFilePath.isEmpty())
        return;
    // Hidden, not closed, so the window is not destroyed and comes back as it was.
    hide();
    if (m_editDocument)
        m_editDocument(strFilePath);
}

// Finishes a pending rename as Enter does, then closes, which destroys the window.
void frmGetInfo::cmdOK_Click()
{
    txtFileName->setReadOnly(false);
    int key = KeyEnter;
    txtFileName_KeyPress(key);
    close();
}

// Enter is consumed so the line edit does not act on it, and a double-click in an editable box is
// consumed so the default word selection does not replace the name-only selection. Other events go
// on to the box.
bool frmGetInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFileName) {
        switch (event->type()) {
        case QEvent::FocusIn:
            txtFileName_GotFocus();
            break;
        case QEvent::FocusOut:
            txtFileName_LostFocus();
            break;
        case QEvent::MouseButtonPress:
            txtFileName_Click();
            break;
        case QEvent::MouseButtonDblClick:
            if (!txtFileName->isReadOnly()) {
                txtFileName_DblClick();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                int ascii = KeyEnter;
                txtFileName_KeyPress(ascii);
                return true;
            }
            break;
        }
        default:
            break;
        }
    } else if (watched == lblLocation) {
        // Shows yellow on black while the label is pressed and goes back to blue on white on
        // release.
        if (event->type() == QEvent::MouseButtonPress)
            setTextColours(lblLocation, Qt::yellow, Qt::black);
        else if (event->type() == QEvent::MouseButtonRelease)
            setTextColours(lblLocation, QColor::fromRgb(LocationBlue), Qt::white);
    }
    return QWidget::eventFilter(watched, event);
}

// A click on an empty part of the window finishes a pending rename as Enter does.
void frmGetInfo::mousePressEvent(QMouseEvent *event)
{
    int key = KeyEnter;
    txtFileName_KeyPress(key);
    QWidget::mousePressEvent(event);
}

} // namespace penwhistle
