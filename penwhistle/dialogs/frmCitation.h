#pragma once

#include <QDialog>
#include <QPointer>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace penwhistle {

class DocumentWindow;
class FrameServices;
class modMain;

// The kinds of source a citation describes, in the order of the option buttons.
enum class CitationSource { Book = 0, Website = 1, Encyclopedia = 2 };

struct CitationFields
{
    QString author;
    QString title;
    QString date;
    QString publisher;
    QString place;
    QString website;
    QString article;
};

// A reference in three parts: plain, underlined (the title), plain.
using CitationParts = std::array<QString, 3>;

// The reference of a source in MLA style; empty fields still give their punctuation.
CitationParts citationParts(CitationSource kind, const CitationFields &fields);

// Insert Citation: describes a book, a website or an encyclopedia article and inserts its reference at the caret
// of the active document, with the title underlined.
class frmCitation final : public QDialog
{
    Q_OBJECT

public:
    frmCitation(modMain &core, DocumentWindow &document, QWidget *owner = nullptr);

    // Insert > Citation: the no-windows notice without a document, else the dialog, modal over the frame.
    static frmCitation *showFor(modMain &core, FrameServices &frame);

    CitationSource source() const { return m_source; }

    QLabel *lblStyle = nullptr;
    QLabel *lblAuthor = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblPublisher = nullptr;
    QLabel *lblWeb = nullptr;
    QLabel *lblArticle = nullptr;
    QLabel *lblPlace = nullptr;
    QLineEdit *txtAuthor = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtDate = nullptr;
    QLineEdit *txtPublisher = nullptr;
    QLineEdit *txtWebsite = nullptr;
    QLineEdit *txtArticle = nullptr;
    QLineEdit *txtPlace = nullptr;
    QLabel *lblCitationSrc = nullptr;
    std::array<QRadioButton *, 3> optSource {};
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdInsert = nullptr;

    void optSource_Click(int Index);
    void cmdInsert_Click();
    void cmdCancel_Click();

private:
    void createControls();
    void connectHandlers();
    void ShowSourceFields(bool author, bool title, bool place, bool publisher, bool date, bool website, bool article);
    void ArrangeForm();
    void InsertCitation(const CitationParts &parts);

    modMain &m_core;
    QPointer<DocumentWindow> m_document;
    CitationSource m_source = CitationSource::Book;
};

} // namespace penwhistle
