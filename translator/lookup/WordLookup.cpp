/*
 * Drives the offline word lookup. It wires the lookup controls and menu items to handlers and
 * opens the word database. It then turns a typed word into a LIKE pattern, searches the table of
 * the checked direction and fills the result list model. Enter in the search box, the two search
 * buttons and the public Search calls all lead into search, which reads the checked direction and
 * method from the menu actions at call time. Picking a row copies its entry into the word, meaning
 * and key fields. Switching direction clears those fields and changes which search button is
 * visible.
 */
#include "translator/lookup/WordLookup.h"

#include "controls/qelButton/qelButton.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ListItemClick.h"
#include "platform/ui/MessageBoxService.h"
#include "translator/lookup/WordListModel.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>

namespace translator {

namespace {

// The headword box shows one of these labels until an entry is picked; switchDirection chooses it
// by direction.
constexpr auto DirectionEnglish = "English - Indonesia";
constexpr auto DirectionIndonesia = "Indonesia - English";

// The box for a word database that failed: the file, then the provider's own words.
QString databaseMessage(const QString &failedTo, const QString &file, const QString &providerText)
{
    // With failedTo "opened", the box reads "The word database could not be opened:", then the
    // path in native separators on its own line, then a blank line and the provider text.
    return QStringLiteral("The word database could not be %1:\n%2\n\n%3")
        .arg(failedTo, QDir::toNativeSeparators(file), providerText);
}

} // namespace

WordLookup::WordLookup(const LookupControls &controls, qel::MessageBoxService &messages, QObject *parent)
    : QObject(parent)
    , m_ui(controls)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("WordLookup"));
    // Handlers are connected in the constructor, so every control in controls must already exist;
    // setUp sets the starting checks afterwards.
    connectHandlers();
}

void WordLookup::connectHandlers()
{
    // The filter sees Return and Enter before the line edit does; see eventFilter.
    m_ui.txtSearch->installEventFilter(this);
    connect(m_ui.qelButton40, &qelButton::Click, this, &WordLookup::qelButton40_Click);
    connect(m_ui.cmdSearch2, &qelButton::Click, this, &WordLookup::cmdSearch2_Click);
    // a row chosen with the keyboard opens as a clicked one
    connect(new qel::ListItemClick(m_ui.lstView), &qel::ListItemClick::ItemClick, this, &WordLookup::lstView_ItemClick);
    connect(m_ui.mnuEnglish, &QAction::triggered, this, &WordLookup::mnuEnglish_Click);
    connect(m_ui.mnuIndonesia, &QAction::triggered, this, &WordLookup::mnuIndonesia_Click);
    connect(m_ui.opt1, &QAction::triggered, this, &WordLookup::opt1_Click);
    connect(m_ui.opt2, &QAction::triggered, this, &WordLookup::opt2_Click);
    connect(m_ui.qelButton41, &qelButton::Click, this, &WordLookup::qelButton41_Click);
}

void WordLookup::setUp()
{
    m_ui.txtWord->setPlainText(QString::fromUtf8(DirectionEnglish));
    m_ui.mnuEnglish->setChecked(true);
    m_ui.mnuIndonesia->setChecked(false);
    m_ui.qelButton40->setVisible(true);
    m_ui.cmdSearch2->setVisible(false);
    m_ui.opt1->setChecked(true);
}

bool WordLookup::ConnectDatabase(const QString &path)
{
    // A set Status means failure; its description goes into the box, and the lookup is left
    // without a database.
    if (const auto failure = m_database.ConnectDatabase(path)) {
        m_messages.MsgBox(databaseMessage(QStringLiteral("opened"), path, failure->description),
            qel::MsgButtons::OkOnly, qel::MsgIcon::Critical);
        return false;
    }
    return true;
}

bool WordLookup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui.txtSearch && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Returning true consumes the key, so the line edit does not act on it as well; every
            // other event passes to the base filter.
            txtSearch_KeyPress();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WordLookup::txtSearch_KeyPress()
{
    // Enter searches in whichever direction is checked, while each of the two buttons is tied to
    // one table.
    if (m_ui.mnuEnglish->isChecked())
        SearchEngToIndo(m_ui.txtSearch->text());
    else
        SearchIndoToEng(m_ui.txtSearch->text());
}

