#pragma once

#include "translator/services/Services.h"

#include <QDialog>

class QLabel;
class qelButton;

namespace translator {

// Asks before the translator is replaced by the simple-mode translator.
class frmConfirm2 final : public QDialog
{
    Q_OBJECT

public:
    explicit frmConfirm2(Services &services, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    qelButton *qelButton1 = nullptr;
    qelButton *qelButton2 = nullptr;

private:
    void qelButton1_Click();
    void qelButton2_Click();

    Services &m_services;
};

} // namespace translator
