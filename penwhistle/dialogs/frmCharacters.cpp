/*
 * Shows codes 1 to 255 of the Windows-1252 character set in a multi-column list and inserts the
 * chosen character into the active document's rich text. CharacterName builds each code's name
 * from string-table entries and fixed English text; the name serves as the item's accessible text,
 * the caption under the list and the search target. Each change in the search box restarts a
 * timer. When it fires, a number selects that code and other text selects the next code whose name
 * contains it, wrapping round. Enter or a double click in the list inserts the character, and
 * resizeEvent lays out every control in twips.
 */
#include "penwhistle/dialogs/frmCharacters.h"

#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/StringTable.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogNumbers.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/core/TextCodec.h"
#include "platform/core/VbRound.h"
#include "platform/draw/Magnifier.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormLayout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace penwhistle {

namespace {

constexpr int CharactersFormWidth = 4935;
constexpr int CharactersFormHeight = 3585;
// The smallest stored width in twips; the frame width is subtracted before it becomes the widget's
// minimum.
constexpr int MinWidth = 3090;
// the rows below the list take 1125 twips; the list keeps at least two rows
constexpr int MinHeight = 1125 + 600 + 390;
// a tool window's frame and caption take this much of its stored size
constexpr int CharactersFrameWidth = 90;
constexpr int CharactersFrameHeight = 390;

// List row r holds code r + 1, so code 1 is row 0 and code 255 is row 254.
constexpr int FirstCode = 1;
constexpr int LastCode = 255;
constexpr int SearchDelay = 250; // ms after the last keystroke
// Twips per list column; resizeEvent divides the list width by this to choose a column count.
constexpr int ColumnWidth = 650;
constexpr int ListInset = 195;
constexpr int SearchLeft = 465;
constexpr int BoxHeight = 315;
constexpr int LabelHeight = 195;

// string-table numbers of the names
constexpr int ControlAndPunctuationBase = 1204; // codes 1 to 47
// The digits read entry 1252 for the word, then 1253 for "0" up to 1262 for "9".
constexpr int DigitWord = 1252;
constexpr int DigitNames = 1253;
// Code 58 reads entry 1263, code 64 entry 1269.
constexpr int ColonToAtBase = 1205; // codes 58 to 64
constexpr int CapitalLetter = 1270;
constexpr int SmallLetter = 1277;
// Code 123 reads entry 1278, code 128 entry 1283.
constexpr int BracketToEuroBase = 1155; // codes 123 to 128
// Code 130 reads entry 1284, code 140 entry 1294.
constexpr int LowQuoteToOeBase = 1154; // codes 130 to 140
constexpr int CapitalZCaron = 1295;
// Code 145 reads entry 1296, code 156 entry 1307.
constexpr int QuotesToSmallOeBase = 1151; // codes 145 to 156
// Code 158 reads entry 1308, code 191 entry 1341.
constexpr int SmallZCaronToQuestionBase = 1150; // codes 158 to 191
constexpr int AccentedCapital = 1342;
constexpr int WithGrave = 1343; // then acute, circumflex, tilde, diaresis, ring above, cedilla
constexpr int WithDiaresis = 1347;
constexpr int WithCedilla = 1349;
constexpr int WithStroke = 1350;
constexpr int WithTilde = 1346;
constexpr int WithAcute = 1344;
constexpr int Thorn = 1352;
constexpr int SharpS = 1353;
constexpr int Eth = 1354;
constexpr int DivisionSign = 1355;

// An entry the table lacks gives an empty string, so a name may come out partial or empty rather
// than failing.
QString text(const StringTable &strings, int id)
{
    return strings.text(id).value_or(QString());
}

// Decodes the code as one Windows-1252 byte; an empty decode gives a null QChar.
QChar characterOf(int code)
{
    const QString decoded = qel::fromWindows1252(QByteArray(1, static_cast<char>(code)));
    return decoded.isEmpty() ? QChar() : decoded.front();
}

// A letter with a mark: the capital or small letter prefix, the letter and " with ..." from the string table.
QString accented(const StringTable &strings, int prefix, char letter, int mark)
{
    return text(strings, prefix) + QLatin1Char(letter) + u' ' + text(strings, mark);
}

} // namespace

