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

} // namespace QY
