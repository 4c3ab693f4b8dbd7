/*
 * Builds the Insert Citation dialog: a fixed-width tool dialog with seven labelled text fields,
 * three source option buttons, and Insert and Cancel buttons. Choosing a source in optSource_Click
 * shows only the fields that source uses, moves the lower ones up under the fields kept, and
 * rebuilds the tab order. ArrangeForm then packs the options and buttons beneath the source
 * caption and sets the window height. Insert collects the field texts, citationParts turns them
 * into a three-part MLA reference, and InsertCitation writes those parts at the document's
 * selection with the middle part underlined.
 */
#include "penwhistle/dialogs/frmCitation.h"

#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace penwhistle {

namespace {

// The window's stored width in twips; createControls takes the fixed tool window frame off it
// before setting the width.
constexpr int CitationFormWidth = 5220;
// a fixed tool window's frame and caption take this much of its stored size
constexpr int FieldGap = 45; // under a moved text box, and under the source caption
constexpr int LabelGap = 30; // under a moved field label
// Between one option button's right edge and the next one's left edge, in ArrangeForm.
constexpr int OptionGap = 15;
// Between the bottom of the option row and the top of the buttons.
constexpr int ButtonGap = 180;
// Added under the buttons; ArrangeForm then takes the frame height off the total to get the window
// height.
constexpr int BottomMargin = 600;

// Curly quotes around the article name in website and encyclopedia references.
const QString LeftQuote = QStringLiteral("\u201C");
const QString RightQuote = QStringLiteral("\u201D");

// Qt keeps positions in pixels while the gaps here are in twips, so topOf and heightOf convert to
// twips before the sums are made.
int topOf(const QWidget *control)
{
    return qel::pixelsToTwips(control->y());
}

int heightOf(const QWidget *control)
{
    return qel::pixelsToTwips(control->height());
}

// Puts a control under another one at the other's left.
void placeBelow(QWidget *control, const QWidget *above, int gap)
{
    // The new top is the other control's top plus its height plus the gap, summed in twips and
    // converted once. For example, date box top 1238 + height 315 + gap 45 = 1598, which is the
    // publisher row's own top.
    control->move(above->x(), qel::twipsToPixels(topOf(above) + heightOf(above) + gap));
}

} // namespace

// With author A, title T, place P, publisher U and date D, a book gives "A. ", "T." and " P: U,
// D.". A website gives "A. " and the quoted article, then T, then ". D. <website>.". The title is
// always the second part, the one InsertCitation underlines.
CitationParts citationParts(CitationSource kind, const CitationFields &f)
{
    switch (kind) {
    case CitationSource::Book:
        return {f.author + QStringLiteral(". "), f.title + QStringLiteral("."),
            QStringLiteral(" ") + f.place + QStringLiteral(": ") + f.publisher + QStringLiteral(", ") + f.date
                + QStringLiteral(".")};
    case CitationSource::Website:
        return {f.author + QStringLiteral(". ") + LeftQuote + f.article + QStringLiteral(".") + RightQuote
                + QStringLiteral(" "),
            f.title, QStringLiteral(". ") + f.date + QStringLiteral(". <") + f.website + QStringLiteral(">.")};
    // Encyclopedia leaves the switch and takes the return below, as does any value outside the
    // three cases.
    case CitationSource::Encyclopedia:
        break;
    }
    // The website form without the website part: quoted article, bare title, then ". D.".
    return {f.author + QStringLiteral(". ") + LeftQuote + f.article + QStringLiteral(".") + RightQuote
            + QStringLiteral(" "),
        f.title, QStringLiteral(". ") + f.date + QStringLiteral(".")};
}