// The ranges are checked in code order. Codes 91 to 122 are built from fixed English text, and
// small letters reuse the capital's character (97 "a" gives "LATIN SMALL LETTER A"). Codes 129,
// 141, 143, 144 and 157 are "UNUSED". Codes outside 1 to 255 give an empty string.
QString CharacterName(const StringTable &strings, int code)
{
    static const char *const Punctuation[] = {"LEFT SQUARE BRACKET", "REVERSE SOLIDUS", "RIGHT SQUARE BRACKET",
        "CIRCUMFLEX ACCENT", "LOW LINE", "GRAVE ACCENT"};
    const auto str = [&strings](int id) { return text(strings, id); };
    // The mark is counted from WithGrave by the code's place in its run: 194 in the run from 192
    // gives mark 1343 + 2 = 1345.
    const auto range = [&strings](int prefix, char letter, int code, int first) {
        return accented(strings, prefix, letter, WithGrave + code - first);
    };
    if (code >= 1 && code <= 47)
        return str(code + ControlAndPunctuationBase);
    if (code >= 48 && code <= 57)
        return str(DigitWord) + u' ' + str(DigitNames + code - 48);
    if (code >= 58 && code <= 64)
        return str(code + ColonToAtBase);
    if (code >= 65 && code <= 90)
        return str(CapitalLetter) + QChar(code);
    if (code >= 91 && code <= 96)
        return QString::fromLatin1(Punctuation[code - 91]);
    if (code >= 97 && code <= 122)
        return QStringLiteral("LATIN SMALL LETTER ") + QChar(code - 32);
    if (code >= 123 && code <= 128)
        return str(code + BracketToEuroBase);
    if (code == 129 || code == 141 || code == 143 || code == 144 || code == 157)
        return QStringLiteral("UNUSED");
    if (code >= 130 && code <= 140)
        return str(code + LowQuoteToOeBase);
    if (code == 142)
        return str(CapitalZCaron);
    if (code >= 145 && code <= 156)
        return str(code + QuotesToSmallOeBase);
    if (code >= 158 && code <= 191)
        return str(code + SmallZCaronToQuestionBase);

    constexpr int Capital = AccentedCapital;
    constexpr int Small = SmallLetter;
    // The letters from 192 up whose marks break the grave-acute-circumflex-tilde-diaresis-ring
    // order are named one by one here; the rest fall to the runs below.
    switch (code) {
    case 198:
        return QStringLiteral("LATIN CAPITAL LETTER AE");
    case 199:
        return QStringLiteral("LATIN CAPITAL LETTER C WITH CEDILLA");
    case 203:
        return accented(strings, Capital, 'E', WithDiaresis);
    case 207:
        return accented(strings, Capital, 'I', WithDiaresis);
    case 208:
        return QStringLiteral("LATIN CAPITAL LETTER ETH");
    case 209:
        return QStringLiteral("LATIN CAPITAL LETTER N WITH TILDE");
    case 215:
        return QStringLiteral("MULTIPLICATION SIGN");
    case 216:
        return accented(strings, Capital, 'O', WithStroke);
    case 220:
        return accented(strings, Capital, 'U', WithDiaresis);
    case 221:
        return accented(strings, Capital, 'Y', WithAcute);
    case 222:
        return str(Capital) + str(Thorn);
    case 223:
        return str(Small) + str(SharpS);
    case 230:
        return str(Small) + QStringLiteral("AE");
    case 231:
        return accented(strings, Small, 'C', WithCedilla);
    case 235:
        return accented(strings, Small, 'E', WithDiaresis);
    case 239:
        return accented(strings, Small, 'I', WithDiaresis);
    case 240:
        return str(Small) + str(Eth);
    case 241:
        return accented(strings, Small, 'N', WithTilde);
    case 247:
        return str(DivisionSign);
    case 248:
        return accented(strings, Small, 'O', WithStroke);
    case 252:
        return accented(strings, Small, 'U', WithDiaresis);
    case 253:
        return accented(strings, Small, 'Y', WithAcute);
    case 254:
        return str(Small) + str(Thorn);
    case 255:
        return accented(strings, Small, 'Y', WithDiaresis);
    default:
        break;
    }
    // the runs of one letter with its marks in the order grave, acute, circumflex, tilde, diaresis, ring above
    struct Run
    {
        int first;
        int last;
        int prefix;
        char letter;
    };
    static constexpr Run Runs[] = {{192, 197, Capital, 'A'}, {200, 202, Capital, 'E'}, {204, 206, Capital, 'I'},
        {210, 214, Capital, 'O'}, {217, 219, Capital, 'U'}, {224, 229, Small, 'A'}, {232, 234, Small, 'E'},
        {236, 238, Small, 'I'}, {242, 246, Small, 'O'}, {249, 251, Small, 'U'}};
    for (const Run &run : Runs) {
        if (code >= run.first && code <= run.last)
            return range(run.prefix, run.letter, code, run.first);
    }
    return QString();
}

