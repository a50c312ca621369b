#include "dialogs/AlgorithmHelpButton.h"

#include "user/UserConfig.h"

namespace WN {
namespace {
QString imageKeyFor(bool bShouldHint)
{
    return bShouldHint ? QStringLiteral("img_btn_medium_error") : QStringLiteral("img_btn_medium_help");
}
} // namespace

CAlgorithmHelpButton::CAlgorithmHelpButton(int id, QWidget* parent)
    : QY::CPushButton(QStringLiteral("img_btn_medium_help"), id, parent)
{
    CUserConfig* config = getUserConfig();
    updateButtonImageByShouldHint(config->shouldHintAlgorithm);
    // Automatic: a signal raised on a worker thread arrives queued.
    connect(config, &CUserConfig::sigShouldHintAlgorithm, this, &CAlgorithmHelpButton::slotShouldHint,
            Qt::AutoConnection);
}

CAlgorithmHelpButton::~CAlgorithmHelpButton()
{
    // Whatever this button sends goes with it.
    disconnect();
}

void CAlgorithmHelpButton::slotShouldHint(int, bool bShouldHint)
{
    updateButtonImageByShouldHint(bShouldHint);
}

void CAlgorithmHelpButton::updateButtonImageByShouldHint(bool bShouldHint)
{
    setImage(imageKeyFor(bShouldHint));
}

} // namespace WN
