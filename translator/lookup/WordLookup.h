#pragma once

#include "translator/lookup/WordDatabase.h"

#include <QObject>

class QAction;
class QLineEdit;
class QModelIndex;
class QPlainTextEdit;
class QTreeView;
class qelButton;

namespace qel {
class MessageBoxService;
}

namespace translator {

class WordListModel;

// The controls of the "Basic Translator" lookup, with the menu items that choose its direction and method.
struct LookupControls
{
    QLineEdit *txtSearch = nullptr;
    qelButton *qelButton40 = nullptr;
    qelButton *cmdSearch2 = nullptr;
    qelButton *cmdSpeech = nullptr;
    QTreeView *lstView = nullptr;
    WordListModel *lstViewRows = nullptr;
    QPlainTextEdit *txtWord = nullptr;
    QPlainTextEdit *txtMeaning = nullptr;
    QLineEdit *gintIdItem = nullptr;
    qelButton *qelButton41 = nullptr;
    QAction *mnuEnglish = nullptr;
    QAction *mnuIndonesia = nullptr;
    QAction *opt1 = nullptr;
    QAction *opt2 = nullptr;
};

// The offline lookup: the word database, the search in the checked direction with the checked method, the
// result list and the entry shown from it.
class WordLookup final : public QObject
{
    Q_OBJECT

public:
    WordLookup(const LookupControls &controls, qel::MessageBoxService &messages, QObject *parent);

    // The direction and method the window starts with.
    void setUp();
    // Opens the word database by its path; a failure is told and gives false.
    bool ConnectDatabase(const QString &path);

    void SearchEngToIndo(const QString &word);
    void SearchIndoToEng(const QString &word);
    // The headword shown, which the speak button says.
    QString shownWord() const;

    void txtSearch_KeyPress();
    void qelButton40_Click();
    void cmdSearch2_Click();
    void lstView_ItemClick(const QModelIndex &index);
    void mnuEnglish_Click();
    void mnuIndonesia_Click();
    void opt1_Click();
    void opt2_Click();
    void qelButton41_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Direction { English, Indonesia };
    void switchDirection(Direction direction);
    void search(WordTable table, const QString &word);
    void connectHandlers();

    const LookupControls m_ui;
    qel::MessageBoxService &m_messages;
    WordDatabase m_database;
};

} // namespace translator