// Only a space starts a word: "65: LATIN CAPITAL LETTER A" becomes "65: Latin Capital Letter A".
QString properCase(const QString &value)
{
    QString result = value.toLower();
    bool wordStart = true;
    for (QChar &c : result) {
        if (c == u' ') {
            wordStart = true;
            continue;
        }
        if (wordStart)
            c = c.toUpper();
        wordStart = false;
    }
    return result;
}

// Form_Load runs after connectHandlers, so its setCurrentRow also reaches lstList_Click through
// the signal.
frmCharacters::frmCharacters(modMain &core, FrameServices &frame, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_core(core)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("frmCharacters"));
    createControls();
    qel::closeOnEscape(this);
    connectHandlers();
    Form_Load();
}

// Returns nullptr, opening nothing, when documentForDialog finds no document. An owner has at most
// one such window, and a second call raises it.
frmCharacters *frmCharacters::showFor(modMain &core, FrameServices &frame)
{
    if (!documentForDialog(core, frame))
        return nullptr;
    QWidget *owner = frame.frameWidget();
    if (auto *open = ownedWindow<frmCharacters>(owner)) {
        qel::showOrRaise(open);
        return open;
    }
    auto *window = new frmCharacters(core, frame, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // placed by its owner: the window system's own place may be a corner, over the frame's menus
    centreOnOwner(window, owner);
    // opened from the keyboard (Shift+F4), the window takes the keyboard, as a tool window is not given it
    qel::showOrRaise(window);
    return window;
}

void frmCharacters::createControls()
{
    setWindowTitle(QStringLiteral("Insert Character"));
    dressDialog(*this);

    lstList = new QListWidget(this);
    lstList->setObjectName(QStringLiteral("lstList"));
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPointSizeF(9.75);
    lstList->setFont(listFont);
    // a multi-column list: entries run down each column, the columns scroll sideways
    lstList->setFlow(QListView::TopToBottom);
    lstList->setWrapping(true);
    lstList->setResizeMode(QListView::Adjust);
    lstList->setUniformItemSizes(true);
    lstList->setSelectionMode(QAbstractItemView::SingleSelection);
    lstList->installEventFilter(this);
    qel::placeTwips(lstList, {ListInset, ListInset, 4545, 2460});

    // A placeholder; Form_Load replaces it with the first code's caption.
    lblChar = new QLabel(QStringLiteral("0: NULL"), this);
    lblChar->setObjectName(QStringLiteral("lblChar"));
    lblChar->setTextFormat(Qt::PlainText);
    lblChar->setToolTip(QStringLiteral("Character Description"));
    qel::placeTwips(lblChar, {ListInset, 2760, 600, LabelHeight});

    imgFind = new QLabel(this);
    imgFind->setObjectName(QStringLiteral("imgFind"));
    imgFind->setPixmap(qel::magnifierPicture(QSize(qel::twipsToPixels(195), qel::twipsToPixels(210))));
    imgFind->setToolTip(QStringLiteral("Find"));
    imgFind->installEventFilter(this);
    qel::placeTwips(imgFind, {210, 3120, 195, 210});

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    qel::placeTwips(txtSearch, {SearchLeft, 3075, 2010, BoxHeight});
    qel::labelField(imgFind, txtSearch);

    lblNotFound = new QLabel(QStringLiteral("Not found"), this);
    lblNotFound->setObjectName(QStringLiteral("lblNotFound"));
    // The label is as wide as its own text, measured in pixels and stored in twips.
    qel::placeTwips(lblNotFound, {2580, 3135, qel::pixelsToTwips(lblNotFound->sizeHint().width()), LabelHeight});
    lblNotFound->hide();

    tmrSearch = new QTimer(this);
    tmrSearch->setObjectName(QStringLiteral("tmrSearch"));
    // The timer repeats; tmrSearch_Timer stops it after one search.
    tmrSearch->setInterval(SearchDelay);

    // The minimum is 3000 by 1725 twips once the frame's 90 by 390 is taken off.
    setMinimumSize(qel::twipsToPixels(MinWidth - CharactersFrameWidth), qel::twipsToPixels(MinHeight - CharactersFrameHeight));
    qel::resizeTwips(this, CharactersFormWidth - CharactersFrameWidth, CharactersFormHeight - CharactersFrameHeight);
}

void frmCharacters::connectHandlers()
{
    connect(lstList, &QListWidget::currentRowChanged, this, &frmCharacters::lstList_Click);
    connect(lstList, &QListWidget::itemDoubleClicked, this, [this] { InsertCharacter(true); });
    connect(txtSearch, &QLineEdit::textChanged, this, &frmCharacters::txtSearch_Change);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmCharacters::txtSearch_Enter);
    connect(tmrSearch, &QTimer::timeout, this, &frmCharacters::tmrSearch_Timer);
}