void WordLookup::qelButton40_Click()
{
    SearchEngToIndo(m_ui.txtSearch->text());
}

void WordLookup::cmdSearch2_Click()
{
    SearchIndoToEng(m_ui.txtSearch->text());
}

void WordLookup::SearchEngToIndo(const QString &word)
{
    search(WordTable::EngToIndo, word);
}

void WordLookup::SearchIndoToEng(const QString &word)
{
    search(WordTable::IndoToEng, word);
}

void WordLookup::search(WordTable table, const QString &word)
{
    // An empty word stops here, before the direction check, so the list keeps its previous rows.
    if (word.isEmpty()) {
        m_messages.MsgBox(QStringLiteral("Please enter word you wish to translate!"));
        return;
    }
    // only the checked direction's lookup lists anything
    const QAction *direction = table == WordTable::EngToIndo ? m_ui.mnuEnglish : m_ui.mnuIndonesia;
    // A call for the direction that is not checked empties the list instead of searching; for
    // example, SearchIndoToEng while English is checked.
    if (!direction->isChecked()) {
        m_ui.lstViewRows->clear();
        return;
    }
    // the word is not trimmed: a word of blanks is looked up too
    const LookupMethod method = m_ui.opt2->isChecked() ? LookupMethod::Identity : LookupMethod::AnyWordPart;
    auto rows = m_database.search(table, lookupPattern(word, method));
    if (!rows) {
        // a query that fails is told, never shown as an empty or shortened list
        m_ui.lstViewRows->clear();
        m_messages.MsgBox(databaseMessage(QStringLiteral("read"), m_database.path(), rows.error().description),
            qel::MsgButtons::OkOnly, qel::MsgIcon::Critical);
        return;
    }
    // The rows are moved into the model, which swaps them in with a single reset.
    m_ui.lstViewRows->setRows(std::move(*rows));
}

void WordLookup::lstView_ItemClick(const QModelIndex &index)
{
    // the clicked row's running number names the entry shown
    const int number = m_ui.lstViewRows->index(index.row(), WordListModel::ColumnNumber).data().toInt();
    const std::optional<WordEntry> entry = m_ui.lstViewRows->entryAt(number - 1);
    if (!entry)
        return;
    m_ui.txtWord->setPlainText(entry->word);
    m_ui.txtMeaning->setPlainText(entry->meaning);
    m_ui.gintIdItem->setText(entry->id);
}

QString WordLookup::shownWord() const
{
    return m_ui.txtWord->toPlainText();
}

void WordLookup::switchDirection(Direction direction)
{
    const bool english = direction == Direction::English;
    m_ui.mnuEnglish->setChecked(english);
    m_ui.mnuIndonesia->setChecked(!english);
    // Only the English direction leaves the speak button enabled.
    m_ui.cmdSpeech->SetEnabled(english);
    // The result list is not cleared here, so the other direction's rows stay until the next
    // search.
    m_ui.txtMeaning->clear();
    m_ui.txtWord->clear();
    m_ui.txtSearch->clear();
    m_ui.txtWord->setPlainText(QString::fromUtf8(english ? DirectionEnglish : DirectionIndonesia));
    m_ui.qelButton40->setVisible(english);
    m_ui.cmdSearch2->setVisible(!english);
}

void WordLookup::mnuEnglish_Click()
{
    switchDirection(Direction::English);
}

void WordLookup::mnuIndonesia_Click()
{
    switchDirection(Direction::Indonesia);
}

void WordLookup::opt1_Click()
{
    // Both actions are set explicitly so exactly one method stays checked; clicking opt1 again
    // keeps it checked even though triggering a checkable action toggles it.
    m_ui.opt1->setChecked(true);
    m_ui.opt2->setChecked(false);
}

void WordLookup::opt2_Click()
{
    m_ui.opt2->setChecked(true);
    m_ui.opt1->setChecked(false);
}

void WordLookup::qelButton41_Click()
{
    // Copies the meaning currently shown, which is empty until an entry has been picked.
    qel::copyToClipboard(m_ui.txtMeaning->toPlainText());
}

} // namespace translator
