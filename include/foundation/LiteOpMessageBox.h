#pragma once
// A message box that stays above the terminal's other windows. The static
// entry points show one modally and free it after its exec, with or without
// a parent; they return the pressed button.

#include "foundation/WnExport.h"

#include "dialog/MessageBox.h"

namespace WN {

class WNCONTROLS_EXPORT CLiteOpMessageBox : public QY::CMessageBox
{
public:
    // No default button; style may be null (the default style).
    CLiteOpMessageBox(QY::CButtonStyle* style, QMessageBox::Icon icon, const QString& title, const QString& text,
                      QFlags<QMessageBox::StandardButton> buttons, QWidget* parent = nullptr);

    static QMessageBox::StandardButton information(QY::CButtonStyle* style, QWidget* parent, const QString& title,
                                                   const QString& text,
                                                   QFlags<QMessageBox::StandardButton> buttons = QMessageBox::Ok);
    static QMessageBox::StandardButton critical(QY::CButtonStyle* style, QWidget* parent, const QString& title,
                                                const QString& text,
                                                QFlags<QMessageBox::StandardButton> buttons = QMessageBox::Ok);

private:
    static QMessageBox::StandardButton showOnTop(QY::CButtonStyle* style, QMessageBox::Icon icon, QWidget* parent,
                                                 const QString& title, const QString& text,
                                                 QFlags<QMessageBox::StandardButton> buttons);
};

} // namespace WN
