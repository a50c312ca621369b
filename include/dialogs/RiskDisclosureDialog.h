#pragma once
// The risk disclosure for convertible bonds of the Shanghai technology board
// ("风险揭示书"). Before orders go out the host asks tryRiskDisclosure: when
// one of them buys such a bond and the investor has not yet consented, the
// modal disclosure is shown, and the orders may go only after "接受".
//
// The consent is kept for the process and stored once in the persistence
// service ("KvQuickInitData", "KcbConvertibaleBondAgreementRecord", the BSON
// document {"agreed": true}); only a boolean "agreed" that is true counts as
// consent. The record is one for the installation, not one per user. The
// check is off with the module switch
// {"mdl_auth", "mdl_auth_kcb_convertibale_bond_agreement"}. GUI thread only.

#include "foundation/WnExport.h"

#include "dialog/CommonDialog.h"
#include "traderstruct/CodeOrderParam.h"

#include <vector>

namespace WN {

class WNCONTROLS_EXPORT CRiskDisclosureDialog : public QY::CCommonDialog
{
public:
    ~CRiskDisclosureDialog() override;

    // Whether the orders may go out: true unless one buys a technology-board
    // convertible bond, consent is needed and the user declines.
    static bool tryRiskDisclosure(const std::vector<gqservice::CCodeOrderParam>& orders);

protected:
    explicit CRiskDisclosureDialog(QWidget* parent);

    // Shows the disclosure; true after "接受", which is then stored.
    static bool doRiskDisclosure();
    void createUi();

    // The consent is known for this process.
    static bool s_bAgreed;
};

} // namespace WN