frmCitation::frmCitation(modMain &core, DocumentWindow &document, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_core(core)
    , m_document(&document)
{
    setObjectName(QStringLiteral("frmCitation"));
    createControls();
    connectHandlers();
    // setChecked does not emit clicked, so the click rule is called directly. This way the Book
    // fields are shown, moved and sized before the dialog first appears.
    optSource[0]->setChecked(true);
    optSource_Click(0);
}

frmCitation *frmCitation::showFor(modMain &core, FrameServices &frame)
{
    // documentForDialog gives null when there is no document, and then no dialog is made.
    DocumentWindow *document = documentForDialog(core, frame);
    if (!document)
        return nullptr;
    // The dialog is parented to the frame widget. m_document is a QPointer, so it becomes null if
    // the document is deleted while the dialog is open.
    auto *window = new frmCitation(core, *document, frame.frameWidget());
    showModal(window);
    return window;
}

void frmCitation::createControls()
{
    setWindowTitle(QStringLiteral("Insert Citation"));
    dressDialog(*this);
    QFont font = this->font();
    // Only the width is fixed here; the height is set by ArrangeForm once the source is known.
    setFixedWidth(qel::twipsToPixels(CitationFormWidth - qel::frameTwips(qel::FormBorder::FixedToolWindow).width));

    lblStyle = new QLabel(QStringLiteral("MLA Style"), this);
    lblStyle->setObjectName(QStringLiteral("lblStyle"));
    QFont bold = font;
    bold.setBold(true);
    lblStyle->setFont(bold);
    qel::placeTwips(lblStyle, {390, 188, 4365, 285});

    // Each row puts a right-aligned label at x 375, 15 twips lower than its box so the texts line
    // up, and a box at x 1245. labelField pairs the two. The rows start at 518 and are 360 twips
    // apart.
    const auto field = [this](QLabel *&label, const char *labelName, const char *caption, QLineEdit *&box,
                           const char *boxName, int top) {
        label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        qel::placeTwips(label, {375, top + 15, 750, 330});
        box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(boxName));
        qel::placeTwips(box, {1245, top, 3510, 315});
        qel::labelField(label, box);
    };
    field(lblAuthor, "lblAuthor", "Author:", txtAuthor, "txtAuthor", 518);
    field(lblTitle, "lblTitle", "Title:", txtTitle, "txtTitle", 878);
    field(lblDate, "lblDate", "Date:", txtDate, "txtDate", 1238);
    field(lblPublisher, "lblPublisher", "Publisher:", txtPublisher, "txtPublisher", 1598);
    field(lblWeb, "lblWeb", "Website:", txtWebsite, "txtWebsite", 1958);
    field(lblArticle, "lblArticle", "Article:", txtArticle, "txtArticle", 2318);
    field(lblPlace, "lblPlace", "Place:", txtPlace, "txtPlace", 2678);

    lblCitationSrc = new QLabel(QStringLiteral("Citation Source:"), this);
    lblCitationSrc->setObjectName(QStringLiteral("lblCitationSrc"));
    // The caption's width comes from its size hint so the whole text fits; only its height is
    // fixed.
    qel::placeTwips(lblCitationSrc, {360, 3188, qel::pixelsToTwips(lblCitationSrc->sizeHint().width()), 195});

    // These are only the starting places. ArrangeForm moves every option under the caption,
    // keeping each one's width.
    const std::pair<const char *, qel::TwipsRect> options[] = {{"Book", {1590, 3180, 765, 285}},
        {"Website", {2385, 3180, 975, 285}}, {"Encyclopedia", {3390, 3180, 1335, 285}}};
    for (int i = 0; i < 3; ++i) {
        optSource[i] = new QRadioButton(QString::fromLatin1(options[i].first), this);
        optSource[i]->setObjectName(qel::arrayName(QStringLiteral("optSource"), i));
        qel::placeTwips(optSource[i], options[i].second);
    }

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel is not an auto-default button, so Enter in a text field goes to Insert, the default
    // button.
    cmdCancel->setAutoDefault(false);
    qel::placeTwips(cmdCancel, {2595, 3705, 990, 330});
    cmdInsert = new QPushButton(QStringLiteral("&Insert"), this);
    cmdInsert->setObjectName(QStringLiteral("cmdInsert"));
    cmdInsert->setDefault(true);
    qel::placeTwips(cmdInsert, {3765, 3705, 990, 330});
}

void frmCitation::connectHandlers()
{
    for (int i = 0; i < 3; ++i)
        connect(optSource[i], &QRadioButton::clicked, this, [this, i] { optSource_Click(i); });
    connect(cmdInsert, &QPushButton::clicked, this, &frmCitation::cmdInsert_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCitation::cmdCancel_Click);
}

void frmCitation::ShowSourceFields(
    bool author, bool title, bool place, bool publisher, bool date, bool website, bool article)
{
    // Each entry is a visibility flag paired with the label and box it applies to.
    const std::pair<bool, std::pair<QLabel *, QLineEdit *>> fields[] = {{author, {lblAuthor, txtAuthor}},
        {title, {lblTitle, txtTitle}}, {place, {lblPlace, txtPlace}}, {publisher, {lblPublisher, txtPublisher}},
        {date, {lblDate, txtDate}}, {website, {lblWeb, txtWebsite}}, {article, {lblArticle, txtArticle}}};
    for (const auto &[shown, controls] : fields) {
        // setHidden rather than setVisible: a window not yet shown must not show its children
        controls.first->setHidden(!shown);
        controls.second->setHidden(!shown);
    }
}

