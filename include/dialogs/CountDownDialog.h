#pragma once
// The trading prompt ("交易提示"): a text, an OK button that shows the seconds
// left ("确定(5s)") and Cancel. When the count reaches 0 the prompt accepts
// by itself. The count starts with setTimeInterval; a prompt started at 0
// or fewer seconds waits for a button while its OK text counts on below
// zero.
//
// It deletes itself when it closes: build it on the heap and read nothing
// from it after exec. GUI thread only.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"

class QLabel;
class QTimer;

namespace QY {
class CPushButton;
} // namespace QY

namespace WN {

class WNCONTROLS_EXPORT CCountDownDialog : public QY::CCommonDialog
{
    Q_OBJECT
public:
    explicit CCountDownDialog(QWidget* parent = nullptr);
    ~CCountDownDialog() override;

    void setDialogTitle(const QString& title);
    void setText(const QString& text);
    // Shows seconds on OK and (re)starts the count.
    void setTimeInterval(int seconds);

    // Runs a prompt (title empty: "交易提示"); 1 for OK or the end of the
    // count, 0 for Cancel or closing.
    static int showDialog(const QString& title, const QString& text, int seconds);

protected slots:
    void slotTimeout();
    void createUi();

protected:
    // OK (0) stops the count and accepts, Cancel (1) rejects.
    bool handleEvent(int id, int a, int b, QString text, void* data) override;

    int m_nSeconds = 10;
    QTimer* m_pTimer = nullptr; // no Qt parent: deleted by the destructor
    QLabel* m_pTextLabel = nullptr;
    QY::CPushButton* m_pOkButton = nullptr;
    QY::CPushButton* m_pCancelButton = nullptr;

private:
    void showSeconds();
};

} // namespace WN
