/*
 * Declares the learning window and the constant tables that drive it. LessonItems pairs menu
 * action names with lesson pages. CategoryLabels gives each picture-dictionary label its object
 * name, caption and page, in display order. Three single pages cover the two start views and the
 * heading click. The window looks actions up by these names, so each name here must match one
 * given in createMenus.
 */
#pragma once

#include "translator/learning/clsAutoPositioner.h"
#include "translator/services/Services.h"

#include <QMainWindow>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class qelButton;

namespace qel {
class ClickLabel;
class WebPane;
}

namespace translator {

// A menu item of the learning section and the lesson page it shows.
struct LessonItem
{
    // The object name of the menu action, matched by qel::findMenuItem.
    const char *item;
    // The path handed to programPage when the action fires.
    const char *page;
};

// "comm" and "voc1" both open the same page.
inline constexpr std::array<LessonItem, 7> LessonItems {{
    {"tense", "\\docv\\tense16.mht"},
    {"brit", "\\docv\\avsbr.mht"},
    {"comm", "\\docv\\most_common_ind.mht"},
    {"pedd", "\\docv\\doc_pen.ind.htm"},
    {"voc2", "\\docv\\classi_ind.mht"},
    {"voc1", "\\docv\\most_common_ind.mht"},
    {"numm", "\\docv\\numeric.mht"},
}};

// A category of the picture dictionary, top to bottom, and its page.
struct CategoryLabel
{
    // label is an object name, not an index: the order of the array, not the number in the name,
    // sets the label's position and index.
    const char *label;
    const char *caption;
    const char *page;
};

inline constexpr std::array<CategoryLabel, 11> CategoryLabels {{
    {"Label2", "Animal - Hewan", "\\docv\\animal.mht"},
    {"Label8", "Building - Bangunan", "\\docv\\building.mht"},
    {"Label7", "Anatomy - Tubuh", "\\docv\\anatomy.mht"},
    {"Label6", "Art - Seni", "\\docv\\art.mht"},
    {"Label5", "Plant - Tanaman", "\\docv\\plant.mht"},
    {"Label4", "Vehicle - Kendaraan", "\\docv\\vehicle.mht"},
    {"Label9", "Vegetable - Sayuran", "\\docv\\vegetable.mht"},
    {"Label12", "Food - Makanan", "\\docv\\food.mht"},
    {"Label11", "Sport - Olahraga", "\\docv\\sport.mht"},
    {"Label10", "Business - Bisnis", "\\docv\\business.mht"},
    {"Label13", "Bird - Burung", "\\docv\\bird.mht"},
}};

// Opened in brtsH by Form_Load; it is the same page as the brit lesson.
inline constexpr auto LearningStartPage = "\\docv\\avsbr.mht";
// The same page as CategoryLabels[0], the category marked at start.
inline constexpr auto PictureStartPage = "\\docv\\animal.mht";
// the page a click on the heading "Choose Category :" shows
inline constexpr auto HeadingPage = "\\docv\\vehicle.mht";

// The language-learning section: lesson pages and a picture dictionary shown in two page views.
class frmtense final : public QMainWindow
{
    Q_OBJECT

public:
    // services is kept by reference, so it must outlive the window.
    explicit frmtense(Services &services, QWidget *parent = nullptr);
    ~frmtense() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createMenus();
    void createControls();
    void connectHandlers();
    void Form_Load();

    void showLesson(const QString &page);
    void pict_Click();
    void showCategory(int index);
    void Label3_Click();
    void markCategory(int index);
    static void popUp(QMenu *menu, QWidget *button);

    Services &m_services;
    // Holds the resize rules for brtsH and webPictDict.
    clsAutoPositioner m_positioner;

    QMenu *Eng = nullptr;
    QMenu *Ind = nullptr;
    QMenu *gene = nullptr;
    QAction *tense = nullptr;
    QAction *brit = nullptr;
    QAction *pict = nullptr;
    QAction *comm = nullptr;
    QAction *pedd = nullptr;
    QAction *voc2 = nullptr;
    QAction *voc1 = nullptr;
    QAction *numm = nullptr;

    qelButton *qelButton1 = nullptr;
    qelButton *qelButton2 = nullptr;
    qelButton *qelButton3 = nullptr;
    QLabel *Label1 = nullptr;
    qel::WebPane *brtsH = nullptr;
    qel::WebPane *webPictDict = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    qel::ClickLabel *Label3 = nullptr;
    // Label2, Label8, Label7 ... in the order of CategoryLabels
    std::array<qel::ClickLabel *, CategoryLabels.size()> m_categories {};
};

} // namespace translator
