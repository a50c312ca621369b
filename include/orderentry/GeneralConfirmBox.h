#pragma once
// The order confirmation box "参数确认": before a host sends a batch of order
// legs it calls affirm(), which lists one row per leg (data source, account,
// account name, product, order type, operation, code, name, volume, price
// and an estimated amount) over a statistics row of the volume and amount
// columns, and returns the dialog's exec result: QDialog::Accepted after
// "确定", QDialog::Rejected after "取消" or Escape. The box places nothing.
//
// Rows. The map's entries (data sources) come in key order, each leg of an
// entry in its order. Every entry takes the next number of one process-wide
// group counter, which only grows (an entry without legs takes one too).
// A row's key is its group right-aligned in 8 characters, the account's
// display id, market, code and operation, joined by "_": legs of one data
// source that share account, market, code and operation show as ONE row,
// the later leg's. So the box may list less than the host will send.
//
// Estimate: the price moved by the leg's over-price (rounded up to the
// instrument's tick, or to the Hong Kong connect tick at the price), kept
// within the snapshot's limit prices for a limit order, times the volume
// and the contract multiplier; operation 26 counts the volume as the
// amount, 30 and 31 have none, an agreed repurchase its agreed amount, a
// government-loan repurchase 100 a unit. An instrument the exchange client
// does not know is listed without an amount ("非法值"). A digital-coin
// account's volumes and amounts are in millionths: rows and statistics show
// units.
//
// Boxes. A call without header overrides reuses one shared box, made with
// the window active at the first such call as its parent (a new one after
// that parent died). A call with header overrides (column -> header text)
// makes a box of its own and frees it after its exec. The rows are cleared
// when the box closes with "确定", "取消" or Escape; the title bar's close
// button is disabled. exec() runs through QY::CDialogTestHook; a test
// answers with button 0 ("确定"), 1 ("取消") or a dismissal (Escape).
//
// GUI thread only.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"
#include "traderstruct/CodeOrderParam.h"

#include <QMap>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace QY {
class CMediumNormalButton;
}

namespace WN {

class CGeneralConfirmWidget;

class WNCONTROLS_EXPORT CGeneralConfirmBox : public QY::CCommonDialog
{
    Q_OBJECT
public:
    // The ids of the two buttons.
    enum EButtonId { ButtonOk = 0, ButtonCancel = 1 };

    using Params = std::map<std::string, std::vector<gqservice::CCodeOrderParam>>;

    // Shows the legs by data source and returns the exec result.
    static int affirm(const Params& params, const QMap<int, QString>& headers = QMap<int, QString>());

    ~CGeneralConfirmBox() override;

    bool handleEvent(int id, int a, int b, QString text, void* data) override;
    // What the test hook's dismissal does: as Escape.
    void dismissModal() override;

protected:
    explicit CGeneralConfirmBox(QWidget* parent);

    void createUi();
    void loadParams(const Params& params, const QMap<int, QString>& headers);
    // Raises the box, gives "确定" the focus and runs the modal exec.
    int affirm();

    void keyPressEvent(QKeyEvent* event) override;

    // The shared box of the calls without header overrides; null at first
    // and again once it died.
    static CGeneralConfirmBox* m_pInstance;

private:
    void clearRows();

    QY::CMediumNormalButton* m_pOkButton = nullptr;
    QY::CMediumNormalButton* m_pCancelButton = nullptr;
    CGeneralConfirmWidget* m_pConfirmWidget = nullptr;
};

} // namespace WN
