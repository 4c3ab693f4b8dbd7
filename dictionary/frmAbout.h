#pragma once

#include <QDialog>

class QLabel;

namespace diveviveve {

// The about window: title, language pair, the two flags and a paragraph on the program and its data.
class frmAbout final : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

private:
    QLabel *lblTitle = nullptr;
    QLabel *lblLanguages = nullptr;
    QLabel *imgIndonesian = nullptr;
    QLabel *imgSpanish = nullptr;
    QLabel *lblAbout = nullptr;
};

} // namespace diveviveve
