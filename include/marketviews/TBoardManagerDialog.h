#pragma once
// The modal dialog "T型管理": the options T-board panel in pick mode, with
// which the user chooses an option contract, and the buttons "确定",
// "清空" and "取消".
//
// An opener makes one dialog on first use, calls initInferface(traderType)
// once and runs exec() whenever the user asks: 1 when "确定" was pressed,
// 0 otherwise. After 1, getTableSelectedContractCode() is the contract the
// pointer last entered in the T-board, or the code last given to
// setStockCode; empty when neither happened since the underlying last
// changed. The dialog keeps its underlying, mode, account and selection
// between openings; each showing refills the account combo. "清空" changes
// nothing.
//
// GUI thread only.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"
#include "traderservice/TraderTypes.h"

#include <QString>

namespace QY {
class CMediumNormalButton;
}

namespace WN {

class CTBoardManagerWidget;

class WNCONTROLS_EXPORT CTBoardManagerDialog : public QY::CCommonDialog
{
    Q_OBJECT
public:
    // The id of "清空".
    static constexpr int kClearButtonId = 0;

    explicit CTBoardManagerDialog(QWidget* parent = nullptr);
    ~CTBoardManagerDialog() override;

    // Sizes the dialog for the trader type (800 × 590 for 32, 1060 × 780 for
    // 1024 and 2, at least 400 × 500) and builds its panel; once.
    void initInferface(gqservice::EKvTraderType traderType);
    // Empty before initInferface.
    QString getTableSelectedContractCode() const;
    // Selects a contract in the panel; nothing before initInferface.
    void setStockCode(const QString& code);

    // Null before initInferface.
    CTBoardManagerWidget* panel() const { return m_pPanel; }

protected:
    void createUi();
    bool handleEvent(int id, int a, int b, QString text, void* data) override;
    void showEvent(QShowEvent* event) override;

private:
    CTBoardManagerWidget* m_pPanel = nullptr;
    QY::CMediumNormalButton* m_pOkButton = nullptr;
    QY::CMediumNormalButton* m_pClearButton = nullptr;
    QY::CMediumNormalButton* m_pCancelButton = nullptr;
};

} // namespace WN
