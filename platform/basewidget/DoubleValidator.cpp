/*
 * Sets QDoubleValidator up for plain C-locale decimals and ties its decimals to the step.
 */
#include "basewidget/DoubleValidator.h"

#include "commonhelper/NumberFormat.h"

#include <QLocale>

namespace QY {

CDoubleValidator::CDoubleValidator(double bottom, double top, double step, QObject* parent)
    : QDoubleValidator(parent)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    setLocale(locale);
    setNotation(QDoubleValidator::StandardNotation);
    // The decimals passed here are provisional: setMinStep() replaces them next.
    setRange(bottom, top, decimals());
    setMinStep(step);
}

void CDoubleValidator::setMinStep(double step)
{
    m_dMinStep = step;
    setDecimals(priceTick2Precision(step));
}

} // namespace QY
