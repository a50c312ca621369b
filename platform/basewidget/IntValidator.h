#pragma once
// A validator of whole numbers within a range. Texts are read without the
// process locale: digit groups are refused.

#include "utils/WnPlatformExport.h"

#include <QIntValidator>

namespace QY {

class WNPLATFORM_EXPORT CIntValidator : public QIntValidator
{
    Q_OBJECT
public:
    CIntValidator(int bottom, int top, QObject* parent = nullptr);
};

// The same over 64 bits, for volumes and amounts past the int range. A text
// is Intermediate while it may still grow into a number of the range.
class WNPLATFORM_EXPORT CInt64Validator : public QValidator
{
    Q_OBJECT
public:
    CInt64Validator(qint64 bottom, qint64 top, QObject* parent = nullptr);

    qint64 bottom() const { return m_iBottom; }
    qint64 top() const { return m_iTop; }
    State validate(QString& input, int& pos) const override;

private:
    qint64 m_iBottom;
    qint64 m_iTop;
};

} // namespace QY