void frmCharacters::Form_Load()
{
    // One item per code, added in order, so the row is always the code minus one.
    for (int code = FirstCode; code <= LastCode; ++code) {
        auto *item = new QListWidgetItem(QString(characterOf(code)), lstList);
        // a screen reader says the character's name, not a control character or a lone mark
        item->setData(Qt::AccessibleTextRole, properCase(CharacterName(m_core.strings(), code)));
    }
    lstList->setCurrentRow(0);
    lstList_Click();
}

// Row 0 is code 1; with no row selected the result is 0, which the callers treat as nothing
// chosen.
int frmCharacters::currentCode() const
{
    const int row = lstList->currentRow();
    return row < 0 ? 0 : row + 1;
}

void frmCharacters::chooseCode(int code)
{
    // Codes outside 1 to 255 are clamped, so 0 selects code 1 and 300 selects code 255.
    lstList->setCurrentRow(std::clamp(code, FirstCode, LastCode) - 1);
    lstList->scrollToItem(lstList->currentItem());
}

void frmCharacters::lstList_Click()
{
    const int code = currentCode();
    if (code == 0)
        return;
    // For code 65 this is "65: " plus entry 1270 plus "A", proper-cased.
    const QString caption
        = properCase(QString::number(code) + QStringLiteral(": ") + CharacterName(m_core.strings(), code));
    lblChar->setText(caption);
    lblChar->setToolTip(caption);
}

// Scans the codes of [first, last] within 1 to 255 for a name containing the search text, ignoring
// case. Callers pass offset −1, so chooseCode(code + offset + 1) selects the matching code itself.
bool frmCharacters::FindCharacter(int first, int last, int offset)
{
    const QString wanted = txtSearch->text();
    for (int code = std::max(first, FirstCode); code <= std::min(last, LastCode); ++code) {
        if (CharacterName(m_core.strings(), code).contains(wanted, Qt::CaseInsensitive)) {
            chooseCode(code + offset + 1);
            return true;
        }
    }
    return false;
}

// With intoDocument false the character is only kept in strOtherField; nothing goes into a
// document.
void frmCharacters::InsertCharacter(bool intoDocument)
{
    const int code = currentCode();
    if (code == 0)
        return;
    const QString character(characterOf(code));
    if (!intoDocument) {
        strOtherField = character;
        return;
    }
    // With no active document or no rich-text box, the character is dropped.
    DocumentWindow *document = m_frame.ActiveForm();
    if (document && document->rtfText)
        document->rtfText->SetSelText(character);
}

