/*
 * Reads numbers in the C locale with group separators rejected, so "1,000" is refused under every
 * process locale.
 */
#include "basewidget/IntValidator.h"

#include <QLocale>

namespace QY {

CIntValidator::CIntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    setLocale(locale);
}

} // namespace QY
