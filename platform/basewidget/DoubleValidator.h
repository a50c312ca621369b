#pragma once
// A validator of decimal numbers with a range and a step. The number of
// decimals follows the step (0.01 allows 2, 1 allows none; a step that is
// not positive allows 2). Texts are read without the process locale: "." is
// the decimal point and digit groups are refused.

#include "utils/WnPlatformExport.h"

#include <QDoubleValidator>

namespace QY {

class WNPLATFORM_EXPORT CDoubleValidator : public QDoubleValidator
{
    Q_OBJECT
public:
    CDoubleValidator(double bottom, double top, double step, QObject* parent = nullptr);

    // The smallest change of a value: what the spin arrows add.
    double minStep() const { return m_dMinStep; }
    // Also sets the decimals to those of the step.
    void setMinStep(double step);

private:
    double m_dMinStep = 0;
};

} // namespace QY
