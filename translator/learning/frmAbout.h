#pragma once

#include "platform/core/Colors.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace qel {
class ClickLabel;
}

namespace translator {

struct Services;

// The colour of gradient row k (0 to 1023) from the start to the end colour: each component steps by
// (start - end) / 1024 in single precision and is rounded halves to even.
qel::OleColor gradientRowColor(qel::OleColor start, qel::OleColor end, double k);

// The translator's about box: the banner and three pages of credits, news and contact lines.
class frmAbout final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int GradientRows = 1024;
    static constexpr auto SysInfoUnavailable = "System Information Is Unavailable At This Time";

    explicit frmAbout(Services &services, QWidget *owner = nullptr);

    // There is no system information tool here: the failure message is always shown.
    void StartSysInfo();
    // There is no registry here: always false with an empty value.
    bool GetKeyValue(qint32 KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);
    // Paints a vertical gradient over 1024 rows of TheForm's height and gives its controls the colour of
    // their rows; labels become transparent.
    static void FormGradient(QWidget *TheForm, qint16 RedStart, qint16 GreenStart, qint16 BlueStart, qint16 RedEnd,
                             qint16 GreenEnd, qint16 BlueEnd);

    const QString &projectAddress() const { return m_projectAddress; }
    void setProjectAddress(const QString &address) { m_projectAddress = address; }

    QLabel *Image1 = nullptr;
    QTabWidget *TabControl1 = nullptr;
    QLineEdit *Text1 = nullptr;
    qel::ClickLabel *lblLink = nullptr;

private:
    void createControls();
    QWidget *textPage(const char *name, const QStringList &lines, const QStringList &headings);
    void lblLink_Click();

    Services &m_services;
    QString m_projectAddress;
};

} // namespace translator
