/*
 * Shows a tool window for browsing quotes by author. m_quotes reads the quotes file and keeps the
 * chosen author's quotes in arrQuotes, numbered from 1. Form_Load fills the author list with
 * signals blocked and then loads the first author explicitly. Choosing or typing an author runs
 * Combo1_Click, which reloads the quotes and resets the scrollbar to 1 while it is blocked. It
 * then calls HScroll1_Change directly, which shows the author, the quote text and the counter for
 * the scrollbar's position.
 */
#include "translator/learning/frmQuotes.h"

#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormLayout.h"
#include "translator/learning/LearningWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBrowser>

namespace translator {

namespace {

constexpr int WidthTwips = 5550;
constexpr int HeightTwips = 4260;

} // namespace

frmQuotes::frmQuotes(QWidget *owner, const QString &quotesFile)
    : QWidget(owner)
    , m_quotes(quotesFile)
{
    setObjectName(QStringLiteral("frmQuotes"));
    setupToolWindow(this, QStringLiteral("Quotes"), WidthTwips, HeightTwips);
    createControls();
    connectHandlers();
    Form_Load();
}

void frmQuotes::createControls()
{
    Combo1 = qel::placedControl<QComboBox>(this, "Combo1", {240, 600, 2055, 315});
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // "Combo1" is shown as edit text until an author is loaded, and again when no authors are
    // found.
    Combo1->setEditText(QStringLiteral("Combo1"));
    qel::nameField(Combo1, QStringLiteral("Author"));

    Label1 = qel::placedControl<QLabel>(this, "Label1", {2400, 600, 2820, 315});
    Label1->setText(QStringLiteral("By :"));
    Label1->setFont(QFont(QStringLiteral("Tahoma"), 9.75));
    // author names come from the file: never read them as markup
    Label1->setTextFormat(Qt::PlainText);

    d1 = qel::placedControl<QTextBrowser>(this, "d1", {240, 1080, 5055, 2295});
    // Clicking links in a quote does nothing.
    d1->setOpenLinks(false);
    d1->setOpenExternalLinks(false);

    Label4 = qel::placedControl<QLabel>(this, "Label4", {240, 3480, 1215, 255});
    Label4->setText(QStringLiteral("Slide the slider."));
    // Label2 shares a row with Label4 and is right-aligned, so the counter sits at the right end
    // of that row.
    Label2 = qel::placedControl<QLabel>(this, "Label2", {240, 3480, 5055, 195});
    Label2->setText(QStringLiteral("0/0"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    HScroll1 = qel::placedControl<QScrollBar>(this, "HScroll1", {240, 3840, 5055, 255});
    HScroll1->setOrientation(Qt::Horizontal);
}

void frmQuotes::connectHandlers()
{
    // a typed text and a chosen item both run the Click handler
    connect(Combo1, &QComboBox::editTextChanged, this, &frmQuotes::Combo1_Click);
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing the list reports index -1, which is not an author.
        if (index >= 0)
            Combo1_Click(Combo1->itemText(index));
    });
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmQuotes::HScroll1_Change);
}

void frmQuotes::Form_Load()
{
    {
        // The blocker stops a Click for each added item. The first author is loaded once, after
        // the block ends.
        const QSignalBlocker blocker(Combo1);
        Combo1->clear();
        Combo1->addItems(m_quotes.LoadQuoteAuthors());
        if (Combo1->count() == 0) {
            Combo1->setEditText(QStringLiteral("Combo1"));
            Combo1->setAccessibleName(QStringLiteral("Author"));
            return;
        }
        Combo1->setCurrentIndex(0);
    }
    Combo1_Click(Combo1->itemText(0));
}

void frmQuotes::Combo1_Click(const QString &author)
{
    m_quotes.LoadQuotesByAuthor(author);
    const int n = m_quotes.quoteCount();
    // An author with no quotes leaves the scrollbar and labels as they were. HScroll1_Change's
    // range check covers the stale position.
    if (n == 0)
        return;
    {
        // Signals are blocked while the range and value change, so the quote is shown once, by the
        // explicit call below.
        const QSignalBlocker blocker(HScroll1);
        HScroll1->setMaximum(n);
        HScroll1->setMinimum(1);
        HScroll1->setValue(1);
    }
    showCounter(HScroll1->value());
    HScroll1_Change();
}

void frmQuotes::HScroll1_Change()
{
    const int p = HScroll1->value();
    const int n = m_quotes.quoteCount();
    // no quote to show, or a position left over from an earlier author
    if (n == 0 || p < 1 || p > n)
        return;
    // arrQuotes is indexed from 1, matching the scrollbar range 1 to n.
    const QuoteEntry &quote = m_quotes.arrQuotes[size_t(p)];
    Label1->setText(QStringLiteral("By : ") + quote.Author);
    // The quote text goes into the markup as it is, inside a small blue font tag.
    d1->setHtml(QStringLiteral("<font size='2' color='blue'>") + quote.Text + QStringLiteral("</font>"));
    showCounter(p);
}

void frmQuotes::showCounter(int position)
{
    // For position 3 of 12 quotes by this author, with 480 quotes in all, the counter reads "3/12
    // of 480".
    Label2->setText(QStringLiteral("%1/%2 of %3").arg(position).arg(m_quotes.quoteCount()).arg(m_quotes.lngQuoteTotal));
}

} // namespace translator
