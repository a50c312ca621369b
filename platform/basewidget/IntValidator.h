#pragma once
// A validator of whole numbers within a range. Texts are read without the
// process locale: digit groups are refused.

#include <QIntValidator>

namespace QY {

class CIntValidator : public QIntValidator
{
    Q_OBJECT
public:
    CIntValidator(int bottom, int top, QObject* parent = nullptr);
};

} // namespace QY