void frmCharacters::txtSearch_Change()
{
    // the search runs a quarter second after the last keystroke
    tmrSearch->start();
}

void frmCharacters::tmrSearch_Timer()
{
    lblNotFound->hide();
    // "300" becomes 255 and the box is rewritten to "255" with the cursor after its three digits;
    // "0" becomes 1. 65.4 rounds to code 65.
    if (const std::optional<double> number = numberIn(txtSearch->text())) {
        double code = *number;
        if (code > LastCode) {
            code = LastCode;
            txtSearch->setText(QString::number(LastCode));
            txtSearch->setCursorPosition(3);
        } else if (code < FirstCode) {
            code = FirstCode;
            txtSearch->setText(QString::number(FirstCode));
            txtSearch->setCursorPosition(static_cast<int>(txtSearch->text().size()));
        }
        chooseCode(qel::vbRound(code - 1) + 1);
    } else {
        // The text search starts at the current code and, if nothing matches, wraps to the codes
        // before it; only a miss on both passes shows "Not found".
        const int current = std::max(currentCode(), FirstCode);
        if (!FindCharacter(current, LastNameCode, -1) && !FindCharacter(FirstCode, current - 1, -1))
            lblNotFound->show();
    }
    // a text rewritten above does not start a second search
    tmrSearch->stop();
}

void frmCharacters::txtSearch_Enter()
{
    // Enter moves to the next match after the current code, then wraps to the start; a miss shows
    // nothing.
    if (!FindCharacter(currentCode() + 1, LastNameCode, -1))
        FindCharacter(FirstCode, LastNameCode, -1);
}

void frmCharacters::imgFind_Click()
{
    txtSearch->setFocus();
    txtSearch->selectAll();
}

void frmCharacters::imgFind_DblClick()
{
    txtSearch->setFocus();
    txtSearch->clear();
}

// Enter in the list inserts and is eaten. On the magnifier, a press selects the search text; a
// double click follows its own press and clears the box.
bool frmCharacters::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            InsertCharacter(true);
            return true;
        }
    } else if (watched == imgFind) {
        if (event->type() == QEvent::MouseButtonPress) {
            imgFind_Click();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            imgFind_DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmCharacters::resizeEvent(QResizeEvent *event)
{
    // At the first stored size the inside is about 4845 by 3195 twips: the list is 4455 wide, 4455
    // / 650 ≈ 6.85 rounds to 7 columns, the search box is at 2685, the caption at 2355 and the
    // list 2070 high.
    QWidget::resizeEvent(event);
    const int innerWidth = qel::pixelsToTwips(width());
    const int innerHeight = qel::pixelsToTwips(height());

    const int listWidth = std::max(innerWidth - 2 * ListInset, ColumnWidth);
    const int columns = std::max(qel::vbRound(double(listWidth) / ColumnWidth), 1);
    const int searchTop = innerHeight - BoxHeight - 195;
    const int findTop = searchTop + 30;
    const int charTop = findTop - LabelHeight - 165;
    const int listHeight = std::max(charTop - ListInset - 90, 0);
    const int searchWidth = std::max(innerWidth / 2 - SearchLeft, 300);

    qel::placeTwips(lstList, {ListInset, ListInset, listWidth, listHeight});
    // Splitting the contents width evenly makes the columns fill the list; each row is the font
    // height plus 2 pixels.
    lstList->setGridSize(QSize(lstList->contentsRect().width() / columns, lstList->fontMetrics().height() + 2));
    qel::placeTwips(txtSearch, {SearchLeft, searchTop, searchWidth, BoxHeight});
    qel::placeTwips(imgFind, {210, findTop, 195, 210});
    qel::placeTwips(lblChar, {ListInset, charTop, innerWidth - 2 * ListInset, LabelHeight});
    // The "Not found" label sits 150 twips right of the search box, 45 twips lower than its top.
    qel::placeTwips(lblNotFound,
        {SearchLeft + searchWidth + 150, searchTop + 45, qel::pixelsToTwips(lblNotFound->width()), LabelHeight});
}

} // namespace penwhistle