void frmCitation::optSource_Click(int Index)
{
    // Indexes outside the three option buttons are ignored.
    if (Index < 0 || Index > 2)
        return;
    m_source = static_cast<CitationSource>(Index);
    // Checks the button when the rule is called from code rather than by a click.
    if (!optSource[Index]->isChecked())
        optSource[Index]->setChecked(true);
    // Every source starts its tab order with author, title and date. Chaining setTabOrder pair by
    // pair then makes the whole sequence, ending with the options and buttons.
    std::vector<QWidget *> order = {txtAuthor, txtTitle, txtDate};
    switch (m_source) {
    case CitationSource::Book:
        ShowSourceFields(true, true, true, true, true, false, false);
        placeBelow(txtPlace, txtPublisher, FieldGap);
        placeBelow(lblPlace, lblPublisher, LabelGap);
        // The source caption always goes under the last visible label, because ArrangeForm stacks
        // everything below it from there.
        placeBelow(lblCitationSrc, lblPlace, FieldGap);
        order.insert(order.end(), {txtPublisher, txtPlace});
        break;
    case CitationSource::Website:
        ShowSourceFields(true, true, false, false, true, true, true);
        placeBelow(txtWebsite, txtDate, FieldGap);
        placeBelow(lblWeb, lblDate, LabelGap);
        placeBelow(txtArticle, txtWebsite, FieldGap);
        placeBelow(lblArticle, lblWeb, LabelGap);
        placeBelow(lblCitationSrc, lblArticle, FieldGap);
        order.insert(order.end(), {txtWebsite, txtArticle});
        break;
    case CitationSource::Encyclopedia:
        ShowSourceFields(true, true, false, false, true, false, true);
        // The place label is moved here too, although Encyclopedia hides it.
        placeBelow(lblPlace, lblDate, LabelGap);
        placeBelow(lblArticle, lblDate, LabelGap);
        placeBelow(txtArticle, txtDate, FieldGap);
        placeBelow(lblCitationSrc, lblArticle, FieldGap);
        order.push_back(txtArticle);
        break;
    }
    order.insert(order.end(), {optSource[0], optSource[1], optSource[2], cmdInsert, cmdCancel});
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    ArrangeForm();
}

void frmCitation::ArrangeForm()
{
    // Must run after optSource_Click has moved the caption. For Book: place label top 2693 + 330 +
    // 45 = 3068 for the caption, 3068 + 195 + 45 = 3308 for the options, and 3308 + 285 + 180 =
    // 3773 for the buttons. The window height is then 3773 + 330 + 600 less the frame, about those
    // numbers after pixel rounding.
    const int optionTop = topOf(lblCitationSrc) + heightOf(lblCitationSrc) + FieldGap;
    optSource[0]->move(lblCitationSrc->x(), qel::twipsToPixels(optionTop));
    for (int i = 1; i < 3; ++i) {
        const QWidget *before = optSource[i - 1];
        optSource[i]->move(
            qel::twipsToPixels(qel::pixelsToTwips(before->x() + before->width()) + OptionGap), optSource[0]->y());
    }
    const int buttonTop = topOf(optSource[0]) + heightOf(optSource[0]) + ButtonGap;
    cmdInsert->move(cmdInsert->x(), qel::twipsToPixels(buttonTop));
    cmdCancel->move(cmdCancel->x(), cmdInsert->y());
    setFixedHeight(qel::twipsToPixels(
        buttonTop + heightOf(cmdInsert) + BottomMargin - qel::frameTwips(qel::FormBorder::FixedToolWindow).height));
}

void frmCitation::cmdInsert_Click()
{
    // Reads all seven boxes, including the hidden ones; citationParts uses only the fields of the
    // chosen source.
    const CitationFields fields {txtAuthor->text(), txtTitle->text(), txtDate->text(), txtPublisher->text(),
        txtPlace->text(), txtWebsite->text(), txtArticle->text()};
    InsertCitation(citationParts(m_source, fields));
    accept();
}

void frmCitation::InsertCitation(const CitationParts &parts)
{
    // Returns quietly when the document window or its rich text box is gone.
    qel::RichTextBox *rtf = m_document ? m_document->rtfText : nullptr;
    if (!rtf)
        return;
    // The three parts are written in order, with underline turned on only around the title part.
    rtf->SetSelText(parts[0]);
    rtf->SetSelUnderline(true);
    rtf->SetSelText(parts[1]);
    rtf->SetSelUnderline(false);
    rtf->SetSelText(parts[2]);
}

void frmCitation::cmdCancel_Click()
{
    reject();
}

} // namespace penwhistle
