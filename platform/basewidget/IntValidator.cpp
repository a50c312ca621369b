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

CInt64Validator::CInt64Validator(qint64 bottom, qint64 top, QObject* parent)
    : QValidator(parent)
    , m_iBottom(bottom)
    , m_iTop(top)
{
}

QValidator::State CInt64Validator::validate(QString& input, int&) const
{
    const QString text = input.trimmed();
    if (text.isEmpty() || (text == QLatin1String("-") && m_iBottom < 0))
        return Intermediate;
    for (int i = 0; i < text.size(); ++i)
        if (!text[i].isDigit() && !(i == 0 && text[i] == QLatin1Char('-')))
            return Invalid;
    if (text.startsWith(QLatin1Char('-')) && m_iBottom >= 0)
        return Invalid;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return Invalid; // past 64 bits
    if (value > m_iTop && value > 0)
        return Invalid;
    if (value < m_iBottom && value < 0)
        return Invalid;
    return value >= m_iBottom && value <= m_iTop ? Acceptable : Intermediate;
}

} // namespace QY
