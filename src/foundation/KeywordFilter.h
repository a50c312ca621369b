#pragma once
// The cleaning of the safe text edit, in one call.
//
// The edit's check removes every keyword of its list from a text (case
// ignored, one keyword after the other in list order, each over the text
// left by the one before), and a text holding both "(" and ")" after that
// also loses its full stops, plus signs, brackets, asterisks, blanks, quotes,
// hyphens and colons. Each write of a cleaned text used to be checked again,
// so the result is what repeated checks make of the text until nothing
// changes: clean() gives that result at once, in time about linear in the
// text however the keywords nest.

#include "foundation/WnExport.h"

#include <QString>
#include <QStringList>

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CKeywordFilter
{
public:
    // The cleaned text; the text itself when there is nothing to clean.
    static QString clean(const QString& text);
    // The keywords, in the order they are removed.
    static const QStringList& keywords();
};

} // namespace WN
